// Helpers shared by the simulated library's tests.
#pragma once

#include "vantor/VantorApi.h"
#include "readersim/VantorSim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace simtest {

/// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "simtest-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        // mkdtemp fills in the trailing XXXXXX of the writable, nul-terminated copy and creates
        // the folder with a unique name.
        path_ = mkdtemp(buf.data());
    }
    ~TempDir() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    // Only joins names with '/'; nothing is created.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    // A missing or unreadable file yields an empty string rather than an error.
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// Runs a shell command line; returns its exit status and what it printed on stdout.
inline int RunShell(const std::string& command, std::string* output = nullptr) {
    // Only the child's stdout is captured; stderr needs `2>&1` in the command itself.
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return -1;
    std::string out;
    char buf[512];
    size_t n;
    // The pipe is read to end-of-file before pclose, so a child with a lot of output is not left
    // blocked on a full pipe.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int status = pclose(p);
    if (output)
        *output = out;
    // A child killed by a signal returns -1, the same as a failed popen; otherwise the exit code 0
    // to 255 is returned.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Searches for readers of a type and makes the first one active; returns the count found.
inline int ConnectFirst(int type, int firstPort = 1, int lastPort = 256) {
    int scratch = 0;
    SetDevTypeSrch(static_cast<short>(type));
    SetComSrchRange(static_cast<unsigned short>(firstPort), static_cast<unsigned short>(lastPort));
    // Type 0 uses the USB search; any other type uses the serial search over the given port range.
    int n = type == 0 ? USBConnect(&scratch) : ComConnect(&scratch);
    // Only the first reader found is made active; the return value still counts all of them.
    if (n > 0)
        SetActDev(0);
    return n;
}

/// Everything the getters report about the working copy, in one comparable list.
inline std::vector<int> WorkingCopy() {
    // 11 fields each give 11 values plus 16 key bytes (297), then 5 LEDs and 8 single settings,
    // 310 ints in all, so a change to any one value shows up.
    std::vector<int> v;
    for (short f = 1; f <= 11; ++f) {
        v.insert(v.end(),
                 {ZentrikGetFieldEnable(f), ZentrikGetFieldSkip(f), ZentrikGetFieldShowSepSen(f),
                  ZentrikGetFieldIgnoreLRC(f), ZentrikGetFieldShowLRC(f), ZentrikGetFieldTrack(f),
                  ZentrikGetFieldMagField(f), ZentrikGetFieldOffset(f), ZentrikGetFieldLength(f),
                  ZentrikGetFieldTerm(f), ZentrikGetFieldKeyCount(f)});
        for (short k = 0; k < 16; ++k)
            v.push_back(ZentrikGetFieldKeydata(f, k));
    }
    for (short s = 0; s < 5; ++s)
        v.push_back(ZentrikGetLED(s));
    v.insert(v.end(), {ZentrikGetTrackEnables(), ZentrikGetBeeper(VANTOR_BEEPER_GOOD_READ),
                       ZentrikGetBeeper(VANTOR_BEEPER_BAD_READ), getCfgFlags_bHaltKBSnd(),
                       getCfgFlags3_bUseNumKP(), getTimeParms_iUSBKeyPrsTm(),
                       getTimeParms_iUSBKeyRlsTm(), GetLUID()});
    return v;
}

/// Changes every kind of value in the working copy away from the factory defaults.
inline void ChangeEverything() {
    // Values vary with the field number so that swapped fields are detected; for example field 4
    // gets track 0, mag field 12, offset 5, length 96 and term 0xFF.
    for (short f = 1; f <= 11; ++f) {
        ZentrikSetFieldEnable(f, f % 2);
        ZentrikSetFieldSkip(f, f >= 9);
        ZentrikSetFieldShowSepSen(f, f % 3 == 0);
        ZentrikSetFieldIgnoreLRC(f, 1);
        ZentrikSetFieldShowLRC(f, f % 2 == 0);
        ZentrikSetFieldTrack(f, static_cast<short>(f % 4));
        ZentrikSetFieldMagField(f, static_cast<short>(f * 3));
        ZentrikSetFieldOffset(f, static_cast<unsigned short>(f + 1));
        ZentrikSetFieldLength(f, static_cast<unsigned short>(100 - f));
        ZentrikSetFieldTerm(f, f == 4 ? 0xFF : static_cast<unsigned short>(f * 5));
        ZentrikSetFieldKeyCount(f, static_cast<unsigned char>(f));
        for (short k = 0; k < 16; ++k)
            ZentrikSetFieldKeydata(f, k, static_cast<unsigned char>(f * 16 + k));
    }
    for (short s = 0; s < 5; ++s)
        ZentrikSetLED(s, static_cast<short>((s + 2) % 4));
    ZentrikSetTrackEnables(5);
    ZentrikSetBeeper(VANTOR_BEEPER_GOOD_READ, 2, 1);
    ZentrikSetBeeper(VANTOR_BEEPER_BAD_READ, 4, 0);
    setCfgFlags_bHaltKBSnd(0);
    setCfgFlags3_bUseNumKP(1);
    setTimeParms_iUSBKeyPrsTm(1020);
    setTimeParms_iUSBKeyRlsTm(36);
    SetLUID(0x1234);
}

inline std::string EventLog() {
    char buf[1 << 16];
    // The event log uses a 64 KiB stack buffer and the call log a 1 MiB heap buffer; each returned
    // string ends at the first nul byte in its buffer.
    VantorSimEventLog(buf, sizeof buf, 0);
    return buf;
}

inline std::string CallLog() {
    std::vector<char> buf(1 << 20);
    VantorSimGetCallLog(buf.data(), static_cast<int>(buf.size()));
    return buf.data();
}

inline int FlashValue(int reader, const char* name) {
    int v = -1;
    // A name the library does not know causes a non-fatal test failure and returns -1.
    EXPECT_EQ(VantorSimGetFlashValue(reader, name, &v), 1) << name;
    return v;
}

} // namespace simtest
