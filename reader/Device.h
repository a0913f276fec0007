// Device: the binding to the reader library. One member per entry point, generated from the
// entry list; a member whose entry was not found stays null and is never called.
#pragma once

#include "vantor/VantorApi.h"

#include <functional>
#include <string>
#include <vector>

/// What the binding has to tell the user: a refused or unloadable library ("Error"), a missing
/// entry ("Missing"), a library of the wrong kind ("DLL Error"). Texts are UTF-8.
struct BindingMessage {
    enum Kind { kError, kMissing } kind;
    std::string caption;
    std::string text;
};
/// Receives the binding's messages, in order: the window shows a box for each, a command-line
/// program prints them, tests record them. The binding itself needs no display.
using BindingReporter = std::function<void(const BindingMessage&)>;

/// The window's reporter: one message box per message (defined with the window's code).
BindingReporter MessageBoxReporter();

/// Where this process looks for the reader library (LibraryCandidates): the given --library
/// PATH (empty: none), VANTORAPI_LIBRARY, the program's folder and the library folder of its
/// installation, then the system's library path as this process's loader would search it.
std::vector<std::string> LibraryCandidatesHere(const std::string& option);

/// One name per entry point, made from the entry list, for code that holds entries as values
/// (the entries a command needs): a misspelt one does not compile.
enum class VantorEntry {
#define VANTOR_ENTRY(result, entry, member, reported, params, args) entry,
#include "vantor/VantorEntries.h"
#undef VANTOR_ENTRY
};

class Device {
public:
    // One function pointer per entry point, named by its report name (dllGetFieldEnable holds
    // ZentrikGetFieldEnable).
#define VANTOR_ENTRY(result, entry, member, reported, params, args)                                \
    using member##_fn = result(VANTOR_CALL*) params;                                               \
    member##_fn member = nullptr;
#include "vantor/VantorEntries.h"
#undef VANTOR_ENTRY

    /// Loads the library from the usual places (LibraryCandidatesHere with --library) and binds
    /// every entry, reporting what is missing.
    explicit Device(const BindingReporter& report);
    /// Loads from the given candidates only (see LibraryCandidates).
    Device(const std::vector<std::string>& candidates, const BindingReporter& report);

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// True when the entry was found in the library.
    bool Bound(VantorEntry entry) const;
    /// The name the library exports the entry under.
    static const char* EntryName(VantorEntry entry);

    /// True when the library was loaded (some entries may still be missing).
    bool Loaded() const {
        return loaded_;
    }

    /// The one way to call an entry: an unbound entry gives a neutral result (0, false, null)
    /// instead of a crash.
    template <typename R, typename... P, typename... A>
    static R Call(R(VANTOR_CALL* fn)(P...), A... args) {
        return fn ? fn(static_cast<P>(args)...) : R();
    }

    /// Blinks the Ready LED green and beeps once, then restores the Ready colour, so the user
    /// sees which reader is connected. About 250 ms.
    void FlashLed();

private:
    void Bind(const std::vector<std::string>& candidates, const BindingReporter& report);
    bool loaded_ = false;
};
