// Bench file and tool command parsing.
#include "readersim/Bench.h"

#include "readersim/Text.h"

#include <algorithm>
#include <iterator>

namespace readersim {

namespace {

bool Fail(std::string* error, int line, const std::string& what) {
    if (error)
        *error = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
    return false;
}

// An empty string passes here, so callers that need text must check for that themselves. Signed
// chars at 0x80 and above are negative and fail the lower bound, so only printable ASCII gets
// through.
bool PrintableText(const std::string& s, size_t maxLen) {
    if (s.size() > maxLen)
        return false;
    for (char c : s)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// Only the exact words "yes", "no", "1" and "0" are accepted, in lower case. On any other text,
// *out keeps its old value.
bool ParseYesNo(const std::string& s, bool* out) {
    if (s == "yes" || s == "1") {
        *out = true;
        return true;
    }
    if (s == "no" || s == "0") {
        *out = false;
        return true;
    }
    return false;
}

// This is the largest 32-bit signed int, used as the upper bound for the card count and the four
// counters.
constexpr int kMaxCount = 0x7FFFFFFF;

} // namespace

// The luids 1 and 2 match what ParseBench gives by position when no luid= is set. The serial
// uptime works out to 26 * 3600 + 61 = 93661 seconds.
Bench DefaultBench() {
    Bench b;
    BenchReader usb;
    usb.type = kUsb;
    usb.luid = 1;
    usb.model = "ZR-110 USB keyboard reader";
    usb.name = "USB1";
    usb.uptimeSeconds = 5 * 3600;
    usb.cardsRead = 118;
    // Counters 1 and 3 keep their default of 0.
    usb.counters[0] = 3;
    usb.counters[2] = 1;
    b.readers.push_back(usb);
    BenchReader serial;
    serial.type = kSerial;
    serial.port = 3;
    serial.luid = 2;
    serial.model = "ZR-120 RS-232 reader";
    serial.name = "COM3";
    serial.uptimeSeconds = 26 * 3600 + 61;
    serial.cardsRead = 7;
    b.readers.push_back(serial);
    return b;
}

// The parser fills a local Bench and copies it to *out only at the end, so *out is written only on
// success. A null pointer is read as empty input, which gives an empty bench and succeeds.
bool ParseBench(const char* data, size_t size, Bench* out, std::string* error) {
    // The size limit is tested before anything is read, even when data is null.
    if (size > kMaxBenchBytes)
        return Fail(error, 0, "bench file too large");
    std::string text(data ? data : "", data ? size : 0);
    // A NUL byte is refused outright, since it cannot appear in a text bench file.
    for (char c : text)
        if (c == '\0')
            return Fail(error, 0, "not a text file");
    Bench bench;
    std::vector<std::string> lines = SplitLines(text);
    for (size_t ln = 0; ln < lines.size(); ++ln) {
        const int lineNo = static_cast<int>(ln) + 1;
        std::vector<std::string> w;
        if (!SplitQuotedWords(lines[ln], &w))
            return Fail(error, lineNo, "quote not closed");
        // A line whose first word starts with '#' is a comment. A '#' later in the line is not
        // treated as one.
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w[0] == "search-all-types") {
            // Nothing stops this line from repeating, so a later one overrides an earlier one.
            if (w.size() != 2 || !ParseYesNo(w[1], &bench.searchAllTypes))
                return Fail(error, lineNo, "expected: search-all-types yes|no");
            continue;
        }
        if (w[0] != "reader")
            return Fail(error, lineNo, "unknown line \"" + Escaped(w[0]) + "\" (expected reader)");
        if (w.size() < 2 || (w[1] != "usb" && w[1] != "serial"))
            return Fail(error, lineNo, "expected: reader usb|serial [NAME=VALUE ...]");
        // The limit is checked before the settings are read, so the 17th reader line fails
        // whatever it holds.
        if (static_cast<int>(bench.readers.size()) >= kMaxReaders)
            return Fail(error, lineNo, "more than " + std::to_string(kMaxReaders) + " readers");
        BenchReader r;
        r.type = w[1] == "usb" ? kUsb : kSerial;
        // The default luid is the reader's 1-based position; for example, the third reader line
        // gets luid 3 unless it sets luid=.
        r.luid = static_cast<int>(bench.readers.size()) + 1;
        bool hasName = false;
        // Settings start at the third word. Each is split at its first '=', so a value may itself
        // contain '=', but an empty name is refused.
        for (size_t t = 2; t < w.size(); ++t) {
            size_t eq = w[t].find('=');
            if (eq == std::string::npos || eq == 0)
                return Fail(error, lineNo, "expected NAME=VALUE, got \"" + Escaped(w[t]) + "\"");
            const std::string key = w[t].substr(0, eq);
            const std::string value = w[t].substr(eq + 1);
            bool ok = true;
            // A port= setting is only allowed on serial readers. On a USB reader it is reported as
            // a bad value.
            if (key == "port")
                ok = r.type == kSerial && ParseNumber(value, 1, kMaxPort, &r.port);
            else if (key == "luid")
                ok = ParseNumber(value, 0, 0xFFFF, &r.luid);
            else if (key == "model") {
                // The value is stored before ok is tested, but a failure returns before r is used.
                ok = PrintableText(value, 63);
                r.model = value;
            } else if (key == "name") {
                ok = PrintableText(value, 31) && !value.empty();
                r.name = value;
                hasName = true;
            } else if (key == "app")
                ok = ParseNumber(value, 0, 0xFFFF, &r.appFirmware);
            else if (key == "boot")
                ok = ParseNumber(value, 0, 0xFFFF, &r.bootFirmware);
            else if (key == "uptime")
                ok = ParseNumber(value, 0, 10000000, &r.uptimeSeconds);
            else if (key == "cards")
                ok = ParseNumber(value, 0, kMaxCount, &r.cardsRead);
            else if (key == "fail-flash")
                ok = ParseNumber(value, 0, MaxCount(Command::kFailFlash), &r.failFlash);
            else if (key == "fail-read")
                ok = ParseNumber(value, 0, MaxCount(Command::kFailRead), &r.failRead);
            else if (key == "fail-reset")
                ok = ParseNumber(value, 0, MaxCount(Command::kFailReset), &r.failReset);
            else if (key == "delay-ms")
                ok = ParseNumber(value, 0, MaxCount(Command::kDelay), &r.delayMs);
            else if (key == "unplugged")
                ok = ParseYesNo(value, &r.unplugged);
            else if (key == "counters") {
                // The value must be exactly four comma-separated numbers. With "3,0,1,0", steps 0
                // to 2 each find a comma and take the number before it, and step 3 finds no comma
                // and takes the rest.
                std::string rest = value;
                for (int c = 0; c < 4 && ok; ++c) {
                    size_t comma = rest.find(',');
                    // A comma must be found on steps 0 to 2 and must not be found on step 3. So
                    // "1,2,3" fails at step 2, and "1,2,3,4,5" fails at step 3.
                    if ((comma == std::string::npos) != (c == 3))
                        ok = false;
                    else
                        ok = ParseNumber(rest.substr(0, comma), 0, kMaxCount, &r.counters[c]);
                    // When no comma is found, substr(0, npos) has already taken the whole
                    // remainder, so rest need not change.
                    if (comma != std::string::npos)
                        rest = rest.substr(comma + 1);
                }
            } else
                return Fail(error, lineNo, "unknown setting \"" + Escaped(key) + "\"");
            if (!ok)
                return Fail(error, lineNo, "bad value for " + key + ": \"" + Escaped(value) + "\"");
        }
        // A port of 0 means port= was never given, since ParseNumber only accepts 1 to kMaxPort.
        if (r.type == kSerial) {
            if (r.port == 0)
                return Fail(error, lineNo, "a serial reader needs port=N (1..256)");
            // Port clashes are only looked for among serial readers.
            for (const BenchReader& other : bench.readers)
                if (other.type == kSerial && other.port == r.port)
                    return Fail(error, lineNo, "two readers on port " + std::to_string(r.port));
            // The default name is COM plus the port, so port=3 gives "COM3".
            if (!hasName)
                r.name = "COM" + std::to_string(r.port);
        } else if (!hasName) {
            // Default USB names are numbered among USB readers only, and this count includes
            // earlier USB readers that set their own name. For readers serial, usb, usb, the names
            // are USB1 and USB2.
            int usbCount = 1;
            for (const BenchReader& other : bench.readers)
                usbCount += other.type == kUsb;
            r.name = "USB" + std::to_string(usbCount);
        }
        bench.readers.push_back(r);
    }
    *out = bench;
    return true;
}

namespace {
const char kCommandMagic[] = "vantorsim-command";
// The order must match Command::Kind. CommandName indexes this array by kind, and ParseCommandText
// turns a found index back into a kind.
const char* const kCommandNames[] = {"swipe",     "fail-flash", "unplug",  "plug",
                                     "fail-read", "fail-reset", "delay-ms"};
} // namespace

// kind must be one of the enum values, because it is used directly as an array index.
const char* CommandName(Command::Kind kind) {
    return kCommandNames[kind];
}

int MaxCount(Command::Kind kind) {
    return kind == Command::kDelay ? 10000 : 1000;
}

// A fail-flash on reader 2 with count 5 gives "vantorsim-command 1", "action fail-flash", "reader
// 2", "count 5" and "end", each on its own line. Track lines are written for swipes only.
std::string WriteCommandText(const Command& cmd) {
    std::string out = std::string(kCommandMagic) + " 1\n";
    out += std::string("action ") + CommandName(cmd.kind) + "\n";
    out += "reader " + std::to_string(cmd.reader) + "\n";
    if (HasCount(cmd.kind))
        out += "count " + std::to_string(cmd.count) + "\n";
    if (cmd.kind == Command::kSwipe) {
        for (int t = 0; t < 3; ++t) {
            if (!cmd.swipe.given[t])
                continue;
            // The track text is written verbatim after "track N ", and the parser takes everything
            // from the eighth character on.
            out += "track " + std::to_string(t + 1) + " " + cmd.swipe.text[t] + "\n";
            if (cmd.swipe.damaged[t])
                out += "damaged " + std::to_string(t + 1) + "\n";
            if (cmd.swipe.badLrc[t])
                out += "bad-lrc " + std::to_string(t + 1) + "\n";
        }
    }
    out += "end\n";
    return out;
}

bool ParseCommandText(const char* data, size_t size, Command* out, std::string* error) {
    // A null, empty or oversized input is refused as a whole, reported without a line number.
    if (data == nullptr || size == 0 || size > kMaxCommandBytes)
        return Fail(error, 0, "empty or oversized command");
    std::string text(data, size);
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        // A carriage return only as part of a line end: inside a line it would end up in a
        // track's text.
        const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < size && text[i + 1] == '\n');
        // Tabs are refused too. A carriage return passes only when a line feed follows it
        // directly.
        if (!lineEnd && (c < 0x20 || c > 0x7E))
            return Fail(error, 0, "not a text file");
    }
    std::vector<std::string> lines = SplitLines(text);
    Command cmd;
    // Each flag lets its line appear at most once. A repeated line falls through to "unknown
    // line".
    bool header = false, action = false, reader = false, count = false, end = false;
    // Row 0 records damaged lines and row 1 records bad-lrc lines, one column per track.
    bool marked[2][3] = {};
    for (size_t ln = 0; ln < lines.size(); ++ln) {
        const int lineNo = static_cast<int>(ln) + 1;
        const std::string& line = lines[ln];
        std::vector<std::string> w = SplitWords(line);
        // Blank lines are errors here, unlike in bench files, and so is anything after "end".
        if (end || w.empty())
            return Fail(error, lineNo, "unexpected line");
        // The header must be the first line, with exactly the magic word and version 1.
        if (!header) {
            if (w.size() != 2 || w[0] != kCommandMagic || w[1] != "1")
                return Fail(error, lineNo, "not a vantorsim command");
            header = true;
        } else if (w[0] == "action" && w.size() == 2 && !action) {
            const auto* names = std::begin(kCommandNames);
            const auto* found = std::find(names, std::end(kCommandNames), w[1]);
            if (found == std::end(kCommandNames))
                return Fail(error, lineNo, "unknown action");
            // The position of the name in kCommandNames becomes the kind.
            cmd.kind = static_cast<Command::Kind>(found - names);
            action = true;
        } else if (w[0] == "reader" && w.size() == 2 && !reader) {
            // The reader must be from 1 to kMaxReaders. It is not compared with any bench here.
            if (!ParseNumber(w[1], 1, kMaxReaders, &cmd.reader))
                return Fail(error, lineNo, "bad reader");
            reader = true;
        } else if (w[0] == "count" && w.size() == 2 && !count) {
            // Checked against the action's own limit once the whole command is read.
            if (!ParseNumber(w[1], 0, 10000, &cmd.count))
                return Fail(error, lineNo, "bad count");
            count = true;
        } else if (w[0] == "track" && w.size() >= 2 && w[1].size() == 1 && w[1][0] >= '1' &&
                   w[1][0] <= '3' && line.compare(0, 8, std::string("track ") + w[1] + " ") == 0) {
            int t = w[1][0] - '1';
            if (cmd.swipe.given[t])
                return Fail(error, lineNo, "track repeated");
            cmd.swipe.given[t] = true;
            cmd.swipe.text[t] = line.substr(8);
            // Track text longer than 128 characters is refused.
            if (cmd.swipe.text[t].size() > 128)
                return Fail(error, lineNo, "track too long");
        } else if ((w[0] == "damaged" || w[0] == "bad-lrc") && w.size() == 2) {
            int t = 0;
            if (!ParseNumber(w[1], 1, 3, &t))
                return Fail(error, lineNo, "bad track number");
            // seen is a reference into marked, so setting it records this line for later repeats.
            bool& seen = marked[w[0] == "damaged" ? 0 : 1][t - 1];
            if (seen)
                return Fail(error, lineNo, "line repeated");
            seen = true;
            (w[0] == "damaged" ? cmd.swipe.damaged : cmd.swipe.badLrc)[t - 1] = true;
        } else if (w[0] == "end" && w.size() == 1) {
            end = true;
        } else {
            return Fail(error, lineNo, "unknown line");
        }
    }
    // A count line is required exactly when the action carries one and refused otherwise. For
    // example, "action swipe" with "count 3" is incomplete.
    if (!header || !action || !reader || !end || count != HasCount(cmd.kind))
        return Fail(error, 0, "incomplete command");
    // This check waits until here because the count line may come before the action line. For
    // example, count 5000 fails for fail-read (limit 1000) but passes for delay-ms (limit 10000).
    if (cmd.count > MaxCount(cmd.kind))
        return Fail(error, 0, "bad count");
    *out = cmd;
    return true;
}

} // namespace readersim
