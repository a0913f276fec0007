// Extra entry points of the simulated reader library, for tests and for the vantorsim tool's
// users: they drive the simulated bench (swipe cards, inject faults, look at what reached a
// reader). The real library has none of them; a program must not depend on them.
//
// "reader" is a reader's number on the bench, counted from 1 in the order of the bench file;
// 0 means the reader that is active in the library (none: the call fails). Calls return 1 on
// success and 0 on failure unless said otherwise. Text results are copied into the caller's
// buffer (always zero-terminated when size > 0) and the call returns the full length of the text,
// so a caller can tell that its buffer was too small.
#pragma once

#include "vantor/VantorApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/// Starts over: a new bench, all state in memory cleared (reader list, working copy, card data,
/// faults, event and call logs). benchText is the bench in the bench file format (null: the
/// built-in bench of one USB reader and one serial reader on COM3). stateDir is the folder for
/// flash images, the event log and the tool's commands (null or empty: nothing is kept on disk).
/// Returns 0 when benchText is damaged; the bench is then empty (see VantorSimLastError).
VANTOR_API int VantorSimReset(const char* benchText, const char* stateDir);
/// Starts over the way the library starts: bench from $VANTORSIM_BENCH, state folder from
/// $VANTORSIM_STATE (or the default under $XDG_STATE_HOME).
VANTOR_API int VantorSimResetFromEnvironment(void);
/// The last problem the simulator reported (also printed on stderr); empty when none.
VANTOR_API const char* VantorSimLastError(void);

/// Number of readers on the bench.
VANTOR_API int VantorSimReaderCount(void);
/// Bench number of the active reader, 0 when none.
VANTOR_API int VantorSimActiveReader(void);

/// Swipes a card. A null track is not on the card; "" is a blank track. Bit t-1 of damagedMask
/// marks track t as damaged (read error), of badLrcMask as carrying a wrong LRC.
VANTOR_API int VantorSimSwipe(int reader, const char* track1, const char* track2,
                              const char* track3, int damagedMask, int badLrcMask);
/// Swipes a built-in card: "iso", "track2", "badlrc", "emptytrack1", "damaged", "three".
VANTOR_API int VantorSimSwipeSample(int reader, const char* name);

/// The next count flashes of the reader fail (WriteCfg returns 0).
VANTOR_API int VantorSimFailFlash(int reader, int count);
/// Sets a fault knob of the reader: "fail-flash", "fail-read" (the next value ReadCfg calls
/// fail), "fail-reset" (factory resets fail) or "delay-ms" (every call made while the reader
/// is active takes value ms, at most 10000). 0 for an unknown knob or reader.
VANTOR_API int VantorSimSetFault(int reader, const char* name, int value);
/// Takes the reader off the bench: searches no longer find it and calls for it fail.
VANTOR_API int VantorSimUnplug(int reader);
/// Puts an unplugged reader back.
VANTOR_API int VantorSimPlug(int reader);

/// What the readers did at once: LED changes of the Ready state ("reader=1 led-ready green"),
/// beeps ("reader=1 beep 1 short"), card reads, flashes; one event per line, oldest first,
/// each line preceded by the seconds since the reset when withTimes is non-zero.
VANTOR_API int VantorSimEventLog(char* buffer, int size, int withTimes);
VANTOR_API void VantorSimClearEventLog(void);

/// Starts (non-zero) or stops recording the library entry points called; either way the record
/// is emptied. One line per call: the entry's name, then its numeric arguments, a string
/// argument in double quotes, other pointers as "ptr" or "null" ("SetComSrchRange 1 256").
VANTOR_API void VantorSimCallLog(int enable);
VANTOR_API int VantorSimGetCallLog(char* buffer, int size);

/// Moves the simulator's clock in this process on by `ms` milliseconds (ignored unless
/// positive): a test sees the readers' up time advance without waiting for it.
VANTOR_API void VantorSimAdvanceClock(int ms);

/// A reader's flash, value by value. Names: "luid", "track-enables", "quiet-mode",
/// "numeric-keypad", "key-press-ms", "key-release-ms", "led0".."led4", "beep-good", "beep-bad",
/// "fieldN.enable", "fieldN.skip", "fieldN.show-sep-sen", "fieldN.ignore-lrc", "fieldN.show-lrc",
/// "fieldN.track", "fieldN.mag-field", "fieldN.offset", "fieldN.length", "fieldN.term",
/// "fieldN.key-count", "fieldN.keyK" (N 1..11, K 0..15). Setting stores the flash on disk too.
VANTOR_API int VantorSimGetFlashValue(int reader, const char* name, int* value);
VANTOR_API int VantorSimSetFlashValue(int reader, const char* name, int value);
/// A reader's whole flash in the template file format.
VANTOR_API int VantorSimGetFlashText(int reader, char* buffer, int size);
VANTOR_API int VantorSimSetFlashText(int reader, const char* text);

/// The keystroke words a USB reader types for its last card with its flash as it is now (the
/// field's keystrokes, its data as keys, Enter; nothing in quiet mode); up to size of them are
/// copied into words. Returns the full count, or -1 for a serial reader or no such reader.
VANTOR_API int VantorSimUsbKeys(int reader, unsigned short* words, int size);
/// The characters those keystrokes type into a text box on a US keyboard layout ("\n" for
/// Enter), key-on modifiers and the 8-bit key form carried out. -1 as above.
VANTOR_API int VantorSimUsbTyped(int reader, char* buffer, int size);

#ifdef __cplusplus
}
#endif
