// The readers zentrikctl can reach: the USB search and the serial search over a port range,
// numbered the way `zentrikctl list` shows them, and the reader selectors resolved against
// them. The library keeps one reader list per search, so a reader is made active by repeating
// its search when another one ran in between, and then checked to be the reader found: a
// reader unplugged meanwhile moves the others up the library's list.
#pragma once

#include "cli/CliArgs.h"
#include "reader/ReaderSequences.h"

#include <string>
#include <vector>

class Device;

namespace cli {

struct ReaderInfo {
    int position = 0; ///< 1-based place in `list`; 0 when not known (a port:N search)
    int type = 0;     ///< VANTOR_DEVICE_USB or VANTOR_DEVICE_SERIAL
    int index = 0;    ///< the library's reader index in its search
    int luid = 0;
    unsigned firmware = 0;
    std::string name;    ///< port name the library reports, as UTF-8
    std::string model;   ///< empty when the reader reports none; UTF-8
    std::string rawName; ///< the port name's bytes as the library gave them
    int portFirst = 0;   ///< serial: the port range of the search that found it
    int portLast = 0;
    /// False for a reader the search listed that stopped answering before it could be asked
    /// about: only its kind and place are known, and it is never touched.
    bool answered = true;

    bool serial() const;
    /// "reader 2 (USB2, LUID 2)": how messages name it ("reader 2 (serial, not answering)").
    std::string Label() const;
    /// The selector that names this reader again in a later run: usb:N for a USB reader,
    /// port:N for a serial reader whose port is known (the one port searched, or a COMN name
    /// in the range searched), else its position; empty when none is known.
    std::string Selector() const;
};

/// Library text (ISO-8859-1, as the window reads it) as UTF-8.
std::string Latin1ToUtf8(const std::string& text);

class Fleet {
public:
    Fleet(Device& device, int serialFirst, int serialLast);

    /// USB readers, then serial readers in the port range, numbered from 1.
    std::vector<ReaderInfo> All();

    /// The reader a selector names. False with a one-line message when there is none, or
    /// (luid:N) when several readers carry that id.
    bool Resolve(const ReaderSelector& selector, ReaderInfo* reader, std::string* error);

    /// Makes the reader the library's active one (its configuration is then in the image),
    /// after checking that it is still the reader found. False with the reason otherwise.
    bool Activate(const ReaderInfo& reader, std::string* why);
    /// Why a search could not ask the readers at all (another program held them); empty
    /// while every search could. What was found then is not all there is.
    const std::string& SearchFailure() const { return searchFailure_; }

private:
    std::vector<ReaderInfo> Search(int type, int first, int last, int firstPosition);

    Device& device_;
    int serialFirst_, serialLast_;
    // The search the library's reader list comes from: type, then the port range.
    int searchedType_ = -1, searchedFirst_ = 0, searchedLast_ = 0;
    std::string searchFailure_;
};

} // namespace cli
