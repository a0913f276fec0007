// Typing through XTest, with Xlib and libXtst loaded at run time.
#include "readersim/XTyping.h"

#include "platform/HidKeycodes.h"

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <thread>

namespace readersim {

namespace {

// Modifier bits of a keystroke word and the evdev codes of their keys: left Ctrl, Shift, Alt,
// GUI, then the right-hand ones.
const int kModifierEvdev[8] = {29, 42, 56, 125, 97, 54, 100, 126};
// X keycodes are the kernel's evdev codes plus 8, so left Shift (evdev 42) is sent as X keycode
// 50.
constexpr int kX11Offset = 8;
// Bit 1 of a modifier byte picks kModifierEvdev[1], the left Shift key (evdev 42).
constexpr uint8_t kLeftShiftBit = 0x02;

// Xlib and XTest entry points that Load fills in; they stay null until it succeeds.
struct XFunctions {
    void* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(void*) = nullptr;
    int (*flush)(void*) = nullptr;
    int (*sync)(void*, int) = nullptr;
    int (*queryExtension)(void*, int*, int*, int*, int*) = nullptr;
    int (*fakeKeyEvent)(void*, unsigned, int, unsigned long) = nullptr;
};

// Fails with *why at the first library that will not load or when any of the six symbols is not
// found, so callers may use every pointer once it returns true.
bool Load(XFunctions* f, std::string* why) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) {
        *why = std::string("libX11.so.6 cannot be loaded: ") + dlerror();
        return false;
    }
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!xtst) {
        *why = std::string("libXtst.so.6 cannot be loaded (install libxtst6): ") + dlerror();
        return false;
    }
    // The libraries stay loaded for the rest of the (short) run of the tool.
    f->openDisplay = reinterpret_cast<decltype(f->openDisplay)>(dlsym(x11, "XOpenDisplay"));
    f->closeDisplay = reinterpret_cast<decltype(f->closeDisplay)>(dlsym(x11, "XCloseDisplay"));
    f->flush = reinterpret_cast<decltype(f->flush)>(dlsym(x11, "XFlush"));
    f->sync = reinterpret_cast<decltype(f->sync)>(dlsym(x11, "XSync"));
    f->queryExtension =
        reinterpret_cast<decltype(f->queryExtension)>(dlsym(xtst, "XTestQueryExtension"));
    f->fakeKeyEvent = reinterpret_cast<decltype(f->fakeKeyEvent)>(dlsym(xtst, "XTestFakeKeyEvent"));
    if (!f->openDisplay || !f->closeDisplay || !f->flush || !f->sync || !f->queryExtension ||
        !f->fakeKeyEvent) {
        *why = "libX11.so.6 or libXtst.so.6 lacks a function the typing needs";
        return false;
    }
    return true;
}

// A zero or negative wait returns at once.
void SleepMs(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

bool TypeOnX(const std::vector<KeyAction>& actions, std::string* why) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset, so no connection is tried.
    if (!display || !*display) {
        *why = "no X display (DISPLAY is not set)";
        return false;
    }
    XFunctions x;
    if (!Load(&x, why))
        return false;
    void* dpy = x.openDisplay(display);
    if (!dpy) {
        *why = std::string("cannot open X display ") + display;
        return false;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    // Only whether XTEST answers matters; the four returned numbers are not used.
    if (!x.queryExtension(dpy, &event, &error, &major, &minor)) {
        x.closeDisplay(dpy);
        *why = "the X server has no XTEST extension";
        return false;
    }
    auto key = [&](int keycode, bool down) {
        // A delay of 0 asks the server to apply the event at once.
        x.fakeKeyEvent(dpy, static_cast<unsigned>(keycode), down ? 1 : 0, 0);
    };
    for (const KeyAction& a : actions) {
        // A pause only waits its afterMs; it presses nothing and ignores holdMs.
        if (a.kind == KeyAction::kPause) {
            SleepMs(a.afterMs);
            continue;
        }
        // A usage with no X keycode (0) sends no events but still waits holdMs and afterMs, so
        // later keys keep their timing.
        const int keycode = platform::XKeycodeOfHidUsage(a.usage);
        uint8_t mods = a.modifiers;
        if (a.usage == 0xB6 || a.usage == 0xB7)
            mods |= kLeftShiftBit; // "<" and ">" are shifted keys on a US keyboard
        if (keycode) {
            // Modifiers go down in bit order before the key and come up in reverse after it:
            // modifiers 0x03 press Ctrl (37) then Shift (50), and release Shift before Ctrl.
            for (int m = 0; m < 8; ++m)
                if ((mods >> m) & 1)
                    key(kModifierEvdev[m] + kX11Offset, true);
            key(keycode, true);
            // Flushing before the hold sends the press now, so the key is really held for holdMs.
            x.flush(dpy);
        }
        SleepMs(a.holdMs);
        if (keycode) {
            key(keycode, false);
            for (int m = 7; m >= 0; --m)
                if ((mods >> m) & 1)
                    key(kModifierEvdev[m] + kX11Offset, false);
            x.flush(dpy);
        }
        SleepMs(a.afterMs);
    }
    // Waits until the server has handled every queued event before the display is closed.
    x.sync(dpy, 0);
    x.closeDisplay(dpy);
    return true;
}

} // namespace readersim
