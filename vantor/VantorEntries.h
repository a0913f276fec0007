// The reader library's entry points, listed once.
//
// Each row is VANTOR_ENTRY(result, entry, member, reported, params, args):
//   result    C result type (16-bit values are short / unsigned short)
//   entry     the name exported by the library and looked up at run time
//   member    the Device member that holds it; also the text of the "Missing" box
//   reported  1 when a missing entry is reported to the user, 0 when it is looked up silently
//   params    the parameter list in parentheses
//   args      the argument names in parentheses
//
// The rows are in binding order: the order in which the entries are looked up and in which
// missing ones are reported. Everything that needs the list expands it (Device's members,
// the binding loop, the simulated library's prototypes, the test libraries), so a signature
// cannot differ between the program and the library.
//
// This header has no include guard on purpose: it is expanded several times.

#ifndef VANTOR_ENTRY
#error "define VANTOR_ENTRY before including VantorEntries.h"
#endif

// clang-format off
VANTOR_ENTRY(short,                SetConnectProduct,             dllSetConnectProduct,          1, (int product), (product))
VANTOR_ENTRY(short,                BeepNow,                       dllBeepNow,                    1, (unsigned char count, unsigned char longBeep), (count, longBeep))
VANTOR_ENTRY(short,                ZentrikClearDataAvailable,     dllClearDataAvailable,         1, (void), ())
VANTOR_ENTRY(short,                ZentrikClearOverrun,           dllClearOverrun,               1, (void), ())
VANTOR_ENTRY(short,                ComConnect,                    dllComConnect,                 1, (int* scratch), (scratch))
VANTOR_ENTRY(short,                ComConnectPort,                dllComConnectPort,             1, (short port), (port))
VANTOR_ENTRY(short,                ComDisconnect,                 dllComDisconnect,              1, (void), ())
VANTOR_ENTRY(short,                GetActDev,                     dllGetActDev,                  1, (void), ())
VANTOR_ENTRY(short,                GetActiveID,                   dllGetActiveID,                1, (void), ())
VANTOR_ENTRY(unsigned short,       ZentrikGetBeeper,              dllGetBeeper,                  1, (short which), (which))
VANTOR_ENTRY(short,                GetDID,                        dllGetDID,                     1, (void), ())
VANTOR_ENTRY(unsigned short,       GetFirmwareVersion,            dllGetFirmwareVersion,         1, (short device, short part), (device, part))
VANTOR_ENTRY(short,                GetDevCnt,                     dllGetDevCnt,                  1, (void), ())
VANTOR_ENTRY(short,                GetDevName,                    dllGetDevName,                 1, (char* name), (name))
VANTOR_ENTRY(short,                GetDevType,                    dllGetDevType,                 1, (void), ())
VANTOR_ENTRY(int,                  ZentrikGetFieldEnable,         dllGetFieldEnable,             1, (short field), (field))
VANTOR_ENTRY(int,                  ZentrikGetFieldIgnoreLRC,      dllGetFieldIgnoreLRC,          1, (short field), (field))
VANTOR_ENTRY(short,                ZentrikGetFieldKeyCount,       dllGetFieldKeyCount,           1, (short field), (field))
VANTOR_ENTRY(short,                ZentrikGetFieldKeydata,        dllGetFieldKeydata,            1, (short field, short index), (field, index))
VANTOR_ENTRY(unsigned short,       ZentrikGetFieldLength,         dllGetFieldLength,             1, (short field), (field))
VANTOR_ENTRY(short,                ZentrikGetFieldMagField,       dllGetFieldMagField,           1, (short field), (field))
VANTOR_ENTRY(unsigned short,       ZentrikGetFieldOffset,         dllGetFieldOffset,             1, (short field), (field))
VANTOR_ENTRY(int,                  ZentrikGetFieldShowLRC,        dllGetFieldShowLRC,            1, (short field), (field))
VANTOR_ENTRY(int,                  ZentrikGetFieldShowSepSen,     dllGetFieldShowSepSen,         1, (short field), (field))
VANTOR_ENTRY(int,                  ZentrikGetFieldSkip,           dllGetFieldSkip,               1, (short field), (field))
VANTOR_ENTRY(unsigned short,       ZentrikGetFieldTerm,           dllGetFieldTerm,               1, (short field), (field))
VANTOR_ENTRY(unsigned short,       ZentrikGetFieldTrack,          dllGetFieldTrack,              1, (short field), (field))
VANTOR_ENTRY(unsigned short,       ZentrikGetLED,                 dllGetLED,                     1, (short state), (state))
VANTOR_ENTRY(unsigned short,       GetLUID,                       dllGetLUID,                    1, (void), ())
VANTOR_ENTRY(short,                GetLastLibErr,                 dllGetLastLibErr,              1, (void), ())
VANTOR_ENTRY(short,                GetLibVersion,                 dllGetLibVersion,              1, (short* major, short* minor, short* build), (major, minor, build))
VANTOR_ENTRY(const char*,          getPartNumberString,           dllGetPartNumberString,        1, (void), ())
VANTOR_ENTRY(unsigned int,         ZentrikGetSystemCardsRead,     dllGetSystemCardsRead,         1, (void), ())
VANTOR_ENTRY(int,                  ZentrikGetSystemInternalCount, dllGetSystemInternalCount,     1, (short counter), (counter))
VANTOR_ENTRY(unsigned int,         ZentrikGetSystemUptime,        dllGetSystemUptime,            1, (void), ())
VANTOR_ENTRY(const unsigned char*, ZentrikGetTrackData,           dllGetTrackData,               1, (short track, short decoded), (track, decoded))
VANTOR_ENTRY(short,                ZentrikGetTrackData_BYTE,      dllGetTrackData_BYTE,          1, (short track, short index), (track, index))
VANTOR_ENTRY(unsigned short,       ZentrikGetTrackEnables,        dllGetTrackEnables,            1, (void), ())
VANTOR_ENTRY(short,                ZentrikGetTrackFieldOffset,    dllGetTrackFieldOffset,        1, (short track, short field), (track, field))
VANTOR_ENTRY(unsigned short,       ZentrikIsDataAvailable,        dllIsDataAvailable,            1, (void), ())
VANTOR_ENTRY(int,                  QuickReadSerialPort,           dllQuickReadSerialPort,        1, (unsigned char* buffer, int size), (buffer, size))
VANTOR_ENTRY(short,                ReadCfg,                       dllReadCfg,                    1, (void), ())
VANTOR_ENTRY(short,                ReadDevCfgFmFile,              dllReadDevCfgFmFile,           1, (const char* path), (path))
VANTOR_ENTRY(unsigned short,       ReadDevTypeFromFile,           dllReadDevTypeFromFile,        1, (const char* path), (path))
VANTOR_ENTRY(int,                  ReadSerialPort,                dllReadSerialPort,             1, (unsigned char* buffer, int size), (buffer, size))
VANTOR_ENTRY(short,                ResetFactoryDflts,             dllResetFactoryDflts,          1, (void), ())
VANTOR_ENTRY(short,                SetActDev,                     dllSetActDev,                  1, (unsigned short index), (index))
VANTOR_ENTRY(short,                ZentrikSetActiveID,            dllSetActiveID,                1, (short id), (id))
VANTOR_ENTRY(short,                ZentrikSetBeeper,              dllSetBeeper,                  1, (short which, unsigned short count, int longBeeps), (which, count, longBeeps))
VANTOR_ENTRY(short,                SetComSrchRange,               dllSetComSrchRange,            1, (unsigned short first, unsigned short last), (first, last))
VANTOR_ENTRY(short,                SetDevTypeSrch,                dllSetDevTypeSrch,             1, (short type), (type))
VANTOR_ENTRY(short,                ZentrikSetFieldEnable,         dllSetFieldEnable,             1, (short field, int value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetFieldIgnoreLRC,      dllSetFieldIgnoreLRC,          1, (short field, int value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetFieldKeyCount,       dllSetFieldKeyCount,           1, (short field, unsigned char count), (field, count))
VANTOR_ENTRY(short,                ZentrikSetFieldKeydata,        dllSetFieldKeydata,            1, (short field, short index, unsigned char value), (field, index, value))
VANTOR_ENTRY(short,                ZentrikSetFieldLength,         dllSetFieldLength,             1, (short field, unsigned short value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetFieldMagField,       dllSetFieldMagField,           1, (short field, short value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetFieldOffset,         dllSetFieldOffset,             1, (short field, unsigned short value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetFieldShowLRC,        dllSetFieldShowLRC,            1, (short field, int value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetFieldShowSepSen,     dllSetFieldShowSepSen,         1, (short field, int value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetFieldSkip,           dllSetFieldSkip,               0, (short field, int value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetFieldTerm,           dllSetFieldTerm,               1, (short field, unsigned short value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetFieldTrack,          dllSetFieldTrack,              1, (short field, short value), (field, value))
VANTOR_ENTRY(short,                ZentrikSetLED,                 dllSetLED,                     1, (short state, short colour), (state, colour))
VANTOR_ENTRY(short,                SetLUID,                       dllSetLUID,                    1, (short luid), (luid))
VANTOR_ENTRY(short,                ZentrikSetTrackEnables,        dllSetTrackEnables,            1, (unsigned short bits), (bits))
VANTOR_ENTRY(short,                USBConnect,                    dllUSBConnect,                 1, (int* scratch), (scratch))
VANTOR_ENTRY(short,                USBDisconnect,                 dllUSBDisconnect,              1, (void), ())
VANTOR_ENTRY(short,                VirtualComSearchRange,         dllVirtualComSearchRange,      1, (unsigned short first, unsigned short last), (first, last))
VANTOR_ENTRY(short,                WriteCfg,                      dllWriteCfg,                   1, (void), ())
VANTOR_ENTRY(short,                WriteDevCfgToFile,             dllWriteDevCfgToFile,          1, (const char* path), (path))
VANTOR_ENTRY(short,                comConnect,                    dllcomConnect,                 1, (int* scratch), (scratch))
VANTOR_ENTRY(short,                comConnectPort,                dllcomConnectPort,             1, (short port), (port))
VANTOR_ENTRY(short,                getActiveID,                   dllgetActiveID,                1, (void), ())
VANTOR_ENTRY(unsigned char,        getActiveID_byte,              dllgetActiveID_byte,           1, (void), ())
VANTOR_ENTRY(const char*,          getDevName_char,               dllgetDevName_char,            1, (void), ())
VANTOR_ENTRY(int,                  getCfgFlags_bHaltKBSnd,        dllgetHaltKBSnd,               1, (void), ())
VANTOR_ENTRY(short,                getLibraryVersion_Build,       dllgetLibraryVersion_Build,    1, (void), ())
VANTOR_ENTRY(short,                getLibraryVersion_Major,       dllgetLibraryVersion_Major,    1, (void), ())
VANTOR_ENTRY(short,                getLibraryVersion_Minor,       dllgetLibraryVersion_Minor,    1, (void), ())
VANTOR_ENTRY(const char*,          getPartNumberString_char,      dllgetPartNumberString_char,   1, (void), ())
VANTOR_ENTRY(unsigned short,       getTimeParms_iUSBKeyPrsTm,     dllgetUSBKeyPressTime,         1, (void), ())
VANTOR_ENTRY(unsigned short,       getTimeParms_iUSBKeyRlsTm,     dllgetUSBKeyReleaseTime,       1, (void), ())
VANTOR_ENTRY(int,                  getCfgFlags3_bUseNumKP,        dllgetUseNumKP,                1, (void), ())
VANTOR_ENTRY(short,                setCfgFlags_bHaltKBSnd,        dllsetHaltKBSnd,               1, (int value), (value))
VANTOR_ENTRY(short,                setTimeParms_iUSBKeyPrsTm,     dllsetUSBKeyPressTime,         1, (short ms), (ms))
VANTOR_ENTRY(short,                setTimeParms_iUSBKeyRlsTm,     dllsetUSBKeyReleaseTime,       1, (short ms), (ms))
VANTOR_ENTRY(short,                setCfgFlags3_bUseNumKP,        dllsetUseNumKP,                1, (int value), (value))
VANTOR_ENTRY(short,                usbConnect,                    dllusbConnect,                 1, (int* scratch), (scratch))
// clang-format on
