// The bench of simulated readers (from a small text file or built in), and the commands that the
// vantorsim tool leaves for a running library in the state folder.
#pragma once

#include "readersim/Config.h"
#include "readersim/Track.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace readersim {

constexpr size_t kMaxBenchBytes = 64 * 1024;
constexpr int kMaxReaders = 16;
constexpr int kMaxPort = 256;

/// One reader on the bench.
struct BenchReader {
    int type = kUsb;
    int port = 0;      // serial readers: the COM port number
    int luid = 0;      // unit id the reader leaves the factory with
    std::string model; // empty: the reader reports no model text
    std::string name;  // port name reported by the library ("COM3"; "USB1" for USB readers)
    int appFirmware = 0x0213;
    int bootFirmware = 0x0102;
    int uptimeSeconds = 0; // up time when the bench is set up; it then runs in real time
    int cardsRead = 0;
    int counters[4] = {0, 0, 0, 0};
    int failFlash = 0;      // the next failFlash flashes fail
    int failRead = 0;       // the next failRead reads of the flash fail
    int failReset = 0;      // the next failReset factory resets fail
    int delayMs = 0;        // every call to the reader takes this long
    bool unplugged = false; // on the bench but not connected
};

struct Bench {
    std::vector<BenchReader> readers;
    /// When set, every search lists all readers present, whatever type was asked for (as some
    /// library versions do); the program must then skip the readers of the other type.
    bool searchAllTypes = false;
};

/// One USB reader first and one serial reader on COM3 second.
Bench DefaultBench();

/// Parses a bench file held in memory; on failure *error names the line and *out is untouched.
bool ParseBench(const char* data, size_t size, Bench* out, std::string* error);

/// A request left by the tool for the library.
struct Command {
    enum Kind { kSwipe, kFailFlash, kUnplug, kPlug, kFailRead, kFailReset, kDelay } kind = kSwipe;
    int reader = 1; // bench number, 1-based
    Swipe swipe;
    int count = 0; // the faults: a count of calls, or milliseconds (kDelay)
};

constexpr size_t kMaxCommandBytes = 4096;

/// The tool's name of a command's action ("swipe", "fail-flash", "delay-ms", ...).
const char* CommandName(Command::Kind kind);
/// True for the actions that carry a count.
inline bool HasCount(Command::Kind kind) {
    return kind == Command::kFailFlash || kind == Command::kFailRead ||
           kind == Command::kFailReset || kind == Command::kDelay;
}
/// Largest count of an action: 1000 calls, or 10000 ms for a delay.
int MaxCount(Command::Kind kind);

std::string WriteCommandText(const Command& cmd);
bool ParseCommandText(const char* data, size_t size, Command* out, std::string* error);

} // namespace readersim
