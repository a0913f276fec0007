// Fuzzes the ASCII tokenizer: it stays inside the bytes it is given, never counts more than the
// limit, and what it writes reads back as text that writes the same bytes.
#include "fuzz_keys_input.h"
#include "keys/AsciiTokens.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A field holds 16 characters.
    const auto [maxKeys, text] = SplitLimitAndText(data, size, 16);

    unsigned char buffer[16 + 32];
    const int count =
        TokenizeGuarded(TokenizeStringToAscii, text, maxKeys, 1, buffer, sizeof buffer);

    // The ASCII bytes and the meta markers read back as themselves. Any other byte with bit 7
    // set ("<0xFF>" writes it) reads back as no text.
    for (int k = 0; k < count; ++k) {
        const unsigned char b = buffer[k];
        wxString decoded = "untouched";
        KEYS_FUZZ_CHECK(AsciiToTokenString(b, decoded));
        const bool marker =
            b == 0x80 || b == 0x90 || b == 0xC0 || b == 0xC1 || b == 0xD0 || b == 0xE0 || b == 0xE1;
        if (b >= 0x80 && !marker)
            continue;
        unsigned char again[16 + 8];
        std::memset(again, 0xA5, sizeof again);
        int n = -1;
        TokenizeStringToAscii(decoded, again, n, 16);
        KEYS_FUZZ_CHECK(n == 1 && again[0] == b && again[1] == 0xA5);
    }
    return 0;
}
