// Fuzz target: sequences of calls into the simulated library. The input is a small program: a
// byte picks the bench, then each byte picks an entry point and the bytes after it give its
// arguments (16-bit numbers, indexes into a few buffers and paths). Whatever the order and the
// arguments, the library must not crash, must keep its answers in range, and must never write
// past the buffers it is given.
#include "vantor/VantorApi.h"
#include "readersim/VantorSim.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Reads the program; past its end every read gives 0.
struct Program {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    short Short() {
        const int low = Byte();
        return static_cast<short>(low | (Byte() << 8));
    }
};

// A folder of our own for the template entries (no state folder: flash stays in memory). In
// memory (/dev/shm) where there is one: every template saved is synced to the disk, which on a
// real disk costs more than the rest of an input.
std::string MakeFolder() {
    char shm[] = "/dev/shm/zk-fuzz-calls-XXXXXX";
    if (const char* made = mkdtemp(shm))
        return made;
    char tmpl[] = "/tmp/zk-fuzz-calls-XXXXXX";
    const char* made = mkdtemp(tmpl);
    return made ? made : "";
}

char gMadeFolder[64]; // kept apart from Folder()'s string, which is gone before atexit runs

const std::string& Folder() {
    static const std::string dir = [] {
        const std::string made = MakeFolder();
        if (made.empty() || made.size() >= sizeof gMadeFolder)
            return std::string("/tmp");
        // Gone with the process: the two templates the entries may have saved, and the folder.
        std::strcpy(gMadeFolder, made.c_str());
        std::atexit([] {
            for (const char* name : {"/a.mag", "/b.mag"})
                unlink((std::string(gMadeFolder) + name).c_str());
            rmdir(gMadeFolder);
        });
        return made;
    }();
    return dir;
}

const char* PathOf(uint8_t pick) {
    static const std::string a = Folder() + "/a.mag", b = Folder() + "/b.mag";
    switch (pick % 5) {
    case 0:
        return a.c_str();
    case 1:
        return b.c_str();
    case 2:
        return "";
    case 3:
        return Folder().c_str(); // a folder, not a file
    default:
        return nullptr;
    }
}

const char* const kBenches[] = {
    nullptr, // the built-in bench
    "reader usb\nreader serial port=1\nreader serial port=256 fail-flash=2 fail-read=1\n",
    "reader usb unplugged=yes\nreader usb model=\"\"\nsearch-all-types yes\n",
    "reader serial port=5 fail-reset=1 cards=2147483647 counters=1,2,3,4\n",
};

const char* const kSamples[] = {"iso",     "track2", "badlrc", "emptytrack1",
                                "damaged", "three",  "nosuch"};
const char* const kFaults[] = {"fail-flash", "fail-read", "fail-reset", "delay-ms", "other"};

// A buffer with guard bytes after the size the callee is told, checked after each call.
struct Guarded {
    unsigned char bytes[160];
    void Arm() { std::memset(bytes, 0xA5, sizeof bytes); }
    void Check(size_t from) const {
        for (size_t i = from; i < sizeof bytes; ++i)
            if (bytes[i] != 0xA5)
                std::abort();
    }
};

void CheckTrack(const unsigned char* t) {
    if (!t)
        std::abort();
    const size_t n = t[0] & 0x7F;
    unsigned sum = 0;
    for (size_t i = 0; i <= n; ++i) // the whole of what the header promises must be readable
        sum += t[i];
    if (sum > 255u * 128u)
        std::abort();
}

void Run(Program& p) {
    Guarded g;
    switch (p.Byte() % 40) {
    case 0: {
        int scratch = 0;
        USBConnect(p.Byte() & 1 ? &scratch : nullptr);
        break;
    }
    case 1:
        ComConnect(nullptr);
        break;
    case 2:
        ComConnectPort(p.Short());
        break;
    case 3:
        SetDevTypeSrch(p.Short());
        break;
    case 4: {
        const unsigned short a = static_cast<unsigned short>(p.Short());
        SetComSrchRange(a, static_cast<unsigned short>(p.Short()));
        break;
    }
    case 5:
        SetActDev(static_cast<unsigned short>(p.Short()));
        break;
    case 6:
        ZentrikSetActiveID(p.Short());
        break;
    case 7:
        USBDisconnect();
        break;
    case 8:
        ReadCfg();
        break;
    case 9:
        WriteCfg();
        break;
    case 10:
        ResetFactoryDflts();
        break;
    case 11: {
        const short f = p.Short();
        ZentrikSetFieldLength(f, static_cast<unsigned short>(p.Short()));
        break;
    }
    case 12: {
        const short f = p.Short();
        ZentrikSetFieldTrack(f, p.Short());
        break;
    }
    case 13: {
        const short f = p.Short(), k = p.Short();
        ZentrikSetFieldKeydata(f, k, p.Byte());
        break;
    }
    case 14: {
        const short f = p.Short();
        ZentrikSetFieldKeyCount(f, p.Byte());
        break;
    }
    case 15: {
        const short f = p.Short();
        ZentrikSetFieldTerm(f, static_cast<unsigned short>(p.Short()));
        break;
    }
    case 16: {
        const short s = p.Short();
        ZentrikSetLED(s, p.Short());
        break;
    }
    case 17: {
        const short w = p.Short();
        const unsigned short c = static_cast<unsigned short>(p.Short());
        ZentrikSetBeeper(w, c, p.Byte());
        break;
    }
    case 18:
        ZentrikSetTrackEnables(static_cast<unsigned short>(p.Short()));
        break;
    case 19: {
        const short f = p.Short(), k = p.Short();
        ZentrikGetFieldKeydata(f, k);
        ZentrikGetFieldEnable(f);
        ZentrikGetFieldOffset(f);
        break;
    }
    case 20:
        ZentrikGetLED(p.Short());
        ZentrikGetBeeper(p.Short());
        break;
    case 21:
        WriteDevCfgToFile(PathOf(p.Byte()));
        break;
    case 22:
        ReadDevCfgFmFile(PathOf(p.Byte()));
        break;
    case 23:
        ReadDevTypeFromFile(PathOf(p.Byte()));
        break;
    case 24: {
        const short t = p.Short();
        CheckTrack(ZentrikGetTrackData(t, p.Short()));
        break;
    }
    case 25: {
        const short t = p.Short();
        ZentrikGetTrackData_BYTE(t, p.Short());
        break;
    }
    case 26: {
        const short t = p.Short();
        ZentrikGetTrackFieldOffset(t, p.Short());
        break;
    }
    case 27: {
        const int size = p.Byte() % 130; // what the caller says the buffer holds
        g.Arm();
        QuickReadSerialPort(p.Byte() & 1 ? g.bytes : nullptr, size);
        g.Check(static_cast<size_t>(size));
        break;
    }
    case 28:
        g.Arm();
        GetDevName(p.Byte() & 1 ? reinterpret_cast<char*>(g.bytes) : nullptr);
        g.Check(128);
        break;
    case 29:
        ZentrikIsDataAvailable();
        ZentrikClearDataAvailable();
        break;
    case 30: {
        const int reader = p.Byte() % 5;
        VantorSimSwipeSample(reader, kSamples[p.Byte() % 7]);
        break;
    }
    case 31: {
        const int reader = p.Byte() % 5;
        const char* name = kFaults[p.Byte() % 5];
        // No real delays while fuzzing: a delay is set and taken back at once.
        const int value = std::strcmp(name, "delay-ms") == 0 ? 0 : p.Byte() % 4;
        VantorSimSetFault(reader, name, value);
        break;
    }
    case 32:
        (p.Byte() & 1 ? VantorSimUnplug : VantorSimPlug)(p.Byte() % 5);
        break;
    case 33: {
        const short d = p.Short();
        GetFirmwareVersion(d, p.Short());
        break;
    }
    case 34:
        ZentrikGetSystemInternalCount(p.Short());
        break;
    case 35:
        getPartNumberString();
        getDevName_char();
        break;
    case 36:
        SetLUID(p.Short());
        break;
    case 37:
        BeepNow(p.Byte(), p.Byte());
        break;
    case 38: {
        const short f = p.Short();
        ZentrikSetFieldEnable(f, p.Byte());
        ZentrikSetFieldSkip(f, p.Byte());
        break;
    }
    default:
        GetDevType();
        GetActDev();
        GetDevCnt();
        break;
    }
    const short err = GetLastLibErr();
    if (err < 0 || err > 4)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Program p{data, size};
    if (VantorSimReset(kBenches[p.Byte() % 4], nullptr) == 0)
        std::abort(); // our own benches are valid
    for (int steps = 0; p.More() && steps < 256; ++steps)
        Run(p);
    // What the input built (readers, logs, messages) is let go of here rather than at the next
    // input's start: an input that ends with more memory than it began with looks like a leak to
    // libFuzzer, which then scans the whole heap for one.
    VantorSimReset(nullptr, nullptr);
    return 0;
}
