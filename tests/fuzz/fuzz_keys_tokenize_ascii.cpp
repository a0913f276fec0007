// Fuzzes the ASCII tokenizer: it stays inside the bytes it is given, never counts more than the
// limit, and every byte it writes reads back as a token that writes the same byte.
#include "fuzz_keys_input.h"
#include "keys/AsciiTokens.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the limit, -1..16 (a field holds 16 characters).
    const int maxKeys = size > 0 ? data[0] % 18 - 1 : 16;
    const wxString text = size > 0 ? FuzzText(data + 1, size - 1) : wxString();

    unsigned char buffer[16 + 32];
    std::memset(buffer, 0xA5, sizeof buffer);
    int count = -1;
    KEYS_FUZZ_CHECK(TokenizeStringToAscii(text, buffer, count, maxKeys) == 2);
    KEYS_FUZZ_CHECK(count >= 0 && count <= (maxKeys > 0 ? maxKeys : 0));
    for (size_t i = count; i < sizeof buffer; ++i)
        KEYS_FUZZ_CHECK(buffer[i] == 0xA5);

    for (int k = 0; k < count; ++k) {
        wxString decoded;
        KEYS_FUZZ_CHECK(AsciiToTokenString(buffer[k], decoded));
        unsigned char again[16 + 8];
        std::memset(again, 0xA5, sizeof again);
        int n = -1;
        TokenizeStringToAscii(decoded, again, n, 16);
        KEYS_FUZZ_CHECK(n == 1 && again[0] == buffer[k] && again[1] == 0xA5);
    }
    return 0;
}
