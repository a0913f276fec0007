// Text colours that stay readable on the background they are drawn on, light theme or dark:
// the contrast of two colours as the accessibility guidelines measure it, and a text colour
// moved toward black or white until it reaches a given contrast. No window.
#pragma once

#include <algorithm>
#include <cmath>

namespace contrast {

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
};

/// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double Luminance(Rgb c) {
    auto channel = [](unsigned char v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

/// Contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline double Ratio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The smallest contrast for normal text.
constexpr double kReadable = 4.5;

/// `fore` when it already reads on `back`; otherwise `fore` mixed toward white (on a dark
/// background) or black (on a light one), step by step, until it does: the hue stays
/// recognisable as far as the contrast allows.
inline Rgb Readable(Rgb fore, Rgb back, double minRatio = kReadable) {
    if (Ratio(fore, back) >= minRatio)
        return fore;
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    const Rgb target = Ratio(white, back) >= Ratio(black, back) ? white : black;
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        auto mix = [t](unsigned char a, unsigned char b) {
            return static_cast<unsigned char>(std::lround(a + (b - a) * t));
        };
        const Rgb c{mix(fore.r, target.r), mix(fore.g, target.g), mix(fore.b, target.b)};
        if (Ratio(c, back) >= minRatio)
            return c;
    }
    return target;
}

} // namespace contrast
