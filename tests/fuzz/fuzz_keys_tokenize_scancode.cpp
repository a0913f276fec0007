// Fuzzes the scancode tokenizer: it stays inside the bytes it is given, never counts more than
// the limit, and every word it writes decodes to text that reads back as the same word.
#include "fuzz_keys_input.h"
#include "keys/ScancodeTokens.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A field holds 8 keystrokes.
    const auto [maxKeys, text] = SplitLimitAndText(data, size, 8);

    unsigned char buffer[16 + 32];
    const int count =
        TokenizeGuarded(TokenizeStringToScancode, text, maxKeys, 2, buffer, sizeof buffer);

    for (int k = 0; k < count; ++k) {
        const unsigned int word = buffer[2 * k] | (buffer[2 * k + 1] << 8);
        wxString decoded;
        if (!ScancodeToTokenString(static_cast<short>(word), decoded)) {
            KEYS_FUZZ_CHECK(word == 0x0236 || word == 0x0237);
            continue;
        }
        unsigned int back = 0;
        KEYS_FUZZ_CHECK(OneTokenStringToScancode(decoded, back));
        KEYS_FUZZ_CHECK(back == word);
    }
    return 0;
}
