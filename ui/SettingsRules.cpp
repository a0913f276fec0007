#include "ui/SettingsRules.h"

#include <cstdio>
#include <utility>

SettingsValues ParseSettings(const std::string& text) {
    SettingsValues v;
    const char* p = text.c_str();
    int consumed = 0;
    int a = 0, b = 0;
    // Each pair is read with "%d\n%d\n"; a pair that fails leaves the stream where the scan
    // stopped, so the second pair is attempted from there, as a stream reader would.
    int got = std::sscanf(p, "%d\n%d\n%n", &a, &b, &consumed);
    if (got == 2) {
        if (a > b)
            std::swap(a, b);
        v.havePorts = true;
        v.firstPort = a;
        v.lastPort = b;
        p += consumed;
    } else {
        // Skip what the failed scan would have consumed: leading white space and one number.
        int skip = 0;
        std::sscanf(p, "%*d%n", &skip);
        p += skip;
    }
    consumed = 0;
    if (std::sscanf(p, "%d\n%d\n%n", &a, &b, &consumed) == 2) {
        v.havePosition = true;
        v.x = a;
        v.y = b;
    }
    return v;
}

std::string FormatSettings(int firstPort, int lastPort, int x, int y) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d\n%d\n%d\n%d\n", firstPort, lastPort, x, y);
    return buf;
}

bool PositionAccepted(int x, int y, int width, int height, int areaLeft, int areaTop, int areaWidth,
                      int areaHeight) {
    return x >= areaLeft - 19 && x + width / 2 < areaWidth && y >= areaTop - 19 &&
           y + height / 2 < areaHeight;
}
