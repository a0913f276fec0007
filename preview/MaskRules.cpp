// Finding and hiding card numbers and holders' names in decoded tracks (no window).
#include "preview/MaskRules.h"

namespace {

/// Digits a card number keeps in the clear at its start and at its end.
constexpr int kShownFirst = 6;
constexpr int kShownLast = 4;
/// A payment card number has at most 19 digits; a number found without its separator needs
/// at least 12 to be taken for one.
constexpr int kMaxDigits = 19;
constexpr int kMinDigitsWithoutSeparator = 12;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Sentinels and separators of both track formats. They are never masked, so masking keeps
/// every field boundary and every statistic of the track.
bool IsDelimiter(char c) {
    return c == '%' || c == ';' || c == '^' || c == '=' || c == '?';
}

} // namespace

bool LuhnValid(const std::string& number) {
    int sum = 0, count = 0;
    for (auto it = number.rbegin(); it != number.rend(); ++it) {
        if (!IsDigit(*it))
            continue;
        int d = *it - '0';
        if (count++ % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    return count > 0 && sum % 10 == 0;
}

CardNumberPlace FindCardNumber(const std::string& given) {
    const std::string data = given.substr(0, given.find('\0'));
    const int size = static_cast<int>(data.size());
    CardNumberPlace place;

    // The start sentinel tells the layout; a track that lost it is read by its first character.
    int i = 0;
    const char sentinel = size > 0 && (data[0] == '%' || data[0] == ';') ? data[i++] : 0;
    const bool track1 = sentinel == '%' || (sentinel == 0 && size > 0 && data[0] == 'B');
    if (track1) {
        if (i >= size || data[i] != 'B')
            return place; // another format code: no payment card number
        ++i;
    }
    const char separator = track1 ? '^' : '=';

    const int start = i;
    int digits = 0;
    int j = i;
    for (; j < size; ++j) {
        if (IsDigit(data[j]))
            ++digits;
        else if (!(track1 && data[j] == ' ' && digits > 0))
            break;
    }
    if (digits == 0 || digits > kMaxDigits)
        return place;
    const std::string number = data.substr(start, j - start);
    const bool luhn = LuhnValid(number);
    const bool closed = j < size && data[j] == separator;
    if (!closed && !(digits >= kMinDigitsWithoutSeparator && luhn))
        return place;

    place.number = {start, j};
    place.digits = digits;
    place.luhn = luhn;
    if (track1 && closed) {
        // The name runs to the second "^"; on a track cut short, to the end sentinel or the
        // end of the data, so what is left of it stays hidden too.
        int e = j + 1;
        while (e < size && data[e] != '^' && data[e] != '?')
            ++e;
        place.name = {j + 1, e};
    }
    return place;
}

std::string MaskCardNumbers(const std::string& track) {
    const CardNumberPlace place = FindCardNumber(track);
    std::string out = track;
    if (place.number.start < 0)
        return out;
    int k = 0; // digits seen so far
    for (int i = place.number.start; i < place.number.end; ++i) {
        if (!IsDigit(out[i]))
            continue;
        if (k >= kShownFirst && k < place.digits - kShownLast)
            out[i] = kCardMaskChar;
        ++k;
    }
    for (int i = place.name.start; i >= 0 && i < place.name.end; ++i)
        if (!IsDelimiter(out[i]))
            out[i] = kCardMaskChar;
    return out;
}
