// The simulated bench behind the library's entry points: the readers (each one device, shared by
// every process through the state folder: flash, card data, faults, presence) and what belongs to
// this process alone (the reader list of its last search, the active reader, the working copy,
// the last error, the call log).
#pragma once

#include "readersim/Bench.h"
#include "readersim/Config.h"
#include "readersim/DeviceState.h"
#include "readersim/Files.h"
#include "readersim/Track.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace readersim {

/// One reader at run time: its bench settings, and the device itself (flash and state), which
/// with a state folder is the copy last loaded from there.
struct ReaderState : DeviceState {
    BenchReader info;
    ReaderConfig flash;
    std::string flashProblem; // why the flash image on disk was not used (it was damaged)
    bool flashFromFile = false;
    // The versions of the reader's files this process holds; a change on disk is loaded.
    FileStamp flashStamp;
    FileStamp stateStamp;
    uint32_t benchIdentity = 0; // of the bench settings the state was set up from
    bool loaded = false;
};

class Simulator {
public:
    /// How Reset takes the readers of a state folder.
    enum class Start {
        /// Every reader set up anew from the bench (its flash is kept): a test's clean bench.
        kFresh,
        /// As the state folder holds them, as a program that starts finds the readers other
        /// programs have used; a reader whose state was made for other bench settings (the bench
        /// was edited) starts afresh from this bench.
        kAsStored,
        /// As the state folder holds them, whatever bench they were set up from: the tool
        /// changes the readers the programs use and leaves setting them up to the programs.
        kAsStoredAnyBench,
    };
    /// Starts over with a bench. Flash images and the readers' state live in stateDir (empty:
    /// in this process's memory only).
    void Reset(const Bench& bench, const std::string& stateDir, Start start = Start::kFresh);
    /// Starts with the bench and state folder named by the environment, taking the readers as
    /// the state folder holds them.
    bool ResetFromEnvironment();
    /// Sets up from the environment on first use.
    void EnsureStarted();
    const std::string& StateDir() const { return stateDir_; }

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
    int FindListEntryByLuid(int luid);
    int ActiveListIndex() const { return active_; }
    /// The active reader as last seen, if it was there then; else null. For what the program
    /// asks the library rather than the reader (names, types, the working copy).
    ReaderState* ActiveReader();
    /// The active reader brought up to date from the state folder, if it is there; else null
    /// (error 1). For every call that asks the reader itself.
    ReaderState* AskActive();

    // --- working copy and flash ------------------------------------------------------------
    ReaderConfig& Work() { return work_; }
    bool ReadFlash();
    bool WriteFlash();
    bool ResetFlashToFactory();
    bool SetReadyLed(int colour);
    bool Beep(int count, bool longBeeps);

    // --- card data -------------------------------------------------------------------------
    /// Swipes a card on reader (bench number, 1-based; 0 = the active reader): the reader
    /// reads it at once.
    bool SwipeCard(int reader, const Swipe& swipe, std::string* error);
    /// Swipes a card on a reader of the state folder for the programs using it: the reader reads
    /// it (with the flash and reader kind of their bench) when a program next asks it.
    bool QueueCard(int reader, const Swipe& swipe, std::string* error);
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

    // --- test access ---------------------------------------------------------------------------
    /// A reader (bench number, 1-based; 0 = the active reader) brought up to date from the
    /// state folder; null when there is none.
    ReaderState* Reader(int benchNumber);
    int ReaderCount() const { return static_cast<int>(readers_.size()); }
    int BenchNumberOfActive();
    /// Changes a reader's flash through a copy and persists it, all under the state folder's
    /// lock; when change refuses or the flash cannot be saved, the reader keeps the old one.
    bool ChangeFlash(int reader, const std::function<bool(ReaderConfig&)>& change);
    std::string EventLog(bool withTimes) const;
    void ClearEventLog() { events_.clear(); }
    void EnableCallLog(bool on);
    /// Moves this process's clock on by `ms` (the readers' up time, the state's times).
    static void AdvanceClock(int ms);
    bool CallLogOn() const { return callLogOn_; }
    void NoteCall(const std::string& line);
    const std::string& CallLog() const { return callLog_; }
    unsigned UptimeTicks(const ReaderState& r) const;

    int lastError = 0;
    std::string lastMessage;
    /// Tells the program's user (stderr) and keeps it as lastMessage.
    void Report(const std::string& message);

private:
    friend class StateLock;
    void Event(const ReaderState& r, const std::string& what);
    /// Uses up one failure of a fault counter: true (flash error set, event logged) when the
    /// call must fail.
    bool InjectedFailure(ReaderState& r, int DeviceState::*count, const char* event);
    int Number(const ReaderState& r) const { return static_cast<int>(&r - readers_.data()) + 1; }
    // The state folder's side of a reader; each is called with the folder locked.
    void Refresh(ReaderState& r);
    /// The reader reads a card: its tracks, mask, counters and serial text (not stored).
    bool ReadCard(ReaderState& r, const Swipe& swipe, std::string* error);
    void LoadFlash(ReaderState& r, const FileStamp& stamp);
    void LoadState(ReaderState& r, const FileStamp& stamp);
    bool StoreState(ReaderState& r);
    bool StoreFlash(ReaderState& r);
    bool ReplaceFlash(ReaderState& r, const ReaderConfig& flash);
    void LockState();
    void UnlockState();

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
    FolderLock folderLock_;
    int lockDepth_ = 0;
    bool lockReported_ = false;
    bool lockBusy_ = false; // the outermost lock gave up waiting: every call under it fails
    LockWait lockWait_;
    std::string keepProblem_; // why a state folder that was asked for is not used
    Start startMode_ = Start::kFresh;
};

/// The tracks a reader with this flash reads from a card (only those its flash enables);
/// false, with *error, when a track's text cannot be on a card.
bool ReadSwipe(const ReaderConfig& flash, const Swipe& swipe, TrackRead reads[3],
               std::string* error);

constexpr int kMaxFailCount = 1000;
constexpr int kMaxDelayMs = 10000;

/// Error codes kept for GetLastLibErr.
enum LibError {
    kErrNone = 0,
    kErrNoReader = 1,
    kErrArgument = 2,
    kErrFlash = 3,
    kErrFile = 4,
    kErrBusy = 9, // another process held the state folder's lock too long
};

} // namespace readersim
