// Finding readers and resolving reader selectors.
#include "cli/Fleet.h"

#include "reader/Device.h"

#include <cstring>

namespace cli {

bool ReaderInfo::serial() const {
    return type == VANTOR_DEVICE_SERIAL;
}

std::string ReaderInfo::Label() const {
    std::string where = name.empty() ? (serial() ? "serial" : "USB") : name;
    const std::string number = position > 0 ? " " + std::to_string(position) : "";
    return "reader" + number + " (" + where + ", LUID " + std::to_string(luid) + ")";
}

Fleet::Fleet(Device& device, int serialFirst, int serialLast)
    : device_(device), serialFirst_(serialFirst), serialLast_(serialLast) {}

std::vector<ReaderInfo> Fleet::Search(int type, int first, int last, int firstPosition) {
    int scratch = 0;
    Device::Call(device_.dllSetDevTypeSrch, type);
    if (type == VANTOR_DEVICE_USB) {
        Device::Call(device_.dllUSBConnect, &scratch);
    } else {
        Device::Call(device_.dllSetComSrchRange, first, last);
        scratch = 0;
        // A failed serial search reports 0 and leaves no list worth asking about.
        if ((Device::Call(device_.dllComConnect, &scratch) & 0xFFFF) == 0) {
            searchedType_ = type;
            searchedFirst_ = first;
            searchedLast_ = last;
            return {};
        }
    }
    searchedType_ = type;
    searchedFirst_ = first;
    searchedLast_ = last;

    std::vector<ReaderInfo> found;
    const int count = Device::Call(device_.dllGetDevCnt);
    for (int i = 0; i < count; ++i) {
        Device::Call(device_.dllSetActDev, i);
        // A library may list readers of the other kind too; they belong to the other search.
        if (Device::Call(device_.dllGetDevType) != type)
            continue;
        ReaderInfo r;
        r.position = firstPosition + static_cast<int>(found.size());
        r.type = type;
        r.index = i;
        r.luid = static_cast<unsigned short>(Device::Call(device_.dllGetLUID));
        r.firmware = Device::Call(device_.dllGetFirmwareVersion, 0, 0);
        // The library writes the name into a 128-byte buffer; never trust it to end it.
        char name[128] = {};
        Device::Call(device_.dllGetDevName, name);
        name[sizeof name - 1] = '\0';
        r.name = name;
        if (const char* model = Device::Call(device_.dllGetPartNumberString))
            r.model.assign(model, strnlen(model, 256));
        r.portFirst = first;
        r.portLast = last;
        found.push_back(r);
    }
    return found;
}

std::vector<ReaderInfo> Fleet::OfType(int type) {
    return Search(type, serialFirst_, serialLast_, 1);
}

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
        for (const ReaderInfo& r : All())
            if (r.luid == sel.number)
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

bool Fleet::Activate(const ReaderInfo& reader) {
    const bool sameSearch =
        searchedType_ == reader.type &&
        (reader.type == VANTOR_DEVICE_USB ||
         (searchedFirst_ == reader.portFirst && searchedLast_ == reader.portLast));
    if (!sameSearch)
        Search(reader.type, reader.portFirst, reader.portLast, 1);
    if (reader.index >= Device::Call(device_.dllGetDevCnt))
        return false;
    Device::Call(device_.dllSetActDev, reader.index);
    return Device::Call(device_.dllGetDevType) == reader.type;
}

} // namespace cli
