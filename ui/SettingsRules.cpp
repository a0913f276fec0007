#include "ui/SettingsRules.h"

#include "reader/ReaderSequences.h"

#include <climits>
#include <cstdio>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Reads one decimal number after white space, as "%d" would, but refuses one that does not
// fit an int instead of overflowing. p moves past what was read (a refused number included).
bool ScanInt(const char*& p, int* out) {
    while (IsSpace(*p))
        ++p;
    const char* q = p;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+')
        ++q;
    if (*q < '0' || *q > '9')
        return false;
    long long v = 0;
    bool fits = true;
    for (; *q >= '0' && *q <= '9'; ++q) {
        v = v * 10 + (*q - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) {
            fits = false;
            v = static_cast<long long>(INT_MAX) + 1; // keep reading the digits, without overflow
        }
    }
    p = q;
    v = negative ? -v : v;
    if (!fits || v > INT_MAX || v < INT_MIN)
        return false;
    *out = static_cast<int>(v);
    return true;
}

// One pair of lines. A pair that does not read skips one number (the first), so the next pair
// is tried from there, as a stream reader would.
bool ScanPair(const char*& p, int* a, int* b) {
    const char* q = p;
    if (ScanInt(q, a) && ScanInt(q, b)) {
        while (IsSpace(*q))
            ++q;
        p = q;
        return true;
    }
    int skipped;
    ScanInt(p, &skipped);
    return false;
}

} // namespace

SettingsValues ParseSettings(const std::string& text) {
    SettingsValues v;
    const char* p = text.c_str();
    int a = 0, b = 0;
    if (ScanPair(p, &a, &b)) {
        const readerseq::PortRange ports = readerseq::OrderedPortRange(a, b);
        v.havePorts = true;
        v.firstPort = ports.first;
        v.lastPort = ports.last;
    }
    if (ScanPair(p, &a, &b)) {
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
    // In 64 bits: a position read from the file may be as large as an int goes.
    using L = long long;
    return L(x) >= L(areaLeft) - 19 && L(x) + width / 2 < L(areaWidth) && L(y) >= L(areaTop) - 19 &&
           L(y) + height / 2 < L(areaHeight);
}
