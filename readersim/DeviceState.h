// What a simulated reader holds besides its flash: whether it is plugged in, the fault knobs,
// the last card it read and the serial text nobody has read yet, its counters and its Ready
// LED. Every process that talks to the reader shares it through the state folder
// (reader-N.state), in a checksummed text form of its own.
#pragma once

#include "readersim/Bench.h"
#include "readersim/Track.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace readersim {

/// The reader's own state, apart from its flash.
struct DeviceState {
    bool present = true;
    int failFlash = 0; // the next failFlash flashes (WriteCfg) fail
    int failRead = 0;  // the next failRead reads of the flash (ReadCfg) fail
    int failReset = 0; // the next failReset factory resets fail
    int delayMs = 0;   // every call while this reader is active takes this long
    unsigned cardsRead = 0;
    int readyLed = 0;          // colour the Ready LED shows now
    unsigned dataMask = 0;     // tracks of the last card nobody has cleared yet
    TrackRead tracks[3];       // the last card read (still readable once cleared)
    std::string serialPending; // text the reader has sent and nobody has read yet
    long long startedMs = 0;   // wall-clock time (ms) the reader was set up; its up time runs
                               // from here
    /// Cards swiped with the tool that the reader has not read yet: the library of a program
    /// reads them (with the flash and the kind of reader its bench gives) when it next asks
    /// the reader, oldest first.
    std::vector<Swipe> cardsToRead;
};

/// Cards waiting to be read, at most (the oldest are dropped).
constexpr size_t kMaxCardsToRead = 64;

/// Text the reader keeps waiting for a reader of its serial port, at most.
constexpr size_t kMaxSerialPending = 64 * 1024;
/// Largest reader state file accepted (the waiting serial text and cards are written in
/// hexadecimal).
constexpr size_t kMaxDeviceFileBytes = 2 * kMaxSerialPending + 64 * 1024;

/// A reader as the bench sets it up: its bench settings, and the Ready LED of its flash.
DeviceState InitialDeviceState(const BenchReader& reader, int readyLed, long long nowMs);

/// A checksum of a reader's bench settings. A state file made for other settings (the bench
/// was edited) is not used: the reader starts afresh from the bench.
uint32_t BenchIdentity(const BenchReader& reader);

std::string WriteDeviceText(const DeviceState& state, uint32_t benchIdentity);
/// Parses text written by WriteDeviceText; everything is checked (checksum, every item once,
/// ranges) before anything is returned. On failure *error says why and *out is untouched.
bool ParseDeviceText(const char* data, size_t size, DeviceState* out, uint32_t* benchIdentity,
                     std::string* error);

} // namespace readersim
