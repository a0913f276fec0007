// The readers zentrikctl can reach: the USB search and the serial search over a port range,
// numbered the way `zentrikctl list` shows them, and the reader selectors resolved against
// them. The library keeps one reader list per search, so a reader is made active by repeating
// its search when another one ran in between.
#pragma once

#include "cli/CliArgs.h"

#include <string>
#include <vector>

class Device;

namespace cli {

struct ReaderInfo {
    int position = 0; ///< 1-based place in `list`
    int type = 0;     ///< VANTOR_DEVICE_USB or VANTOR_DEVICE_SERIAL
    int index = 0;    ///< the library's reader index in its search
    int luid = 0;
    unsigned firmware = 0;
    std::string name;  ///< port name the library reports
    std::string model; ///< empty when the reader reports none
    int portFirst = 0; ///< serial: the port range of the search that found it
    int portLast = 0;

    bool serial() const;
    /// "reader 2 (USB2, LUID 2)": how messages name it.
    std::string Label() const;
};

class Fleet {
public:
    Fleet(Device& device, int serialFirst, int serialLast);

    /// USB readers, then serial readers in the port range, numbered from 1.
    std::vector<ReaderInfo> All();
    /// Readers of one kind only (serial: in the port range).
    std::vector<ReaderInfo> OfType(int type);

    /// The reader a selector names. False with a one-line message when there is none, or
    /// (luid:N) when several readers carry that id.
    bool Resolve(const ReaderSelector& selector, ReaderInfo* reader, std::string* error);

    /// Makes the reader the library's active one; its configuration is then in the image.
    bool Activate(const ReaderInfo& reader);

private:
    std::vector<ReaderInfo> Search(int type, int first, int last, int firstPosition);

    Device& device_;
    int serialFirst_, serialLast_;
    // The search the library's reader list comes from: type, then the port range.
    int searchedType_ = -1, searchedFirst_ = 0, searchedLast_ = 0;
};

} // namespace cli
