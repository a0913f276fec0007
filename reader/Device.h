// Device: the binding to the reader library. One member per entry point, generated from the
// entry list; a member whose entry was not found stays null and is never called.
#pragma once

#include "reader/VantorApi.h"

#include <string>
#include <vector>

class Device {
public:
    // One function pointer per entry point, named by its report name (dllGetFieldEnable holds
    // ZentrikGetFieldEnable).
#define VANTOR_ENTRY(result, entry, member, reported, params, args)                                \
    using member##_fn = result(VANTOR_CALL*) params;                                               \
    member##_fn member = nullptr;
#include "reader/VantorEntries.h"
#undef VANTOR_ENTRY

    /// Loads the library from the usual places (--library, VANTORAPI_LIBRARY, the program's
    /// folder, the system path) and binds every entry, reporting what is missing.
    Device();
    /// Loads from the given candidates only (see platform::LibraryCandidates).
    explicit Device(const std::vector<std::string>& candidates);
    /// Every entry unbound, for a loader that binds the members itself.
    struct Unbound {};
    explicit Device(Unbound) {}

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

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
    void Bind(const std::vector<std::string>& candidates);
    bool loaded_ = false;
};
