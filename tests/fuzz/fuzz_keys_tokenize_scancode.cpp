// Fuzzes the scancode tokenizer: it stays inside the bytes it is given, never counts more than
// the limit, and every word it writes decodes to text that reads back as the same word.
#include "fuzz_keys_input.h"
#include "keys/ScancodeTokens.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the limit, -1..8 (a field holds 8 keystrokes).
    const int maxKeys = size > 0 ? data[0] % 10 - 1 : 8;
    const wxString text = size > 0 ? FuzzText(data + 1, size - 1) : wxString();

    unsigned char buffer[16 + 32];
    std::memset(buffer, 0xA5, sizeof buffer);
    int count = -1;
    KEYS_FUZZ_CHECK(TokenizeStringToScancode(text, buffer, count, maxKeys) == 2);
    KEYS_FUZZ_CHECK(count >= 0 && count <= (maxKeys > 0 ? maxKeys : 0));
    for (size_t i = 2 * count; i < sizeof buffer; ++i)
        KEYS_FUZZ_CHECK(buffer[i] == 0xA5); // nothing after the last keystroke, nothing past room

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
