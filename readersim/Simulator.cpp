// The simulated bench.
#include "readersim/Simulator.h"

#include "readersim/Files.h"
#include "readersim/Text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace readersim {

namespace {

// When events_ reaches this count, Event drops the oldest half before adding, so 2000 lines shrink
// to 1000 and the new one makes 1001; memory never holds more than 2000.
constexpr size_t kMaxEvents = 2000;
// NoteCall only appends while callLog_ is below 4 MiB, so the log can pass the limit by at most
// one line and then stops growing.
constexpr size_t kMaxCallLog = 4 * 1024 * 1024;

// Indexed by the colour code 0 to 3; ColourName gives "?" for any other value rather than reading
// past the table.
const char* const kColourNames[] = {"off", "red", "green", "amber"};

std::string ColourName(int c) {
    return c >= 0 && c <= 3 ? kColourNames[c] : "?";
}

// Local wall-clock time with milliseconds, used only for the lines of the event log file; the
// in-memory log uses seconds since Reset instead.
std::string WallClock() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    tm local;
    localtime_r(&tv.tv_sec, &local);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(tv.tv_usec / 1000));
    return buf;
}

/// Time a test has moved this process's clock on (VantorSimAdvanceClock), so that it need not
/// wait for the reader's clock in real time.
std::atomic<long long> gClockAdvancedMs{0};

// Wall-clock milliseconds plus what AdvanceClock added, so a startedMs stored in a reader's state
// can be compared with the clock of the process that reads it back.
long long NowMs() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<long long>(tv.tv_sec) * 1000 + tv.tv_usec / 1000 + gClockAdvancedMs.load();
}

} // namespace

// Holds the state folder's lock for the calls that ask or change a reader; nested uses take it
// once. Without a state folder there is nothing to lock.
class StateLock {
public:
    // Nesting is counted by the Simulator, so only the outermost StateLock takes or releases the
    // flock.
    explicit StateLock(Simulator& sim) : sim_(sim) { sim_.LockState(); }
    ~StateLock() { sim_.UnlockState(); }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;
    /// False when another process held the lock too long: the call fails (error 9).
    bool ok() const { return !sim_.lockBusy_; }

private:
    Simulator& sim_;
};

// Only the step from depth 0 to 1 takes the flock; with no state folder the depth is not counted
// at all, which UnlockState mirrors. After kBusy, lockBusy_ makes every StateLock of this nesting
// report failure; after kUnusable the call goes on unlocked, and that is reported once per Reset.
void Simulator::LockState() {
    if (stateDir_.empty() || lockDepth_++ > 0)
        return;
    std::string why;
    switch (folderLock_.Lock(
        stateDir_, lockWait_, [this](const std::string& m) { Report(m); }, &why)) {
    case FolderLock::kLocked:
        break;
    case FolderLock::kBusy:
        // A process stopped inside a call holds every reader: this call fails and says who.
        lockBusy_ = true;
        lastError = kErrBusy;
        Report(why);
        break;
    case FolderLock::kUnusable:
        if (!lockReported_) {
            // The readers still work; only another process may then see them half changed.
            lockReported_ = true;
            Report(why + "; the readers are used without the lock");
        }
        break;
    }
}

// Only the outermost release unlocks, and not after kBusy, when the lock was never taken; clearing
// lockBusy_ lets the next outer call try again.
void Simulator::UnlockState() {
    if (stateDir_.empty() || --lockDepth_ > 0)
        return;
    if (!lockBusy_)
        folderLock_.Unlock();
    lockBusy_ = false;
}

// Keeps the text for the caller to fetch and prints it escaped to stderr.
void Simulator::Report(const std::string& message) {
    lastMessage = message;
    std::fprintf(stderr, "vantorsim: %s\n", Escaped(message).c_str());
}

// Zeroing lockDepth_ would strand a held flock, so it is released first. With kFresh and a state
// folder, each reader's flash is read from its file but its device state is rebuilt and written,
// so faults, queued cards and LEDs start over; with the other modes nothing is read until a reader
// is first asked.
void Simulator::Reset(const Bench& bench, const std::string& stateDir, Start start) {
    started_ = true;
    lastMessage.clear();
    bench_ = bench;
    if (lockDepth_ > 0 && !stateDir_.empty())
        folderLock_.Unlock();
    lockDepth_ = 0;
    lockReported_ = false;
    lockBusy_ = false;
    lockWait_ = LockWaitFromEnvironment();
    keepProblem_.clear();
    startMode_ = start;
    stateDir_ = stateDir;
    std::string why;
    // A state folder that cannot be used leaves the readers in this process's memory; a flash
    // then fails, as the reader would not keep it.
    if (!stateDir_.empty() && !MakeFolders(stateDir_))
        keepProblem_ = "cannot use state folder " + stateDir_ + ": " + std::strerror(errno);
    else if (!stateDir_.empty() && !CheckStateFolder(stateDir_, &why))
        keepProblem_ = why;
    // Clearing stateDir_ keeps the readers in memory; keepProblem_ stays set so that StoreFlash
    // fails rather than pretend a flash was kept.
    if (!keepProblem_.empty()) {
        Report(keepProblem_ + "; flashes fail");
        stateDir_.clear();
    }
    RemoveStaleFiles(stateDir_);
    readers_.clear();
    for (const BenchReader& info : bench.readers) {
        ReaderState r;
        r.info = info;
        r.flash = FactoryDefaults(info.luid);
        static_cast<DeviceState&>(r) = InitialDeviceState(info, r.flash.led[0], NowMs());
        r.benchIdentity = BenchIdentity(info);
        readers_.push_back(r);
    }
    // Default serial search range is ports 1 to 8.
    searchType_ = 0;
    comFirst_ = 1;
    comLast_ = 8;
    list_.clear();
    active_ = -1;
    work_ = ReaderConfig();
    start_ = std::chrono::steady_clock::now();
    events_.clear();
    callLogOn_ = false;
    callLog_.clear();
    std::memset(trackBuf_, 0, sizeof trackBuf_);
    lastError = kErrNone;
    // readers_ have loaded false here, so the first Refresh of each reader reads both of its
    // files.
    if (stateDir_.empty() || start != Start::kFresh)
        return; // the readers are loaded from the state folder when first asked
    StateLock lock(*this);
    // With kErrBusy set, the readers stay unloaded and Refresh loads them on first use.
    if (!lock.ok())
        return; // loaded when first asked, as above
    for (ReaderState& r : readers_) {
        const int n = Number(r);
        LoadFlash(r, StampOf(FlashFile(stateDir_, n)));
        static_cast<DeviceState&>(r) = InitialDeviceState(r.info, r.flash.led[0], NowMs());
        r.benchIdentity = BenchIdentity(r.info);
        r.stateStamp = StampOf(DeviceFile(stateDir_, n));
        r.loaded = true;
        StoreState(r);
    }
}

// A damaged bench still resets, with an empty bench, and returns false. Reset reports its own
// problems first, then the missing folder, then the bench problem, so lastMessage ends as the
// bench problem when there is one.
bool Simulator::ResetFromEnvironment() {
    Bench bench;
    std::string why;
    bool ok = LoadBenchFromEnvironment(&bench, &why);
    std::string message;
    if (!ok) {
        // A damaged bench gives no readers at all rather than a guess at what was meant.
        message = why + "; no readers on the bench";
        bench = Bench();
    }
    const std::string stateDir = StateFolderFromEnvironment();
    Reset(bench, stateDir, Start::kAsStored);
    if (stateDir.empty())
        Report("no state folder (VANTORSIM_STATE, XDG_STATE_HOME and HOME are unset); the "
               "readers' flash is kept in memory only, and other programs do not see it");
    if (!ok)
        Report(message);
    return ok;
}

// The first call that needs the simulator starts it from the environment; an explicit Reset
// beforehand skips this.
void Simulator::EnsureStarted() {
    if (!started_)
        ResetFromEnvironment();
}

// --- the readers in the state folder ------------------------------------------------------------

void Simulator::Refresh(ReaderState& r) {
    // Every write renames a new file into place, so a changed stamp means another process wrote
    // it; an unchanged stamp skips the read.
    if (stateDir_.empty())
        return;
    const int n = Number(r);
    const FileStamp flash = StampOf(FlashFile(stateDir_, n));
    if (!r.loaded || flash != r.flashStamp)
        LoadFlash(r, flash);
    const FileStamp state = StampOf(DeviceFile(stateDir_, n));
    if (!r.loaded || state != r.stateStamp)
        LoadState(r, state);
    r.loaded = true;
    // Cards the tool swiped are read by a program's library, with the reader its bench gives.
    if (r.cardsToRead.empty() || startMode_ == Start::kAsStoredAnyBench)
        return;
    // The queue is taken out before reading and the emptied state is stored, so each queued card
    // is read by exactly one process; with kAsStoredAnyBench the cards stay queued for a program's
    // library.
    const std::vector<Swipe> cards = std::move(r.cardsToRead);
    r.cardsToRead.clear();
    for (const Swipe& card : cards) {
        std::string why;
        if (!ReadCard(r, card, &why))
            Report("reader " + std::to_string(n) + " could not read a card: " + why);
    }
    StoreState(r);
}

// Starting from factory defaults means any failure below leaves the reader on factory defaults,
// with flashProblem saying why; a missing file is not a problem.
void Simulator::LoadFlash(ReaderState& r, const FileStamp& stamp) {
    const int n = Number(r);
    r.flashStamp = stamp;
    r.flash = FactoryDefaults(r.info.luid);
    r.flashProblem.clear();
    r.flashFromFile = false;
    if (!stamp.exists)
        return; // a reader nobody has flashed yet
    const std::string path = FlashFile(stateDir_, n);
    std::string text, why;
    ReaderConfig cfg;
    int type = 0;
    if (!ReadFileLimited(path, kMaxConfigFileBytes, &text, &why, Links::kRefuse) ||
        !ParseConfigText(text.data(), text.size(), &cfg, &type, &why))
        r.flashProblem = why;
    else if (type != r.info.type && startMode_ != Start::kAsStoredAnyBench)
        r.flashProblem = "made for a reader of another type"; // the tool takes what is there
    // Both a file that cannot be read or parsed and a file for another reader type end here,
    // reported with the path.
    if (!r.flashProblem.empty()) {
        Report(path + ": " + r.flashProblem + "; reader " + std::to_string(n) +
               " uses factory defaults");
        return;
    }
    r.flash = cfg;
    r.flashFromFile = true;
}

// When the file is missing, damaged or made for other bench settings, a fresh state is built and
// written back, which also updates stateStamp so the same file is not reported again on the next
// Refresh.
void Simulator::LoadState(ReaderState& r, const FileStamp& stamp) {
    const int n = Number(r);
    const std::string path = DeviceFile(stateDir_, n);
    r.stateStamp = stamp;
    if (stamp.exists) {
        std::string text, why;
        DeviceState state;
        uint32_t identity = 0;
        if (!ReadFileLimited(path, kMaxDeviceFileBytes, &text, &why, Links::kRefuse) ||
            !ParseDeviceText(text.data(), text.size(), &state, &identity, &why)) {
            Report(path + ": " + why + "; reader " + std::to_string(n) +
                   " starts afresh from the bench");
        } else if (identity == BenchIdentity(r.info) || startMode_ == Start::kAsStoredAnyBench) {
            static_cast<DeviceState&>(r) = state;
            r.benchIdentity = identity;
            return;
        } else {
            // The bench line was edited, or another program runs with another bench.
            Report(path + ": made for other bench settings; reader " + std::to_string(n) +
                   " starts afresh from the bench (programs sharing a state folder need the "
                   "same VANTORSIM_BENCH)");
        }
    }
    static_cast<DeviceState&>(r) = InitialDeviceState(r.info, r.flash.led[0], NowMs());
    r.benchIdentity = BenchIdentity(r.info);
    StoreState(r);
}

// Written volatile (not synced). Taking the stamp of its own write keeps the next Refresh from
// reading back what this process just stored.
bool Simulator::StoreState(ReaderState& r) {
    if (stateDir_.empty())
        return true;
    const std::string path = DeviceFile(stateDir_, Number(r));
    std::string why;
    if (!WriteFileAtomic(path, WriteDeviceText(r, r.benchIdentity), &why,
                         FileKind::kPrivateVolatile)) {
        // Other processes keep seeing the old state; this one goes on with the new.
        Report(why);
        return false;
    }
    r.stateStamp = StampOf(path);
    return true;
}

// Three cases: an unusable state folder fails with kErrFile; no state folder at all keeps the
// flash in memory and succeeds; otherwise the file is written and synced as a private file.
bool Simulator::StoreFlash(ReaderState& r) {
    if (stateDir_.empty() && !keepProblem_.empty()) {
        // What the next program would find is the old flash: not a flash at all.
        Report("reader " + std::to_string(Number(r)) + ": flash not kept: " + keepProblem_);
        lastError = kErrFile;
        return false;
    }
    if (stateDir_.empty())
        return true;
    const std::string path = FlashFile(stateDir_, Number(r));
    std::string why;
    if (!WriteFileAtomic(path, WriteConfigText(r.flash, r.info.type), &why)) {
        // The next run would find the old flash: the caller undoes the change and fails.
        Report(why);
        lastError = kErrFile;
        return false;
    }
    r.flashStamp = StampOf(path);
    r.flashProblem.clear();
    r.flashFromFile = true;
    return true;
}

// On failure the previous flash is put back, so memory keeps matching what other processes find on
// disk.
bool Simulator::ReplaceFlash(ReaderState& r, const ReaderConfig& flash) {
    const ReaderConfig old = r.flash;
    r.flash = flash;
    if (StoreFlash(r))
        return true;
    r.flash = old;
    return false;
}

// The change works on a copy under one lock, so no other process's flash write can fall between
// the read and the write; a false from change leaves the flash untouched. Reader 0 is the active
// reader.
bool Simulator::ChangeFlash(int reader, const std::function<bool(ReaderConfig&)>& change) {
    StateLock lock(*this);
    ReaderState* r = Reader(reader);
    if (!r)
        return false;
    ReaderConfig cfg = r->flash;
    return change(cfg) && ReplaceFlash(*r, cfg);
}

// --- searching and selecting -------------------------------------------------------------------

void Simulator::SetSearchRange(int first, int last) {
    comFirst_ = first;
    comLast_ = last;
}

// list_ holds indices into readers_ in bench order, and is cleared even when the lock is busy.
// Example: type kSerial, ports 1 to 4, a serial reader on port 5 and a USB reader: neither is
// found, unless searchAllTypes, which finds the USB one. Unplugged readers are skipped.
int Simulator::Search(int type, int firstPort, int lastPort) {
    StateLock lock(*this);
    list_.clear();
    active_ = -1;
    if (!lock.ok())
        return 0; // error 9, said why
    for (size_t i = 0; i < readers_.size(); ++i) {
        ReaderState& r = readers_[i];
        Refresh(r);
        if (!r.present)
            continue;
        const bool serialInRange =
            r.info.type == kSerial && r.info.port >= firstPort && r.info.port <= lastPort;
        bool found;
        if (bench_.searchAllTypes)
            found = r.info.type == kUsb || serialInRange;
        else if (type == kSerial)
            found = serialInRange;
        else
            found = r.info.type == kUsb;
        if (found)
            list_.push_back(static_cast<int>(i));
    }
    // The nested StateLock only counts depth; selecting also copies that reader's flash into
    // work_.
    if (!list_.empty())
        SelectListEntry(0);
    lastError = list_.empty() ? kErrNoReader : kErrNone;
    return ListCount();
}

// Touches only this process's list; nothing in the state folder changes.
void Simulator::Disconnect() {
    list_.clear();
    active_ = -1;
}

// Matches the luid in the flash, which a flash may change, and returns a list index, not a bench
// number.
int Simulator::FindListEntryByLuid(int luid) {
    StateLock lock(*this);
    if (!lock.ok())
        return -1;
    for (int i = 0; i < ListCount(); ++i) {
        ReaderState& r = readers_[list_[i]];
        Refresh(r);
        if (r.present && r.flash.luid == luid)
            return i;
    }
    return -1;
}

// work_ becomes a copy of the flash; edits to it reach the reader only through WriteFlash.
bool Simulator::SelectListEntry(int index) {
    StateLock lock(*this);
    if (!lock.ok())
        return false; // error 9, said why
    if (index < 0 || index >= ListCount()) {
        lastError = kErrNoReader;
        return false;
    }
    ReaderState& r = readers_[list_[index]];
    Refresh(r);
    if (!r.present) {
        lastError = kErrNoReader;
        return false;
    }
    active_ = index;
    work_ = r.flash;
    return true;
}

// No refresh and no lock: it returns what the last Refresh or this process's own changes left.
ReaderState* Simulator::ActiveReader() {
    if (active_ < 0 || active_ >= ListCount()) {
        lastError = kErrNoReader;
        return nullptr;
    }
    ReaderState& r = readers_[list_[active_]];
    if (!r.present) {
        lastError = kErrNoReader;
        return nullptr;
    }
    return &r;
}

// Refreshes the active reader under the lock first; a busy lock gives nullptr with kErrBusy
// already set.
ReaderState* Simulator::AskActive() {
    if (active_ >= 0 && active_ < ListCount()) {
        StateLock lock(*this);
        if (!lock.ok())
            return nullptr; // error 9, said why
        Refresh(readers_[list_[active_]]);
    }
    return ActiveReader();
}

// Bench numbers are 1-based; out-of-range numbers give nullptr without setting lastError.
ReaderState* Simulator::Reader(int benchNumber) {
    if (benchNumber == 0)
        return AskActive();
    if (benchNumber < 1 || benchNumber > ReaderCount())
        return nullptr;
    StateLock lock(*this);
    if (!lock.ok())
        return nullptr;
    Refresh(readers_[benchNumber - 1]);
    return &readers_[benchNumber - 1];
}

int Simulator::BenchNumberOfActive() {
    ReaderState* r = ActiveReader();
    return r ? Number(*r) : 0;
}

// --- the reader's own actions ------------------------------------------------------------------

void Simulator::DelayCall() {
    // Only a reader that is there answers slowly; the lookup sets no error.
    if (active_ < 0 || active_ >= ListCount())
        return;
    // Reads the cached delayMs and sleeps without holding the lock, so other processes are not
    // held up by the delay.
    const ReaderState& r = readers_[list_[active_]];
    if (r.present && r.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
}

// The pointer to member picks which counter to use. Each failure uses up one count and stores it,
// so failFlash 2 makes the next two flashes fail in whichever processes try them, and the third
// succeeds.
bool Simulator::InjectedFailure(ReaderState& r, int DeviceState::*count, const char* event) {
    if (r.*count <= 0)
        return false;
    --(r.*count);
    StoreState(r);
    lastError = kErrFlash;
    Event(r, event);
    return true;
}

// Discards any unsaved edits in work_.
bool Simulator::ReadFlash() {
    StateLock lock(*this);
    ReaderState* r = AskActive();
    if (!r)
        return false;
    if (InjectedFailure(*r, &DeviceState::failRead, "flash read failed"))
        return false;
    work_ = r->flash;
    return true;
}

// An injected failure and a failed save log different events, but both return false.
bool Simulator::WriteFlash() {
    StateLock lock(*this);
    ReaderState* r = AskActive();
    if (!r)
        return false;
    if (InjectedFailure(*r, &DeviceState::failFlash, "flash failed"))
        return false;
    if (!ReplaceFlash(*r, work_)) {
        Event(*r, "flash failed: not saved");
        return false;
    }
    Event(*r, "flash written");
    return true;
}

// The factory defaults keep the reader's bench luid.
bool Simulator::ResetFlashToFactory() {
    StateLock lock(*this);
    ReaderState* r = AskActive();
    if (!r)
        return false;
    if (InjectedFailure(*r, &DeviceState::failReset, "factory reset failed"))
        return false;
    if (!ReplaceFlash(*r, FactoryDefaults(r->info.luid))) {
        Event(*r, "factory reset failed: not saved");
        return false;
    }
    Event(*r, "factory defaults");
    return true;
}

// The state file is written only on a change, but the event is logged every time; a colour outside
// 0 to 3 is logged as "?".
bool Simulator::SetReadyLed(int colour) {
    StateLock lock(*this);
    ReaderState* r = AskActive();
    if (!r)
        return false;
    if (r->readyLed != colour) {
        r->readyLed = colour;
        StoreState(*r);
    }
    Event(*r, "led-ready " + ColourName(colour));
    return true;
}

// Changes no state, so no lock is held beyond the one AskActive takes for its refresh.
bool Simulator::Beep(int count, bool longBeeps) {
    ReaderState* r = AskActive();
    if (!r)
        return false;
    Event(*r, "beep " + std::to_string(count) + (longBeeps ? " long" : " short"));
    return true;
}

// Reads the card now in this process, unlike QueueCard, which leaves it to whichever program
// refreshes the reader next.
bool Simulator::SwipeCard(int reader, const Swipe& swipe, std::string* error) {
    StateLock lock(*this);
    ReaderState* r = Reader(reader);
    if (!r || !r->present) {
        if (error)
            *error = reader == 0 ? "no active reader" : "no such reader connected";
        return false;
    }
    if (!ReadCard(*r, swipe, error))
        return false;
    StoreState(*r);
    return true;
}

// Beyond kMaxCardsToRead the oldest queued card is dropped. The result is StoreState's, since only
// the file carries the queue to other processes.
bool Simulator::QueueCard(int reader, const Swipe& swipe, std::string* error) {
    StateLock lock(*this);
    ReaderState* r = Reader(reader);
    if (!r || !r->present) {
        if (error)
            *error = !r ? "no such reader" : "it is unplugged; the card was not read";
        return false;
    }
    r->cardsToRead.push_back(swipe);
    if (r->cardsToRead.size() > kMaxCardsToRead) // nobody reads them: keep the newest
        r->cardsToRead.erase(r->cardsToRead.begin());
    return StoreState(*r);
}

// Each given track is decoded first, so a malformed track fails the whole swipe even when
// disabled; disabled tracks are then blanked. Bit t of trackEnables enables track t+1: 0b101 keeps
// tracks 1 and 3.
bool ReadSwipe(const ReaderConfig& flash, const Swipe& swipe, TrackRead reads[3],
               std::string* error) {
    for (int t = 0; t < 3; ++t) {
        reads[t] = TrackRead();
        if (!swipe.given[t])
            continue;
        if (!ReadTrack(t + 1, swipe.text[t], swipe.damaged[t], swipe.badLrc[t], &reads[t], error))
            return false;
        // The reader only reads the tracks its flash enables.
        if (!((flash.trackEnables >> t) & 1))
            reads[t] = TrackRead();
    }
    return true;
}

// Every track is overwritten, even when none is present, so a swipe with no enabled track clears
// old track data but leaves dataMask and cardsRead as they were. Any present track with an error
// makes the read bad, choosing LED index 3 and beepBad instead of 2 and beepGood.
bool Simulator::ReadCard(ReaderState& reader, const Swipe& swipe, std::string* error) {
    ReaderState* const r = &reader;
    TrackRead reads[3];
    if (!ReadSwipe(r->flash, swipe, reads, error))
        return false;
    unsigned mask = 0;
    bool bad = false;
    std::string tracks;
    for (int t = 0; t < 3; ++t) {
        r->tracks[t] = reads[t];
        if (reads[t].present) {
            mask |= 1u << t;
            bad = bad || reads[t].error;
            tracks += (tracks.empty() ? "" : ",") + std::to_string(t + 1);
        }
    }
    if (mask == 0) {
        Event(*r, "card swiped, no enabled track on it");
        return true;
    }
    r->dataMask = mask;
    ++r->cardsRead;
    const int state = bad ? 3 : 2;
    char beeper[16];
    std::snprintf(beeper, sizeof beeper, "0x%02X", bad ? r->flash.beepBad : r->flash.beepGood);
    if (r->info.type == kSerial) {
        r->serialPending += SerialText(r->flash, reads);
        // Only the newest kMaxSerialPending bytes are kept.
        if (r->serialPending.size() > kMaxSerialPending) // nobody reads it: keep the newest
            r->serialPending.erase(0, r->serialPending.size() - kMaxSerialPending);
    }
    Event(*r, std::string(bad ? "bad read" : "good read") + " tracks=" + tracks +
                  " led=" + ColourName(r->flash.led[state]) + " beeper=" + beeper);
    return true;
}

// Index 0 gives the decoded length, capped at 127, with bit 7 set on error; index k gives the kth
// decoded byte, or 0 beyond the end. Example: "ABC" with an error gives 131 at index 0, 'B' at 2
// and 0 at 4.
int Simulator::TrackByte(int track, int index) {
    ReaderState* r = ActiveReader();
    if (!r)
        return 0;
    if (track < 1 || track > 3 || index < 0) {
        lastError = kErrArgument;
        return 0;
    }
    const TrackRead& t = r->tracks[track - 1];
    const size_t n = std::min<size_t>(t.decoded.size(), 127);
    if (index == 0)
        return static_cast<int>(n | (t.error ? 0x80 : 0));
    return static_cast<size_t>(index) <= n ? static_cast<unsigned char>(t.decoded[index - 1]) : 0;
}

unsigned Simulator::DataAvailable() {
    ReaderState* r = AskActive();
    return r ? r->dataMask : 0;
}

// Stores only when there was something to clear.
void Simulator::ClearDataAvailable() {
    StateLock lock(*this);
    ReaderState* r = AskActive();
    if (r && r->dataMask != 0) {
        r->dataMask = 0;
        StoreState(*r);
    }
}

// Byte 0 holds the decoded length with the error bit, even for raw codes, which are copied only as
// far as both the decoded length and the raw data reach.
const uint8_t* Simulator::TrackBuffer(int track, bool decoded) {
    static const uint8_t kEmpty[2] = {0, 0};
    ReaderState* r = ActiveReader();
    if (!r)
        return kEmpty;
    if (track < 1 || track > 3) {
        lastError = kErrArgument;
        return kEmpty;
    }
    // One buffer per track and kind: a pointer stays valid until the same track and kind are
    // asked for again.
    uint8_t* buf = trackBuf_[decoded ? 1 : 0][track];
    std::memset(buf, 0, sizeof trackBuf_[0][0]);
    const TrackRead& t = r->tracks[track - 1];
    const size_t n = std::min<size_t>(t.decoded.size(), 127);
    buf[0] = static_cast<uint8_t>(n | (t.error ? 0x80 : 0));
    // A blank or missing track has no codes at all (and no buffer to copy from).
    if (decoded && n > 0)
        std::memcpy(buf + 1, t.decoded.data(), n);
    else if (!decoded && std::min(n, t.raw.size()) > 0)
        std::memcpy(buf + 1, t.raw.data(), std::min(n, t.raw.size()));
    return buf;
}

// Bytes handed out are removed from the pending text and stored, so each byte goes to one reader
// of it.
int Simulator::ReadSerial(uint8_t* buffer, int size) {
    StateLock lock(*this);
    ReaderState* r = AskActive();
    if (!r)
        return 0;
    if (!buffer || size <= 0) {
        lastError = kErrArgument;
        return 0;
    }
    const size_t n = std::min(static_cast<size_t>(size), r->serialPending.size());
    std::memcpy(buffer, r->serialPending.data(), n);
    r->serialPending.erase(0, n);
    if (n > 0)
        StoreState(*r); // read once, by whichever program reads it first
    return static_cast<int>(n);
}

// value is capped at kMaxDelayMs for the delay and kMaxFailCount for the counts; a negative value
// is refused.
bool Simulator::SetFault(int reader, Fault fault, int value) {
    StateLock lock(*this);
    ReaderState* r = Reader(reader);
    if (!r || value < 0)
        return false;
    int DeviceState::*const knobs[] = {&DeviceState::failFlash, &DeviceState::failRead,
                                       &DeviceState::failReset, &DeviceState::delayMs};
    int& knob = r->*knobs[fault];
    const int old = knob;
    knob = std::min(value, fault == kDelayMs ? kMaxDelayMs : kMaxFailCount);
    // A knob the other programs would not see is not set at all.
    if (!StoreState(*r)) {
        knob = old;
        return false;
    }
    return true;
}

bool Simulator::SetPresent(int reader, bool present) {
    StateLock lock(*this);
    ReaderState* r = Reader(reader);
    if (!r)
        return false;
    if (r->present != present) {
        r->present = present;
        // The old value is restored, so no process sees a plug state that was never stored.
        if (!StoreState(*r)) {
            r->present = !present;
            return false;
        }
        Event(*r, present ? "plugged in" : "unplugged");
    }
    return true;
}

// Moves this process's clock forward only; other processes keep their own advance.
void Simulator::AdvanceClock(int ms) {
    if (ms > 0)
        gClockAdvancedMs += ms;
}

// Example: uptimeSeconds 10 and 1000 ms since startedMs give 2500 + 250 = 2750 ticks. A startedMs
// in the future counts as 0 ms.
unsigned Simulator::UptimeTicks(const ReaderState& r) const {
    // The reader's clock runs from when it was set up, whichever process asks.
    const long long ms = std::max(0LL, NowMs() - r.startedMs);
    // 250 ticks a second; the counter wraps like the reader's 32-bit one.
    return static_cast<unsigned>(static_cast<unsigned long long>(r.info.uptimeSeconds) * 250u +
                                 static_cast<unsigned long long>(ms) / 4u);
}

// The in-memory line is timed from Reset on the steady clock; the file line, written only with a
// state folder, gets the wall-clock time.
void Simulator::Event(const ReaderState& r, const std::string& what) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::string text = "reader=" + std::to_string(Number(r)) + " " + what;
    if (events_.size() >= kMaxEvents)
        events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back({seconds, text});
    if (!stateDir_.empty())
        AppendLogLine(EventLogFile(stateDir_), WallClock() + " " + text);
}

// With withTimes, each line is prefixed by seconds since Reset, to the millisecond.
std::string Simulator::EventLog(bool withTimes) const {
    std::string out;
    char stamp[32];
    for (const EventLine& e : events_) {
        if (withTimes) {
            std::snprintf(stamp, sizeof stamp, "%.3f ", e.seconds);
            out += stamp;
        }
        out += e.text + "\n";
    }
    return out;
}

// Switching the log either way discards what was collected.
void Simulator::EnableCallLog(bool on) {
    callLogOn_ = on;
    callLog_.clear();
}

void Simulator::NoteCall(const std::string& line) {
    if (callLogOn_ && callLog_.size() < kMaxCallLog)
        callLog_ += line + "\n";
}

} // namespace readersim
