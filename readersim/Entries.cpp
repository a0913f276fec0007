// The exported C interface of the simulated reader library: the reader library's entry points
// and the VantorSim* test entry points. Every entry takes the library lock, checks its
// arguments and hands over to the Simulator; nothing here trusts the caller's pointers or
// indexes.
#include "vantor/VantorApi.h"
#include "readersim/VantorSim.h"

#include "readersim/Config.h"
#include "readersim/Files.h"
#include "readersim/Simulator.h"
#include "readersim/Track.h"
#include "readersim/UsbOutput.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <type_traits>

using namespace readersim;

namespace {

// These three values are what GetLibVersion and the getLibraryVersion_* entries report.
constexpr short kLibMajor = 1;
constexpr short kLibMinor = 0;
constexpr short kLibBuild = 4;

// As a function-local static, the mutex is constructed on first use, whatever the order of static
// initialisation. Being recursive, it can be taken again by a thread that already holds it.
std::recursive_mutex& Lock() {
    static std::recursive_mutex m;
    return m;
}

Simulator& Sim() {
    static Simulator* sim = new Simulator; // never destroyed: entries may run during exit
    return *sim;
}

// --- call log --------------------------------------------------------------------------------

void AppendArg(std::string& s, const char* v) {
    // C strings are logged quoted with their text, and a null one as null. For example, a path
    // argument appears as "C:\x.mag" in quotes.
    s += v ? " \"" + std::string(v) + "\"" : std::string(" null");
}
// Other pointers are logged only as ptr or null and are never read. Numbers go through long long,
// so unsigned short 65535 logs as " 65535" and short -1 as " -1".
template <typename T> void AppendArg(std::string& s, T v) {
    if constexpr (std::is_pointer_v<T>)
        s += v ? " ptr" : " null";
    else
        s += " " + std::to_string(static_cast<long long>(v));
}

// CallLine(name)(args...) gives "name arg arg ...".
struct CallLine {
    const char* name;
    // The fold expression appends each argument in order. For example,
    // CallLine{"ZentrikSetFieldTrack"}(2, 3) gives "ZentrikSetFieldTrack 2 3", and an empty
    // argument list gives just the name.
    template <typename... A> std::string operator()(A... args) const {
        std::string s = name;
        (AppendArg(s, args), ...);
        return s;
    }
};

// Takes the lock, starts the simulator on first use and records the call.
#define ENTER(...)                                                                                 \
    std::lock_guard<std::recursive_mutex> guard(Lock());                                           \
    Simulator& sim = Sim();                                                                        \
    sim.EnsureStarted();                                                                           \
    sim.DelayCall();                                                                               \
    if (sim.CallLogOn())                                                                           \
    sim.NoteCall(CallLine{__func__}(__VA_ARGS__))

// --- helpers -------------------------------------------------------------------------------

FieldConfig* FieldOf(Simulator& sim, short field) {
    // Field numbers run from 1 to kFieldCount. Slot 0 of the array is unused, so 0 is refused
    // along with any other value outside the range.
    if (field < 1 || field > kFieldCount) {
        sim.lastError = kErrArgument;
        return nullptr;
    }
    // Edits go into the working copy returned by Work(), not into the flash. As the LED entry
    // notes, they wait for a flash.
    return &sim.Work().field[field];
}

// The value is checked by attribute name against the same ranges the file parser uses. On any
// failure the stored value stays unchanged and lastError is kErrArgument.
short SetFieldValue(Simulator& sim, short field, const char* name, int FieldConfig::*member,
                    int value) {
    FieldConfig* f = FieldOf(sim, field);
    if (!f || !ValidFieldValue(name, value)) {
        sim.lastError = kErrArgument;
        return 0;
    }
    f->*member = value;
    return 1;
}

// Flags are normalised to 0 or 1, so a value of 5 is stored as 1. Only the field number can be
// refused.
short SetFieldFlag(Simulator& sim, short field, int FieldConfig::*member, int value) {
    FieldConfig* f = FieldOf(sim, field);
    if (!f)
        return 0;
    f->*member = value != 0;
    return 1;
}

// A bad field number returns 0, which looks the same as a stored 0; only lastError tells them
// apart.
int GetField(Simulator& sim, short field, int FieldConfig::*member) {
    FieldConfig* f = FieldOf(sim, field);
    return f ? f->*member : 0;
}

// The search result is also written into the caller's int when one is given, then returned
// narrowed to short.
short Connect(Simulator& sim, int* scratch) {
    int n = sim.SearchAsSet();
    if (scratch)
        *scratch = n;
    return static_cast<short>(n);
}

// A single port is searched by passing it as both the first and last port of a serial search.
short ConnectPort(Simulator& sim, short port) {
    return static_cast<short>(sim.Search(kSerial, port, port));
}

// The reader whose LUID is id, selected; the library's "active ID" is the unit id. A failed
// call keeps the active reader and the working copy.
short SelectById(Simulator& sim, short id) {
    // id is masked to 16 bits, so a short id of -1 looks for LUID 65535.
    const int index = sim.FindListEntryByLuid(id & 0xFFFF);
    if (index < 0) {
        sim.lastError = kErrNoReader;
        return 0;
    }
    return sim.SelectListEntry(index) ? 1 : 0;
}

// Fault entries take the lock themselves and skip ENTER, so they are neither delayed nor logged.
int SetFault(int reader, Simulator::Fault fault, int value) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    return Sim().SetFault(reader, fault, value) ? 1 : 0;
}

// This reports the LUID from the flash, whereas GetLUID reads the working copy. After an unflashed
// SetLUID the two differ. It returns -1 when no reader is active.
short ActiveId(Simulator& sim) {
    ReaderState* r = sim.ActiveReader();
    return r ? static_cast<short>(r->flash.luid) : -1;
}

// Text is cut to 127 bytes and always terminated. A 200-character name comes out as its first 127
// characters.
const char* CopyText(char (&buf)[128], const std::string& text) {
    const size_t n = std::min(text.size(), sizeof buf - 1);
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return buf;
}

// The active reader's model text, null when there is none to report.
const char* PartNumber(Simulator& sim) {
    // The static buffer keeps the returned pointer valid after the call, until the next
    // part-number call overwrites it. Both part-number entries share it.
    static char buf[128];
    ReaderState* r = sim.ActiveReader();
    if (!r || r->info.model.empty())
        return nullptr;
    return CopyText(buf, r->info.model);
}

// At most size - 1 bytes are copied, plus the terminator. The full length (capped at INT_MAX) is
// returned so callers can detect a cut. For example, 10 bytes of text with size 4 gives three
// bytes and returns 10. A null buffer or a size of 0 or less only reports the length.
int CopyOut(const std::string& text, char* buffer, int size) {
    if (buffer && size > 0) {
        const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(std::min<size_t>(text.size(), 0x7FFFFFFF));
}

/// The error code of a template the parser refused, by what its message says went wrong.
int TemplateError(const std::string& why) {
    // A file without its checksum line is cut short or no template at all: a format error.
    if (why.find("checksum mismatch") != std::string::npos ||
        why.find("checksum line damaged") != std::string::npos)
        return VANTOR_ERROR_FILE_DAMAGED;
    // The checks are ordered: the checksum messages are tested first, then version, then range,
    // and anything else counts as a format error. The match is on the message text produced by the
    // parser.
    if (why.find("version") != std::string::npos)
        return VANTOR_ERROR_FILE_VERSION;
    if (why.find("out of range") != std::string::npos)
        return VANTOR_ERROR_FILE_RANGE;
    return VANTOR_ERROR_FILE_FORMAT;
}

// An empty or null path, an unreadable file or one over the size limit gives kErrFile. Parse
// failures are mapped by TemplateError. In every failure case cfg is left as it was.
bool ReadTemplate(Simulator& sim, const char* path, ReaderConfig* cfg, int* type) {
    std::string text, why;
    if (!path || !*path || !ReadFileLimited(path, kMaxConfigFileBytes, &text, &why)) {
        sim.lastError = kErrFile;
        sim.lastMessage = why;
        return false;
    }
    if (!ParseConfigText(text.data(), text.size(), cfg, type, &why)) {
        sim.lastError = TemplateError(why);
        sim.lastMessage = why;
        return false;
    }
    return true;
}

} // namespace

extern "C" {

// --- searching and selecting ---------------------------------------------------------------

VANTOR_API short SetConnectProduct(int product) {
    // Any product value is accepted. The call is only logged and reports success.
    ENTER(product);
    return 1;
}

VANTOR_API short SetDevTypeSrch(short type) {
    ENTER(type);
    // Only the two device types are accepted; the current search type stays unchanged otherwise.
    if (type != kUsb && type != kSerial) {
        sim.lastError = kErrArgument;
        return 0;
    }
    sim.SetSearchType(type);
    return 1;
}

VANTOR_API short SetComSrchRange(unsigned short first, unsigned short last) {
    ENTER(first, last);
    // SetComSrchRange and VirtualComSearchRange set the same range.
    sim.SetSearchRange(first, last);
    return 1;
}

VANTOR_API short VirtualComSearchRange(unsigned short first, unsigned short last) {
    ENTER(first, last);
    sim.SetSearchRange(first, last);
    return 1;
}

// All four connect spellings share Connect and so behave identically.
VANTOR_API short USBConnect(int* scratch) {
    ENTER(scratch);
    return Connect(sim, scratch);
}

VANTOR_API short usbConnect(int* scratch) {
    ENTER(scratch);
    return Connect(sim, scratch);
}

VANTOR_API short ComConnect(int* scratch) {
    ENTER(scratch);
    return Connect(sim, scratch);
}

VANTOR_API short comConnect(int* scratch) {
    ENTER(scratch);
    return Connect(sim, scratch);
}

VANTOR_API short ComConnectPort(short port) {
    ENTER(port);
    return ConnectPort(sim, port);
}

VANTOR_API short comConnectPort(short port) {
    ENTER(port);
    return ConnectPort(sim, port);
}

VANTOR_API short USBDisconnect(void) {
    ENTER();
    // Both disconnect entries report success whatever the state.
    sim.Disconnect();
    return 1;
}

VANTOR_API short ComDisconnect(void) {
    ENTER();
    sim.Disconnect();
    return 1;
}

VANTOR_API short GetDevCnt(void) {
    ENTER();
    return static_cast<short>(sim.ListCount());
}

VANTOR_API short SetActDev(unsigned short index) {
    ENTER(index);
    // index refers to the list built by the last search.
    return sim.SelectListEntry(index) ? 1 : 0;
}

VANTOR_API short GetActDev(void) {
    ENTER();
    return static_cast<short>(sim.ActiveListIndex());
}

VANTOR_API short GetActiveID(void) {
    ENTER();
    return ActiveId(sim);
}

VANTOR_API short getActiveID(void) {
    ENTER();
    return ActiveId(sim);
}

VANTOR_API unsigned char getActiveID_byte(void) {
    ENTER();
    // The low byte of the active id; with no reader this is 0xFF, because -1 & 0xFF is 255.
    return static_cast<unsigned char>(ActiveId(sim) & 0xFF);
}

VANTOR_API short ZentrikSetActiveID(short id) {
    ENTER(id);
    // This selects by LUID, whereas SetActDev selects by list position.
    return SelectById(sim, id);
}

// --- the active reader -----------------------------------------------------------------------

VANTOR_API short GetDevType(void) {
    ENTER();
    ReaderState* r = sim.ActiveReader();
    // With no active reader it returns -1.
    return r ? static_cast<short>(r->info.type) : -1;
}

VANTOR_API short GetDID(void) {
    ENTER();
    return static_cast<short>(sim.BenchNumberOfActive());
}

VANTOR_API short GetDevName(char* name) {
    ENTER(name);
    ReaderState* r = sim.ActiveReader();
    // A null name is refused before anything is written. With no active reader an empty string is
    // written, 0 is returned and lastError is left as it was.
    if (!name) {
        sim.lastError = kErrArgument;
        return 0;
    }
    // The caller's buffer holds 128 bytes.
    char buf[128];
    CopyText(buf, r ? r->info.name : std::string());
    std::memcpy(name, buf, std::strlen(buf) + 1);
    return r ? 1 : 0;
}

VANTOR_API const char* getDevName_char(void) {
    ENTER();
    static char buf[128];
    ReaderState* r = sim.ActiveReader();
    // Unlike the part-number entries, this returns an empty string rather than null when no reader
    // is active.
    return CopyText(buf, r ? r->info.name : std::string());
}

VANTOR_API unsigned short GetLUID(void) {
    ENTER();
    // This reads the working copy, so a LUID set with SetLUID shows here before any flash.
    return sim.ActiveReader() ? static_cast<unsigned short>(sim.Work().luid) : 0;
}

VANTOR_API unsigned short GetFirmwareVersion(short device, short part) {
    ENTER(device, part);
    ReaderState* r = sim.ActiveReader();
    if (!r)
        return 0;
    // part 0 selects the application firmware and part 1 the boot firmware. The reader check comes
    // first, so with no reader a bad part sets no error.
    if (part != 0 && part != 1) {
        sim.lastError = kErrArgument;
        return 0;
    }
    return static_cast<unsigned short>(part == 0 ? r->info.appFirmware : r->info.bootFirmware);
}

VANTOR_API const char* getPartNumberString(void) {
    ENTER();
    return PartNumber(sim);
}

VANTOR_API const char* getPartNumberString_char(void) {
    ENTER();
    return PartNumber(sim);
}

VANTOR_API unsigned int ZentrikGetSystemUptime(void) {
    ENTER();
    ReaderState* r = sim.ActiveReader();
    return r ? sim.UptimeTicks(*r) : 0;
}

VANTOR_API unsigned int ZentrikGetSystemCardsRead(void) {
    ENTER();
    ReaderState* r = sim.AskActive();
    return r ? r->cardsRead : 0;
}

VANTOR_API int ZentrikGetSystemInternalCount(short counter) {
    ENTER(counter);
    ReaderState* r = sim.ActiveReader();
    if (!r)
        return 0;
    // Counters 0..3 index the bench's four internal counters directly.
    if (counter < 0 || counter > 3) {
        sim.lastError = kErrArgument;
        return 0;
    }
    return r->info.counters[counter];
}

VANTOR_API short GetLastLibErr(void) {
    ENTER();
    return static_cast<short>(sim.lastError);
}

VANTOR_API short GetLibVersion(short* major, short* minor, short* build) {
    ENTER(major, minor, build);
    // Each output pointer is optional, and null ones are skipped.
    if (major)
        *major = kLibMajor;
    if (minor)
        *minor = kLibMinor;
    if (build)
        *build = kLibBuild;
    return 1;
}

VANTOR_API short getLibraryVersion_Major(void) {
    ENTER();
    return kLibMajor;
}

VANTOR_API short getLibraryVersion_Minor(void) {
    ENTER();
    return kLibMinor;
}

VANTOR_API short getLibraryVersion_Build(void) {
    ENTER();
    return kLibBuild;
}

// --- working copy and flash ------------------------------------------------------------------

VANTOR_API short ReadCfg(void) {
    ENTER();
    // According to the DeviceState fail-read count, while that count is above zero this read of
    // the flash fails.
    return sim.ReadFlash() ? 1 : 0;
}

VANTOR_API short WriteCfg(void) {
    ENTER();
    // Likewise, while the fail-flash count is above zero this write fails.
    return sim.WriteFlash() ? 1 : 0;
}

VANTOR_API short ResetFactoryDflts(void) {
    ENTER();
    return sim.ResetFlashToFactory() ? 1 : 0;
}

VANTOR_API int ZentrikGetFieldEnable(short field) {
    ENTER(field);
    return GetField(sim, field, &FieldConfig::enable);
}

VANTOR_API int ZentrikGetFieldIgnoreLRC(short field) {
    ENTER(field);
    return GetField(sim, field, &FieldConfig::ignoreLRC);
}

VANTOR_API short ZentrikGetFieldKeyCount(short field) {
    ENTER(field);
    return static_cast<short>(GetField(sim, field, &FieldConfig::keyCount));
}

VANTOR_API short ZentrikGetFieldKeydata(short field, short index) {
    ENTER(field, index);
    FieldConfig* f = FieldOf(sim, field);
    // The key byte index must lie in 0..kKeyBytes-1. A bad field number and a bad index both set
    // kErrArgument.
    if (!f || index < 0 || index >= kKeyBytes) {
        sim.lastError = kErrArgument;
        return 0;
    }
    return f->keydata[index];
}

VANTOR_API unsigned short ZentrikGetFieldLength(short field) {
    ENTER(field);
    return static_cast<unsigned short>(GetField(sim, field, &FieldConfig::length));
}

VANTOR_API short ZentrikGetFieldMagField(short field) {
    ENTER(field);
    return static_cast<short>(GetField(sim, field, &FieldConfig::magField));
}

VANTOR_API unsigned short ZentrikGetFieldOffset(short field) {
    ENTER(field);
    return static_cast<unsigned short>(GetField(sim, field, &FieldConfig::offset));
}

VANTOR_API int ZentrikGetFieldShowLRC(short field) {
    ENTER(field);
    return GetField(sim, field, &FieldConfig::showLRC);
}

VANTOR_API int ZentrikGetFieldShowSepSen(short field) {
    ENTER(field);
    return GetField(sim, field, &FieldConfig::showSepSen);
}

VANTOR_API int ZentrikGetFieldSkip(short field) {
    ENTER(field);
    return GetField(sim, field, &FieldConfig::skip);
}

VANTOR_API unsigned short ZentrikGetFieldTerm(short field) {
    ENTER(field);
    return static_cast<unsigned short>(GetField(sim, field, &FieldConfig::term));
}

VANTOR_API unsigned short ZentrikGetFieldTrack(short field) {
    ENTER(field);
    return static_cast<unsigned short>(GetField(sim, field, &FieldConfig::track));
}

VANTOR_API short ZentrikSetFieldEnable(short field, int value) {
    ENTER(field, value);
    return SetFieldFlag(sim, field, &FieldConfig::enable, value);
}

VANTOR_API short ZentrikSetFieldIgnoreLRC(short field, int value) {
    ENTER(field, value);
    return SetFieldFlag(sim, field, &FieldConfig::ignoreLRC, value);
}

VANTOR_API short ZentrikSetFieldShowLRC(short field, int value) {
    ENTER(field, value);
    return SetFieldFlag(sim, field, &FieldConfig::showLRC, value);
}

VANTOR_API short ZentrikSetFieldShowSepSen(short field, int value) {
    ENTER(field, value);
    return SetFieldFlag(sim, field, &FieldConfig::showSepSen, value);
}

VANTOR_API short ZentrikSetFieldSkip(short field, int value) {
    ENTER(field, value);
    return SetFieldFlag(sim, field, &FieldConfig::skip, value);
}

VANTOR_API short ZentrikSetFieldKeyCount(short field, unsigned char count) {
    ENTER(field, count);
    // count is widened to int and checked against the "key-count" range of the file format.
    return SetFieldValue(sim, field, "key-count", &FieldConfig::keyCount, count);
}

VANTOR_API short ZentrikSetFieldKeydata(short field, short index, unsigned char value) {
    ENTER(field, index, value);
    FieldConfig* f = FieldOf(sim, field);
    if (!f || index < 0 || index >= kKeyBytes) {
        sim.lastError = kErrArgument;
        return 0;
    }
    // Any byte from 0 to 255 is stored; only the field number and the index are checked.
    f->keydata[index] = value;
    return 1;
}

VANTOR_API short ZentrikSetFieldLength(short field, unsigned short value) {
    ENTER(field, value);
    // Unsigned short values up to 65535 reach ValidFieldValue as int, and the range check there
    // decides.
    return SetFieldValue(sim, field, "length", &FieldConfig::length, value);
}

VANTOR_API short ZentrikSetFieldMagField(short field, short value) {
    ENTER(field, value);
    // Signed values such as -1 arrive unchanged and are refused or accepted by the range check.
    return SetFieldValue(sim, field, "mag-field", &FieldConfig::magField, value);
}

VANTOR_API short ZentrikSetFieldOffset(short field, unsigned short value) {
    ENTER(field, value);
    return SetFieldValue(sim, field, "offset", &FieldConfig::offset, value);
}

VANTOR_API short ZentrikSetFieldTerm(short field, unsigned short value) {
    ENTER(field, value);
    return SetFieldValue(sim, field, "term", &FieldConfig::term, value);
}

VANTOR_API short ZentrikSetFieldTrack(short field, short value) {
    ENTER(field, value);
    return SetFieldValue(sim, field, "track", &FieldConfig::track, value);
}

VANTOR_API unsigned short ZentrikGetLED(short state) {
    ENTER(state);
    // LED states run from 0 to kLedStates - 1.
    if (state < 0 || state >= kLedStates) {
        sim.lastError = kErrArgument;
        return 0;
    }
    return static_cast<unsigned short>(sim.Work().led[state]);
}

VANTOR_API short ZentrikSetLED(short state, short colour) {
    ENTER(state, colour);
    if (state < 0 || state >= kLedStates || colour < VANTOR_COLOUR_OFF ||
        colour > VANTOR_COLOUR_AMBER) {
        sim.lastError = kErrArgument;
        return 0;
    }
    sim.Work().led[state] = colour;
    // The Ready colour shows on the reader at once; the others wait for a flash.
    if (state == VANTOR_LED_READY)
        sim.SetReadyLed(colour);
    return 1;
}

VANTOR_API unsigned short ZentrikGetBeeper(short which) {
    ENTER(which);
    // The encoded value is returned, with the long-beep bit included. Any other which sets
    // kErrArgument and returns 0.
    if (which == VANTOR_BEEPER_GOOD_READ)
        return static_cast<unsigned short>(sim.Work().beepGood);
    if (which == VANTOR_BEEPER_BAD_READ)
        return static_cast<unsigned short>(sim.Work().beepBad);
    sim.lastError = kErrArgument;
    return 0;
}

VANTOR_API short ZentrikSetBeeper(short which, unsigned short count, int longBeeps) {
    ENTER(which, count, longBeeps);
    // With bit 7 as the long flag, 3 long beeps are stored as 3 | 0x80 = 131.
    if ((which != VANTOR_BEEPER_GOOD_READ && which != VANTOR_BEEPER_BAD_READ) ||
        count > VANTOR_BEEP_MAX_COUNT) {
        sim.lastError = kErrArgument;
        return 0;
    }
    (which == VANTOR_BEEPER_GOOD_READ ? sim.Work().beepGood : sim.Work().beepBad) =
        EncodeBeeper(count, longBeeps != 0);
    return 1;
}

VANTOR_API short BeepNow(unsigned char count, unsigned char longBeep) {
    ENTER(count, longBeep);
    // The beep happens at once and touches no configuration.
    return sim.Beep(count, longBeep != 0) ? 1 : 0;
}

VANTOR_API unsigned short ZentrikGetTrackEnables(void) {
    ENTER();
    return static_cast<unsigned short>(sim.Work().trackEnables);
}

VANTOR_API short ZentrikSetTrackEnables(unsigned short bits) {
    ENTER(bits);
    // This is a three-bit mask, bit 0 for track 1. For example, 5 enables tracks 1 and 3, and 8 or
    // more is refused.
    if (bits > 7) {
        sim.lastError = kErrArgument;
        return 0;
    }
    sim.Work().trackEnables = bits;
    return 1;
}

VANTOR_API short SetLUID(short luid) {
    ENTER(luid);
    // No range check: SetLUID(-1) stores 65535 in the working copy.
    sim.Work().luid = static_cast<unsigned short>(luid);
    return 1;
}

VANTOR_API int getCfgFlags_bHaltKBSnd(void) {
    ENTER();
    return sim.Work().quietMode;
}

VANTOR_API short setCfgFlags_bHaltKBSnd(int value) {
    ENTER(value);
    // This is stored as 0 or 1 whatever nonzero value is passed.
    sim.Work().quietMode = value != 0;
    return 1;
}

VANTOR_API int getCfgFlags3_bUseNumKP(void) {
    ENTER();
    return sim.Work().numericKeypad;
}

VANTOR_API short setCfgFlags3_bUseNumKP(int value) {
    ENTER(value);
    sim.Work().numericKeypad = value != 0;
    return 1;
}

VANTOR_API unsigned short getTimeParms_iUSBKeyPrsTm(void) {
    ENTER();
    return static_cast<unsigned short>(sim.Work().keyPressMs);
}

VANTOR_API unsigned short getTimeParms_iUSBKeyRlsTm(void) {
    ENTER();
    return static_cast<unsigned short>(sim.Work().keyReleaseMs);
}

VANTOR_API short setTimeParms_iUSBKeyPrsTm(short ms) {
    ENTER(ms);
    // A negative short wraps through the unsigned short cast, so -1 is stored as 65535 ms.
    sim.Work().keyPressMs = static_cast<unsigned short>(ms);
    return 1;
}

VANTOR_API short setTimeParms_iUSBKeyRlsTm(short ms) {
    ENTER(ms);
    sim.Work().keyReleaseMs = static_cast<unsigned short>(ms);
    return 1;
}

// --- template files --------------------------------------------------------------------------

VANTOR_API short WriteDevCfgToFile(const char* path) {
    ENTER(path);
    ReaderState* r = sim.ActiveReader();
    std::string why;
    if (!r || !path || !*path) {
        // A missing reader is reported as kErrNoReader even when the path is also bad.
        sim.lastError = r ? kErrArgument : kErrNoReader;
        return 0;
    }
    // The working copy, not the flash, is written, tagged with the active reader's device type.
    if (!WriteFileAtomic(path, WriteConfigText(sim.Work(), r->info.type), &why,
                         FileKind::kUserFile)) {
        // The error code alone cannot say why (another user's file, hard links, a full disk).
        sim.Report(why);
        sim.lastError = kErrFile;
        return 0;
    }
    return 1;
}

VANTOR_API unsigned short ReadDevTypeFromFile(const char* path) {
    ENTER(path);
    // The configuration is parsed in full to validate the file and then discarded; only the type
    // is used.
    ReaderConfig cfg;
    int type = 0;
    // A file that is not a valid template records no type at all.
    return ReadTemplate(sim, path, &cfg, &type) ? static_cast<unsigned short>(type) : 0xFFFF;
}

VANTOR_API short ReadDevCfgFmFile(const char* path) {
    ENTER(path);
    ReaderConfig cfg;
    int type = 0;
    // The template is parsed into a local copy, so a bad file leaves the working copy unchanged.
    if (!ReadTemplate(sim, path, &cfg, &type))
        return 0;
    // The whole working copy is replaced, LUID included. The flash changes only on a later
    // WriteCfg.
    sim.Work() = cfg;
    return 1;
}

// --- card data -------------------------------------------------------------------------------

VANTOR_API unsigned short ZentrikIsDataAvailable(void) {
    ENTER();
    return static_cast<unsigned short>(sim.DataAvailable());
}

VANTOR_API short ZentrikClearDataAvailable(void) {
    ENTER();
    sim.ClearDataAvailable();
    return 1;
}

VANTOR_API short ZentrikClearOverrun(void) {
    ENTER();
    // This does nothing beyond the shared entry steps and always reports success.
    return 1;
}

VANTOR_API const unsigned char* ZentrikGetTrackData(short track, short decoded) {
    ENTER(track, decoded);
    return sim.TrackBuffer(track, decoded != 0);
}

VANTOR_API short ZentrikGetTrackData_BYTE(short track, short index) {
    ENTER(track, index);
    return static_cast<short>(sim.TrackByte(track, index));
}

VANTOR_API short ZentrikGetTrackFieldOffset(short track, short field) {
    ENTER(track, field);
    ReaderState* r = sim.ActiveReader();
    int start = 0, end = 0;
    // lastError is set only for a bad track number when a reader is present.
    if (r && (track < 1 || track > 3))
        sim.lastError = kErrArgument;
    // FieldPosition is called with offset 0, length 127 and no terminator. Only the start is
    // returned, and -1 covers a missing reader, a bad track and a field not found.
    if (!r || track < 1 || track > 3 ||
        !FieldPosition(r->tracks[track - 1].decoded, track, field, 0, 127, kTermNone, &start, &end))
        return -1;
    return static_cast<short>(start);
}

VANTOR_API int QuickReadSerialPort(unsigned char* buffer, int size) {
    ENTER(buffer, size);
    // QuickReadSerialPort and ReadSerialPort share the same read.
    return sim.ReadSerial(buffer, size);
}

VANTOR_API int ReadSerialPort(unsigned char* buffer, int size) {
    ENTER(buffer, size);
    return sim.ReadSerial(buffer, size);
}

// --- test entry points -----------------------------------------------------------------------

VANTOR_API int VantorSimReset(const char* benchText, const char* stateDir) {
    // Test entries take the lock directly and skip ENTER, so they get no start, delay or call log.
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Bench bench = DefaultBench();
    std::string why;
    // With null bench text the default bench is used. Text that fails to parse resets the
    // simulator to an empty Bench and returns 0.
    bool ok = !benchText || ParseBench(benchText, std::strlen(benchText), &bench, &why);
    if (!ok)
        bench = Bench();
    Sim().Reset(bench, stateDir ? stateDir : "");
    if (!ok)
        Sim().lastMessage = "bench: " + why;
    return ok ? 1 : 0;
}

VANTOR_API int VantorSimResetFromEnvironment(void) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    return Sim().ResetFromEnvironment() ? 1 : 0;
}

VANTOR_API const char* VantorSimLastError(void) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    // The static copy keeps the returned pointer valid after the lock is released, until the next
    // call to this entry.
    static std::string copy;
    copy = Sim().lastMessage;
    return copy.c_str();
}

VANTOR_API int VantorSimReaderCount(void) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    return Sim().ReaderCount();
}

VANTOR_API int VantorSimActiveReader(void) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    return Sim().BenchNumberOfActive();
}

VANTOR_API int VantorSimSwipe(int reader, const char* track1, const char* track2,
                              const char* track3, int damagedMask, int badLrcMask) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Simulator& sim = Sim();
    sim.EnsureStarted();
    Swipe swipe;
    // A null track means the track is not given. Mask bit t marks track t + 1, so damagedMask 2
    // damages track 2 only.
    const char* tracks[3] = {track1, track2, track3};
    for (int t = 0; t < 3; ++t) {
        swipe.given[t] = tracks[t] != nullptr;
        swipe.text[t] = tracks[t] ? tracks[t] : "";
        swipe.damaged[t] = (damagedMask >> t) & 1;
        swipe.badLrc[t] = (badLrcMask >> t) & 1;
    }
    std::string why;
    if (!sim.SwipeCard(reader, swipe, &why)) {
        sim.lastMessage = why;
        return 0;
    }
    return 1;
}

VANTOR_API int VantorSimSwipeSample(int reader, const char* name) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Simulator& sim = Sim();
    sim.EnsureStarted();
    // A null name and an unknown sample name both report "no such sample card".
    const SampleCard* card = name ? FindSampleCard(name) : nullptr;
    std::string why;
    if (!card || !sim.SwipeCard(reader, SwipeOf(*card), &why)) {
        sim.lastMessage = card ? why : "no such sample card";
        return 0;
    }
    return 1;
}

VANTOR_API int VantorSimFailFlash(int reader, int count) {
    return SetFault(reader, Simulator::kFailFlash, count);
}

VANTOR_API int VantorSimSetFault(int reader, const char* name, int value) {
    // The names map by position onto the Simulator::Fault values 0..3, so their order must match
    // that enum. An unknown or null name returns 0 without taking the lock.
    static const char* const kNames[] = {"fail-flash", "fail-read", "fail-reset", "delay-ms"};
    for (int f = 0; f < 4; ++f)
        if (name && std::strcmp(name, kNames[f]) == 0)
            return SetFault(reader, static_cast<Simulator::Fault>(f), value);
    return 0;
}

VANTOR_API int VantorSimUnplug(int reader) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    return Sim().SetPresent(reader, false) ? 1 : 0;
}

VANTOR_API int VantorSimPlug(int reader) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    return Sim().SetPresent(reader, true) ? 1 : 0;
}

VANTOR_API int VantorSimEventLog(char* buffer, int size, int withTimes) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    // Because CopyOut returns the full length, calling with a null buffer first tells how large a
    // buffer the log needs.
    return CopyOut(Sim().EventLog(withTimes != 0), buffer, size);
}

VANTOR_API void VantorSimClearEventLog(void) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().ClearEventLog();
}

VANTOR_API void VantorSimAdvanceClock(int ms) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    // The clock is static on Simulator, so no start of the simulator is needed.
    Simulator::AdvanceClock(ms);
}

VANTOR_API void VantorSimCallLog(int enable) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    Sim().EnableCallLog(enable != 0);
}

VANTOR_API int VantorSimGetCallLog(char* buffer, int size) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    return CopyOut(Sim().CallLog(), buffer, size);
}

VANTOR_API int VantorSimGetFlashValue(int reader, const char* name, int* value) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    ReaderState* r = Sim().Reader(reader);
    int v = 0;
    // *value is written only when the reader, the name and the value pointer are all present and
    // the name is known.
    if (!r || !name || !value || !GetConfigValue(r->flash, name, &v))
        return 0;
    *value = v;
    return 1;
}

VANTOR_API int VantorSimSetFlashValue(int reader, const char* name, int value) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    // ChangeFlash hands the chosen reader's flash to the lambda. A null name makes the lambda
    // return false.
    return Sim().ChangeFlash(
               reader, [&](ReaderConfig& cfg) { return name && SetConfigValue(cfg, name, value); })
               ? 1
               : 0;
}

VANTOR_API int VantorSimGetFlashText(int reader, char* buffer, int size) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    ReaderState* r = Sim().Reader(reader);
    if (!r) {
        // The buffer is still given an empty string, so callers never read stale text.
        CopyOut("", buffer, size);
        return 0;
    }
    return CopyOut(WriteConfigText(r->flash, r->info.type), buffer, size);
}

VANTOR_API int VantorSimSetFlashText(int reader, const char* text) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    return Sim().ChangeFlash(reader,
                             [&](ReaderConfig& cfg) {
                                 int type = 0;
                                 std::string why;
                                 // ParseConfigText writes cfg only on success. On failure the
                                 // reason goes to lastMessage and false is returned.
                                 if (text &&
                                     ParseConfigText(text, std::strlen(text), &cfg, &type, &why))
                                     return true;
                                 Sim().lastMessage = why;
                                 return false;
                             })
               ? 1
               : 0;
}

// What a USB reader types for its last card (readersim/UsbOutput.h), for tests that hold the
// program's own reading of the output against the reader's.
VANTOR_API int VantorSimUsbKeys(int reader, unsigned short* words, int size) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    ReaderState* r = Sim().Reader(reader);
    // -1 means no such reader or a reader that is not USB.
    if (!r || r->info.type != kUsb)
        return -1;
    const std::vector<uint16_t> out = UsbWords(r->flash, r->tracks);
    // At most size words are copied. The full count is returned so a short buffer can be detected.
    for (int i = 0; words && i < size && i < static_cast<int>(out.size()); ++i)
        words[i] = out[i];
    return static_cast<int>(out.size());
}

VANTOR_API int VantorSimUsbTyped(int reader, char* buffer, int size) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Sim().EnsureStarted();
    ReaderState* r = Sim().Reader(reader);
    if (!r || r->info.type != kUsb) {
        CopyOut("", buffer, size);
        return -1;
    }
    const ReaderConfig& f = r->flash;
    // The key words are turned into timed actions using the flash's key press and release times,
    // then rendered as the typed text.
    return CopyOut(UsbTypedText(UsbActions(UsbWords(f, r->tracks), f.keyPressMs, f.keyReleaseMs)),
                   buffer, size);
}

} // extern "C"
