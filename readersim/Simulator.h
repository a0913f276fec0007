// The simulated bench behind the library's entry points: readers with their flash, the
// library's reader list and working copy, card data, the event and call logs, and faults.
#pragma once

#include "readersim/Bench.h"
#include "readersim/Config.h"
#include "readersim/Track.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace readersim {

/// One reader at run time.
struct ReaderState {
    BenchReader info;
    ReaderConfig flash;
    bool present = true;
    int failFlash = 0; // the next failFlash flashes (WriteCfg) fail
    int failRead = 0;  // the next failRead reads of the flash (ReadCfg) fail
    int failReset = 0; // the next failReset factory resets fail
    int delayMs = 0;   // every call while this reader is active takes this long
    unsigned cardsRead = 0;
    int readyLed = 0; // colour the Ready LED shows now
    unsigned dataMask = 0;
    TrackRead tracks[3];
    std::string serialPending; // text the reader has sent and nobody has read yet
};

class Simulator {
public:
    /// Starts over with a bench; flash images come from stateDir (empty: nothing on disk).
    void Reset(const Bench& bench, const std::string& stateDir);
    /// Starts over with the bench and state folder named by the environment.
    bool ResetFromEnvironment();
    /// Sets up from the environment on first use.
    void EnsureStarted();

    // --- searching and selecting -----------------------------------------------------------
    void SetSearchType(int type) { searchType_ = type; }
    void SetSearchRange(int first, int last);
    /// Replaces the reader list with the readers of a type (serial ones within the ports).
    int Search(int type, int firstPort, int lastPort);
    /// Search by the type and port range set before, as the connect calls do.
    int SearchAsSet() { return Search(searchType_, comFirst_, comLast_); }
    void Disconnect();
    int ListCount() const { return static_cast<int>(list_.size()); }
    bool SelectListEntry(int index);
    /// List index of the reader present with this unit id, -1 when none; selects nothing.
    int FindListEntryByLuid(int luid) const;
    int ActiveListIndex() const { return active_; }
    /// The active reader if it is still there, else null.
    ReaderState* ActiveReader();

    // --- working copy and flash ------------------------------------------------------------
    ReaderConfig& Work() { return work_; }
    bool ReadFlash();
    bool WriteFlash();
    bool ResetFlashToFactory();
    bool SetReadyLed(int colour);
    bool Beep(int count, bool longBeeps);

    // --- card data -------------------------------------------------------------------------
    /// Swipes a card on reader (bench number, 1-based; 0 = the active reader).
    bool SwipeCard(int reader, const Swipe& swipe, std::string* error);
    unsigned DataAvailable();
    void ClearDataAvailable();
    /// Header byte and characters (decoded) or codes (raw) of a track of the active reader.
    const uint8_t* TrackBuffer(int track, bool decoded);
    /// Byte of the decoded buffer of a track (index 0 the header), without touching the buffers.
    int TrackByte(int track, int index);
    int ReadSerial(uint8_t* buffer, int size);

    // --- faults ------------------------------------------------------------------------------
    enum Fault { kFailFlash, kFailRead, kFailReset, kDelayMs };
    /// Sets a fault knob of a reader (counts are capped at 1000, the delay at 10 s).
    bool SetFault(int reader, Fault fault, int value);
    /// Waits as long as the active reader's delay, as a slow reader would make every call.
    void DelayCall();
    bool SetPresent(int reader, bool present);
    /// Applies the commands that the tool left in the state folder.
    void ProcessInbox();

    // --- test access ---------------------------------------------------------------------------
    ReaderState* Reader(int benchNumber); // 1-based; 0 = the active reader
    int ReaderCount() const { return static_cast<int>(readers_.size()); }
    int BenchNumberOfActive();
    /// Persists a reader's flash on disk; false (file error set) when it did not get there.
    bool StoreFlash(int benchNumber);
    /// Gives a reader a new flash and persists it; on failure the reader keeps the old one.
    bool ChangeFlash(ReaderState& r, const ReaderConfig& flash);
    std::string EventLog(bool withTimes) const;
    void ClearEventLog() { events_.clear(); }
    void EnableCallLog(bool on);
    bool CallLogOn() const { return callLogOn_; }
    void NoteCall(const std::string& line);
    const std::string& CallLog() const { return callLog_; }
    unsigned UptimeTicks(const ReaderState& r) const;

    int lastError = 0;
    std::string lastMessage;

private:
    void Event(const ReaderState& r, const std::string& what);
    void Report(const std::string& message); // stderr + lastMessage
    /// Uses up one failure of a fault counter: true (flash error set, event logged) when the
    /// call must fail.
    bool InjectedFailure(ReaderState& r, int ReaderState::*count, const char* event);

    Bench bench_;
    std::vector<ReaderState> readers_;
    std::string stateDir_;
    int searchType_ = 0;
    int comFirst_ = 1;
    int comLast_ = 8;
    std::vector<int> list_; // reader list of the last search: indexes into readers_
    int active_ = -1;       // index into list_
    ReaderConfig work_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    struct EventLine {
        double seconds;
        std::string text;
    };
    std::vector<EventLine> events_;
    bool callLogOn_ = false;
    std::string callLog_;
    uint8_t trackBuf_[2][4][130] = {};
    bool started_ = false;
};

constexpr int kMaxFailCount = 1000;
constexpr int kMaxDelayMs = 10000;

/// Error codes kept for GetLastLibErr.
enum LibError {
    kErrNone = 0,
    kErrNoReader = 1,
    kErrArgument = 2,
    kErrFlash = 3,
    kErrFile = 4,
};

} // namespace readersim
