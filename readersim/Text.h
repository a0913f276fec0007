// Small text helpers shared by the parsers of the simulated reader library.
#pragma once

#include <string>
#include <vector>

namespace readersim {

/// Lines without their line ends ("\n" or "\r\n").
std::vector<std::string> SplitLines(const std::string& text);
/// Words separated by blanks or tabs.
std::vector<std::string> SplitWords(const std::string& line);
/// Like SplitWords, but a word may hold a double-quoted part (name="two words"); false when a
/// quote is left open.
bool SplitQuotedWords(const std::string& line, std::vector<std::string>* words);
/// Decimal or 0x-hexadecimal number within [min, max]; false for anything else.
bool ParseNumber(const std::string& text, long min, long max, int* out);
/// The text with control characters and bytes above 0x7E written as \xNN, so that a message
/// quoting a damaged file cannot drive the terminal it is printed on. Escaping twice changes
/// nothing more.
std::string Escaped(const std::string& text);
/// Value of a hexadecimal digit, -1 when it is none.
int HexDigit(char c);

} // namespace readersim
