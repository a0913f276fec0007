// Finding readers and resolving reader selectors.
#include "cli/Fleet.h"

#include "reader/Device.h"
#include "reader/ReaderSequences.h"

namespace cli {

bool ReaderInfo::serial() const {
    return type == VANTOR_DEVICE_SERIAL;
}

// The place falls back to "serial" or "USB" when the library gave no port name, and the number is
// left out when the position is 0. For example, a reader found by a port:3 search on "COM3" with
// LUID 5 reads "reader (COM3, LUID 5)".
std::string ReaderInfo::Label() const {
    std::string where = name.empty() ? (serial() ? "serial" : "USB") : name;
    const std::string number = position > 0 ? " " + std::to_string(position) : "";
    if (!answered)
        return "reader" + number + " (" + where + ", not answering)";
    return "reader" + number + " (" + where + ", LUID " + std::to_string(luid) + ")";
}

// A USB reader has no port to name, so one found without a position (position 0) gets an empty
// selector.
std::string ReaderInfo::Selector() const {
    if (!serial())
        return position > 0 ? "usb:" + std::to_string(position) : std::string();
    // A search over a single port (portFirst equal to portLast, as port:N does) already names the
    // port, whatever the library calls it.
    int port = portFirst == portLast ? portFirst : 0;
    // A port name "COMN" says the port, as long as N lies in the range that was searched (a
    // library may name its ports otherwise; then the position has to do).
    if (port == 0 && name.size() > 3 && name.size() <= 6 &&
        (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "com") == 0) &&
        name.find_first_not_of("0123456789", 3) == std::string::npos && name[3] != '0') {
        // stoi cannot throw here: the name is checked to be "COM" or "com" and then one to three
        // digits with no leading zero. With 1..16 searched, "COM12" gives port:12, while "COM40"
        // falls back to the position.
        const int n = std::stoi(name.substr(3));
        port = n >= portFirst && n <= portLast ? n : 0;
    }
    if (port > 0)
        return "port:" + std::to_string(port);
    return position > 0 ? std::to_string(position) : std::string();
}

// Each ISO-8859-1 byte is the code point of the same value, so bytes of 0x80 and above become two
// bytes: 0xE9 becomes 0xC3 0xA9. The result is valid UTF-8 for any input.
std::string Latin1ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Fleet::Fleet(Device& device, int serialFirst, int serialLast)
    : device_(device), serialFirst_(serialFirst), serialLast_(serialLast) {}

// The type and range are recorded before searching, because the library's reader list now comes
// from this search and Activate compares against them. Positions run from firstPosition in the
// order the library lists the readers.
std::vector<ReaderInfo> Fleet::Search(int type, int first, int last, int firstPosition) {
    searchedType_ = type;
    searchedFirst_ = first;
    searchedLast_ = last;
    const readerseq::ListOptions ask{true, true};
    const std::vector<readerseq::FoundReader> listed =
        type == VANTOR_DEVICE_USB
            ? readerseq::SearchUsb(device_, ask, nullptr)
            : readerseq::SearchSerial(device_, {first, last}, ask, nullptr, nullptr);
    // None found because the library could not ask the readers is no answer at all.
    if (listed.empty() && Device::Call(device_.dllGetLastLibErr) == VANTOR_ERROR_BUSY) {
        searchFailure_ = readerseq::LastLibraryError(device_);
        return {};
    }
    std::vector<ReaderInfo> found;
    for (const readerseq::FoundReader& f : listed) {
        ReaderInfo r;
        r.position = firstPosition + static_cast<int>(found.size());
        r.type = f.type;
        r.index = f.index;
        r.luid = f.luid;
        r.firmware = f.firmware;
        r.rawName = f.name;
        r.name = Latin1ToUtf8(f.name);
        r.model = Latin1ToUtf8(f.model);
        r.answered = f.answered;
        // USB searches pass 0 and 0 here, so the range only tells serial readers apart.
        r.portFirst = first;
        r.portLast = last;
        found.push_back(r);
    }
    return found;
}

// The serial readers are numbered after the USB ones, as `list` shows them. Because the serial
// search runs last, the library's list is the serial one afterwards, so a USB reader from here
// makes Activate search again.
std::vector<ReaderInfo> Fleet::All() {
    std::vector<ReaderInfo> all = Search(VANTOR_DEVICE_USB, 0, 0, 1);
    const std::vector<ReaderInfo> serial =
        Search(VANTOR_DEVICE_SERIAL, serialFirst_, serialLast_, static_cast<int>(all.size()) + 1);
    all.insert(all.end(), serial.begin(), serial.end());
    return all;
}

bool Fleet::Resolve(const ReaderSelector& sel, ReaderInfo* reader, std::string* error) {
    std::vector<ReaderInfo> candidates;
    std::string none;
    switch (sel.kind) {
    case ReaderSelector::Position:
    case ReaderSelector::Usb: {
        const bool usb = sel.kind == ReaderSelector::Usb;
        // usb:N counts only USB readers, while a bare N counts all of them. With two USB readers
        // and one serial reader, "3" names the serial reader, but "usb:3" fails with "2 USB
        // readers found".
        candidates = usb ? Search(VANTOR_DEVICE_USB, 0, 0, 1) : All();
        if (sel.number <= static_cast<int>(candidates.size())) {
            *reader = candidates[sel.number - 1];
            return true;
        }
        none = "no reader " + sel.text + ": " + std::to_string(candidates.size()) +
               (usb ? " USB readers found" : " found (zentrikctl list shows them)");
        break;
    }
    case ReaderSelector::Port: {
        // That one port, whatever range --serial names.
        candidates = Search(VANTOR_DEVICE_SERIAL, sel.number, sel.number, 1);
        if (!candidates.empty()) {
            *reader = candidates[0];
            // Its place in `list` is not known from a one-port search; name it by its port.
            reader->position = 0;
            return true;
        }
        none = "no reader on serial port " + std::to_string(sel.number);
        break;
    }
    case ReaderSelector::Luid: {
        std::vector<ReaderInfo> match;
        // Readers that did not answer are skipped because their LUID is unknown. A LUID shared by
        // several readers is refused, not resolved to the first.
        for (const ReaderInfo& r : All())
            if (r.answered && r.luid == sel.number)
                match.push_back(r);
        if (match.size() == 1) {
            *reader = match[0];
            return true;
        }
        none = match.empty() ? "no reader with LUID " + std::to_string(sel.number)
                             : std::to_string(match.size()) + " readers carry LUID " +
                                   std::to_string(sel.number) + ": name one by its position";
        break;
    }
    case ReaderSelector::None:
        none = "no reader named";
        break;
    }
    *error = none;
    return false;
}

// For USB readers the port range does not matter, but for serial readers the same type is not
// enough: the range must match too. Otherwise the library's indexes would refer to another list.
// The repeated search's result is discarded; only the list it leaves in the library counts.
bool Fleet::Activate(const ReaderInfo& reader, std::string* why) {
    const bool sameSearch =
        searchedType_ == reader.type &&
        (reader.type == VANTOR_DEVICE_USB ||
         (searchedFirst_ == reader.portFirst && searchedLast_ == reader.portLast));
    if (!sameSearch)
        Search(reader.type, reader.portFirst, reader.portLast, 1);
    readerseq::FoundReader found;
    found.index = reader.index;
    found.type = reader.type;
    found.luid = reader.luid;
    // The raw bytes are passed, not the UTF-8 name, so the check compares against what the library
    // itself reports.
    found.name = reader.rawName;
    found.named = true;
    found.answered = reader.answered;
    return readerseq::ActivateSame(device_, found, why);
}

} // namespace cli
