// Card numbers and holders' names hidden on screen. A person who sets up readers at a till
// swipes whatever card is at hand, often a customer's; what the screen shows of it is at most
// the first six and the last four digits of the number (the payment industry's rule for
// display), and no name. No window here: the preview, the reader output view and zentrikctl
// call these with the decoded tracks.
#pragma once

#include <string>

/// What replaces a hidden character. It is no sentinel or separator of either track format,
/// so a masked track splits into the same fields at the same places.
constexpr char kCardMaskChar = '*';

/// Where a card number and the holder's name lie in one decoded track: characters
/// [start, end) of the track. A track without a card number has number.start == -1.
struct CardNumberPlace {
    struct Span {
        int start = -1;
        int end = -1;
    };
    Span number;       ///< the digits (and any blanks between them on track 1)
    Span name;         ///< track 1 only: between the first and the second "^"; may be empty
    int digits = 0;    ///< how many digits the number has
    bool luhn = false; ///< the last digit is the number's Luhn check digit
};

/// Finds the card number of a track as a payment card carries it, from the characters alone
/// (the rule does not guess which cards are test cards, nor which track a buffer came from):
/// - track 1 (7-bit): "%" (may be missing), format code "B", 1 to 19 digits, "^", the name,
///   "^"; blanks between the digits (some issuers keep the printed groups) are no digits;
/// - track 2 (and a track 3 laid out the same way): ";" (may be missing), 1 to 19 digits, "=".
/// A number whose separator is missing (a damaged or cut-short track) still counts when its
/// 12 to 19 digits pass the Luhn check: there the check is the hint that it is a card number.
/// Everywhere else the Luhn check is not required.
CardNumberPlace FindCardNumber(const std::string& track);

/// True when the digits of `number` (other characters are skipped) end in a correct Luhn
/// check digit. False for no digits.
bool LuhnValid(const std::string& number);

/// The track as the screen shows it: every digit of the card number but the first six and
/// the last four, and every character of the name, replaced by kCardMaskChar. Sentinels,
/// separators, every other character and the length stay, so offsets, field cuts, statistics
/// and highlighting are those of the track itself. A track without a card number comes back
/// as it is.
std::string MaskCardNumbers(const std::string& track);
