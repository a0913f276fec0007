// The simulated bench.
#include "readersim/Simulator.h"

#include "readersim/Files.h"
#include "readersim/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace readersim {

namespace {

constexpr size_t kMaxEvents = 2000;
constexpr size_t kMaxCallLog = 4 * 1024 * 1024;
constexpr size_t kMaxSerialPending = 64 * 1024;

const char* const kColourNames[] = {"off", "red", "green", "amber"};

std::string ColourName(int c) {
    return c >= 0 && c <= 3 ? kColourNames[c] : "?";
}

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

} // namespace

void Simulator::Report(const std::string& message) {
    lastMessage = message;
    std::fprintf(stderr, "vantorsim: %s\n", Escaped(message).c_str());
}

void Simulator::Reset(const Bench& bench, const std::string& stateDir) {
    started_ = true;
    lastMessage.clear();
    bench_ = bench;
    stateDir_ = stateDir;
    std::string why;
    if (!stateDir_.empty() && !MakeFolders(stateDir_)) {
        Report("cannot use state folder " + stateDir_ + "; flash will not be kept");
        stateDir_.clear();
    } else if (!stateDir_.empty() && !CheckStateFolder(stateDir_, &why)) {
        Report(why + "; flash will not be kept");
        stateDir_.clear();
    }
    RemoveStaleFiles(stateDir_);
    readers_.clear();
    for (size_t i = 0; i < bench.readers.size(); ++i) {
        ReaderState r;
        r.info = bench.readers[i];
        r.present = !r.info.unplugged;
        r.failFlash = r.info.failFlash;
        r.failRead = r.info.failRead;
        r.failReset = r.info.failReset;
        r.delayMs = r.info.delayMs;
        r.cardsRead = static_cast<unsigned>(r.info.cardsRead);
        r.flash = FactoryDefaults(r.info.luid);
        if (!stateDir_.empty()) {
            const std::string path = FlashFile(stateDir_, static_cast<int>(i) + 1);
            std::string text, why;
            ReaderConfig cfg;
            int type = 0;
            struct stat st;
            if (lstat(path.c_str(), &st) == 0) {
                if (!ReadFileLimited(path, kMaxConfigFileBytes, &text, &why, Links::kRefuse) ||
                    !ParseConfigText(text.data(), text.size(), &cfg, &type, &why))
                    Report(path + ": " + why + "; reader " + std::to_string(i + 1) +
                           " starts from factory defaults");
                else if (type != r.info.type)
                    Report(path + ": made for a reader of another type; reader " +
                           std::to_string(i + 1) + " starts from factory defaults");
                else
                    r.flash = cfg;
            }
        }
        r.readyLed = r.flash.led[0];
        readers_.push_back(r);
    }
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
}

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
    Reset(bench, StateFolderFromEnvironment());
    if (!ok)
        Report(message);
    return ok;
}

void Simulator::EnsureStarted() {
    if (!started_)
        ResetFromEnvironment();
}

void Simulator::SetSearchRange(int first, int last) {
    comFirst_ = first;
    comLast_ = last;
}

int Simulator::Search(int type, int firstPort, int lastPort) {
    ProcessInbox();
    list_.clear();
    active_ = -1;
    for (size_t i = 0; i < readers_.size(); ++i) {
        const ReaderState& r = readers_[i];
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
    if (!list_.empty())
        SelectListEntry(0);
    lastError = list_.empty() ? kErrNoReader : kErrNone;
    return ListCount();
}

void Simulator::Disconnect() {
    list_.clear();
    active_ = -1;
}

int Simulator::FindListEntryByLuid(int luid) const {
    for (int i = 0; i < ListCount(); ++i) {
        const ReaderState& r = readers_[list_[i]];
        if (r.present && r.flash.luid == luid)
            return i;
    }
    return -1;
}

bool Simulator::SelectListEntry(int index) {
    if (index < 0 || index >= ListCount() || !readers_[list_[index]].present) {
        lastError = kErrNoReader;
        return false;
    }
    active_ = index;
    work_ = readers_[list_[index]].flash;
    return true;
}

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

ReaderState* Simulator::Reader(int benchNumber) {
    if (benchNumber == 0)
        return ActiveReader();
    if (benchNumber < 1 || benchNumber > ReaderCount())
        return nullptr;
    return &readers_[benchNumber - 1];
}

int Simulator::BenchNumberOfActive() {
    ReaderState* r = ActiveReader();
    return r ? static_cast<int>(r - readers_.data()) + 1 : 0;
}

bool Simulator::StoreFlash(int benchNumber) {
    ReaderState* r = Reader(benchNumber);
    if (!r)
        return false;
    if (stateDir_.empty())
        return true;
    const int number = static_cast<int>(r - readers_.data()) + 1;
    std::string why;
    if (!WriteFileAtomic(FlashFile(stateDir_, number), WriteConfigText(r->flash, r->info.type),
                         &why)) {
        // The next run would find the old flash: the caller undoes the change and fails.
        Report(why);
        lastError = kErrFile;
        return false;
    }
    return true;
}

bool Simulator::ChangeFlash(ReaderState& r, const ReaderConfig& flash) {
    const ReaderConfig old = r.flash;
    r.flash = flash;
    if (StoreFlash(static_cast<int>(&r - readers_.data()) + 1))
        return true;
    r.flash = old;
    return false;
}

void Simulator::DelayCall() {
    // Only a reader that is there answers slowly; the lookup sets no error.
    if (active_ < 0 || active_ >= ListCount())
        return;
    const ReaderState& r = readers_[list_[active_]];
    if (r.present && r.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
}

bool Simulator::InjectedFailure(ReaderState& r, int ReaderState::*count, const char* event) {
    if (r.*count <= 0)
        return false;
    --(r.*count);
    lastError = kErrFlash;
    Event(r, event);
    return true;
}

bool Simulator::ReadFlash() {
    ProcessInbox();
    ReaderState* r = ActiveReader();
    if (!r)
        return false;
    if (InjectedFailure(*r, &ReaderState::failRead, "flash read failed"))
        return false;
    work_ = r->flash;
    return true;
}

bool Simulator::WriteFlash() {
    ProcessInbox();
    ReaderState* r = ActiveReader();
    if (!r)
        return false;
    if (InjectedFailure(*r, &ReaderState::failFlash, "flash failed"))
        return false;
    if (!ChangeFlash(*r, work_)) {
        Event(*r, "flash failed: not saved");
        return false;
    }
    Event(*r, "flash written");
    return true;
}

bool Simulator::ResetFlashToFactory() {
    ReaderState* r = ActiveReader();
    if (!r)
        return false;
    if (InjectedFailure(*r, &ReaderState::failReset, "factory reset failed"))
        return false;
    if (!ChangeFlash(*r, FactoryDefaults(r->info.luid))) {
        Event(*r, "factory reset failed: not saved");
        return false;
    }
    Event(*r, "factory defaults");
    return true;
}

bool Simulator::SetReadyLed(int colour) {
    ReaderState* r = ActiveReader();
    if (!r)
        return false;
    r->readyLed = colour;
    Event(*r, "led-ready " + ColourName(colour));
    return true;
}

bool Simulator::Beep(int count, bool longBeeps) {
    ReaderState* r = ActiveReader();
    if (!r)
        return false;
    Event(*r, "beep " + std::to_string(count) + (longBeeps ? " long" : " short"));
    return true;
}

bool Simulator::SwipeCard(int reader, const Swipe& swipe, std::string* error) {
    ReaderState* r = Reader(reader);
    if (!r || !r->present) {
        if (error)
            *error = reader == 0 ? "no active reader" : "no such reader connected";
        return false;
    }
    TrackRead reads[3];
    for (int t = 0; t < 3; ++t) {
        if (!swipe.given[t])
            continue;
        if (!ReadTrack(t + 1, swipe.text[t], swipe.damaged[t], swipe.badLrc[t], &reads[t], error))
            return false;
        // The reader only reads the tracks its flash enables.
        if (!((r->flash.trackEnables >> t) & 1))
            reads[t] = TrackRead();
    }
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
    Event(*r, std::string(bad ? "bad read" : "good read") + " tracks=" + tracks +
                  " led=" + ColourName(r->flash.led[state]) + " beeper=" + beeper);
    if (r->info.type == kSerial) {
        r->serialPending += SerialText(r->flash, reads);
        if (r->serialPending.size() > kMaxSerialPending) // nobody reads it: keep the newest
            r->serialPending.erase(0, r->serialPending.size() - kMaxSerialPending);
    }
    return true;
}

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
    ProcessInbox();
    ReaderState* r = ActiveReader();
    return r ? r->dataMask : 0;
}

void Simulator::ClearDataAvailable() {
    if (ReaderState* r = ActiveReader())
        r->dataMask = 0;
}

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

int Simulator::ReadSerial(uint8_t* buffer, int size) {
    ProcessInbox();
    ReaderState* r = ActiveReader();
    if (!r)
        return 0;
    if (!buffer || size <= 0) {
        lastError = kErrArgument;
        return 0;
    }
    const size_t n = std::min(static_cast<size_t>(size), r->serialPending.size());
    std::memcpy(buffer, r->serialPending.data(), n);
    r->serialPending.erase(0, n);
    return static_cast<int>(n);
}

bool Simulator::SetFault(int reader, Fault fault, int value) {
    ReaderState* r = Reader(reader);
    if (!r || value < 0)
        return false;
    int ReaderState::*const knobs[] = {&ReaderState::failFlash, &ReaderState::failRead,
                                       &ReaderState::failReset, &ReaderState::delayMs};
    r->*knobs[fault] = std::min(value, fault == kDelayMs ? kMaxDelayMs : kMaxFailCount);
    return true;
}

bool Simulator::SetPresent(int reader, bool present) {
    ReaderState* r = Reader(reader);
    if (!r)
        return false;
    if (r->present != present)
        Event(*r, present ? "plugged in" : "unplugged");
    r->present = present;
    return true;
}

void Simulator::ProcessInbox() {
    if (stateDir_.empty())
        return;
    std::vector<std::string> problems;
    for (const Command& cmd : TakeCommands(stateDir_, &problems)) {
        std::string why;
        bool ok = true;
        switch (cmd.kind) {
        case Command::kSwipe:
            ok = SwipeCard(cmd.reader, cmd.swipe, &why);
            break;
        case Command::kFailFlash:
            ok = SetFault(cmd.reader, kFailFlash, cmd.count);
            break;
        case Command::kFailRead:
            ok = SetFault(cmd.reader, kFailRead, cmd.count);
            break;
        case Command::kFailReset:
            ok = SetFault(cmd.reader, kFailReset, cmd.count);
            break;
        case Command::kDelay:
            ok = SetFault(cmd.reader, kDelayMs, cmd.count);
            break;
        case Command::kUnplug:
            ok = SetPresent(cmd.reader, false);
            break;
        case Command::kPlug:
            ok = SetPresent(cmd.reader, true);
            break;
        }
        if (!ok)
            problems.push_back("command for reader " + std::to_string(cmd.reader) +
                               " not carried out" + (why.empty() ? "" : ": " + why));
    }
    for (const std::string& p : problems)
        Report(p);
}

unsigned Simulator::UptimeTicks(const ReaderState& r) const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start_)
                        .count();
    // 250 ticks a second; the counter wraps like the reader's 32-bit one.
    return static_cast<unsigned>(static_cast<unsigned long long>(r.info.uptimeSeconds) * 250u +
                                 static_cast<unsigned long long>(ms) / 4u);
}

void Simulator::Event(const ReaderState& r, const std::string& what) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const int number = static_cast<int>(&r - readers_.data()) + 1;
    const std::string text = "reader=" + std::to_string(number) + " " + what;
    if (events_.size() >= kMaxEvents)
        events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back({seconds, text});
    if (!stateDir_.empty())
        AppendLogLine(EventLogFile(stateDir_), WallClock() + " " + text);
}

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

void Simulator::EnableCallLog(bool on) {
    callLogOn_ = on;
    callLog_.clear();
}

void Simulator::NoteCall(const std::string& line) {
    if (callLogOn_ && callLog_.size() < kMaxCallLog)
        callLog_ += line + "\n";
}

} // namespace readersim
