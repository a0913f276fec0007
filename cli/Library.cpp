// Loading the reader library for zentrikctl: the window's binding, search order and checks,
// with the binding's messages turned into one line for the terminal.
#include "cli/Library.h"

#include "platform/Process.h"
#include "reader/Device.h"
#include "reader/LibraryRules.h"

#include "vantor/VantorApi.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace cli {
namespace {

/// The box text of a message as one line: "Could Not Load File\n\nx.so\n\nwhy" becomes
/// "Could Not Load File x.so: why".
std::string OneLine(const std::string& text) {
    std::string out;
    bool blank = false;
    int paragraphs = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' && i + 1 < text.size() && text[i + 1] == '\n') {
            // A new paragraph: the first break after the file name reads as a colon.
            ++paragraphs;
            out += paragraphs == 2 ? ":" : "";
            blank = true;
            ++i;
        } else if (c == '\n' || c == ' ' || c == '\t') {
            blank = true;
        } else {
            if (blank && !out.empty())
                out += ' ';
            blank = false;
            out += c;
        }
    }
    return out;
}

/// Whether none of the places searched holds a file (or a link) of the library's name.
bool NoneThere(const std::vector<std::string>& candidates) {
    struct stat st;
    for (const std::string& path : candidates) {
        if (path.find('/') == std::string::npos)
            continue; // never loaded (see Device)
        // Anything but "no such file" (a folder that may not be read, say) may hide it.
        if (lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR))
            return false;
    }
    return true;
}

/// zentrikctl's own words when the library is nowhere: the places searched, in order (the
/// window's box speaks of a folder beside the program, which is only one of them).
std::string NotFound(const std::vector<std::string>& candidates) {
    std::string text = std::string(VANTOR_LIBRARY_FILE) +
                       " was not found; these places were searched, in this order:";
    std::vector<std::string> listed;
    for (const std::string& path : candidates) {
        if (path.find('/') == std::string::npos ||
            std::find(listed.begin(), listed.end(), path) != listed.end())
            continue;
        listed.push_back(path);
        text += "\n  " + path;
    }
    return text + "\nInstall the maker's reader library on the system's library path (or the "
                  "vantorsim package, the simulated readers), or name it with --library PATH "
                  "or VANTORAPI_LIBRARY.";
}

} // namespace

std::unique_ptr<Device> OpenLibrary(const std::string& option, std::string* error) {
    // A path the user names (--library or VANTORAPI_LIBRARY) that is not there: say so, rather
    // than ask for the library beside the program.
    const std::string named = option.empty() ? platform::LibraryEnvironment() : option;
    struct stat st;
    if (named.find('/') != std::string::npos && lstat(named.c_str(), &st) != 0) {
        *error = "cannot load the reader library " + named + ": " + std::strerror(errno);
        return nullptr;
    }
    std::string refused;
    // A missing entry is named by the command that needs it; the rest stops here.
    const BindingReporter report = [&](const BindingMessage& m) {
        if (m.kind == BindingMessage::kError && refused.empty() && m.caption != "DLL Error")
            refused = OneLine(m.text);
    };
    const std::vector<std::string> candidates = LibraryCandidatesHere(option);
    auto device = std::make_unique<Device>(candidates, report);
    if (!device->Loaded() && NoneThere(candidates)) {
        *error = "cannot load the reader library: " + NotFound(candidates);
        return nullptr;
    }
    if (!device->Loaded()) {
        *error =
            "cannot load the reader library: " + (refused.empty() ? "no reason given" : refused);
        return nullptr;
    }
    return device;
}

} // namespace cli
