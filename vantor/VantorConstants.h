/* The reader library's numbers: device types, beeper ids and values, LED states and colours,
 * track bits, field and keystroke sizes. One C header beside the entry list, included by the
 * program, the simulated library and the tests, so the two sides cannot disagree. */
#ifndef VANTOR_CONSTANTS_H
#define VANTOR_CONSTANTS_H

/* GetDevType, SetDevTypeSrch, ReadDevTypeFromFile. */
enum VantorDeviceType { VANTOR_DEVICE_USB = 0, VANTOR_DEVICE_SERIAL = 1 };

/* ZentrikGetBeeper / ZentrikSetBeeper: which beeper. */
enum VantorBeeper { VANTOR_BEEPER_GOOD_READ = 2, VANTOR_BEEPER_BAD_READ = 3 };

/* A beeper value: the count in the low bits, bit 7 set for long beeps. */
enum VantorBeeperValue {
    VANTOR_BEEP_COUNT_MASK = 0x7F,
    VANTOR_BEEP_LONG = 0x80,
    VANTOR_BEEP_MAX_COUNT = 15
};

/* ZentrikGetLED / ZentrikSetLED: the reader states, in the library's order... */
enum VantorLedState {
    VANTOR_LED_READY = 0,
    VANTOR_LED_START_SWIPE = 1,
    VANTOR_LED_GOOD_READ = 2,
    VANTOR_LED_BAD_READ = 3,
    VANTOR_LED_SENDING = 4,
    VANTOR_LED_STATES = 5
};

/* ...and the colours an LED can show. */
enum VantorLedColour {
    VANTOR_COLOUR_OFF = 0,
    VANTOR_COLOUR_RED = 1,
    VANTOR_COLOUR_GREEN = 2,
    VANTOR_COLOUR_AMBER = 3
};

/* ZentrikGetTrackEnables / ZentrikSetTrackEnables: one bit a track. */
enum VantorTrackBit {
    VANTOR_TRACK1 = 0x01,
    VANTOR_TRACK2 = 0x02,
    VANTOR_TRACK3 = 0x04,
    VANTOR_TRACK_ALL = 0x07
};

/* User fields 1..11, 16 keystroke bytes each, and the termination code for "none". */
enum VantorFieldSizes { VANTOR_FIELD_COUNT = 11, VANTOR_KEY_BYTES = 16, VANTOR_TERM_NONE = 0xFF };

/* GetLastLibErr: why the last call failed. A template the library refuses to load says which
 * way it is wrong, so a program can tell the person. */
enum VantorLibError {
    VANTOR_ERROR_NONE = 0,
    VANTOR_ERROR_NO_READER = 1,    /* no reader answers (unplugged, or none active) */
    VANTOR_ERROR_ARGUMENT = 2,     /* an argument the library refused */
    VANTOR_ERROR_FLASH = 3,        /* the reader's flash failed */
    VANTOR_ERROR_FILE = 4,         /* a file could not be read or written */
    VANTOR_ERROR_FILE_DAMAGED = 5, /* a template whose checksum does not match its contents */
    VANTOR_ERROR_FILE_VERSION = 6, /* a template of a format version the library does not know */
    VANTOR_ERROR_FILE_RANGE = 7,   /* a template holding a value out of its range */
    VANTOR_ERROR_FILE_FORMAT = 8,  /* not a template, or a line of one that cannot be read */
    VANTOR_ERROR_BUSY = 9          /* another program held the readers for longer than the
                                      library waits for them; nothing was done */
};

#endif
