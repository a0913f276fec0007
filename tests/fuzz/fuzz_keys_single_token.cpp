// Fuzzes the single-token conversions both ways: tokens to words and bytes, and any 16-bit
// word or byte back to text.
#include "fuzz_keys_input.h"
#include "keys/AsciiTokens.h"
#include "keys/KeyTables.h"
#include "keys/ScancodeTokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString token = FuzzText(data, size);

    unsigned int word = 0xDEADBEEF;
    const bool meta = MetaStringToMetaWord(token, word);
    KEYS_FUZZ_CHECK(meta || word == 0xDEADBEEF); // untouched when refused
    KEYS_FUZZ_CHECK(!meta || word <= 0xFFFF);

    unsigned int code = 0xDEADBEEF;
    if (OneTokenStringToScancode(token, code)) {
        KEYS_FUZZ_CHECK(code <= 0xFFFF);
        // Every accepted token decodes to text that reads back the same, but Shift with
        // "," or ".", which has no text.
        wxString text;
        if (ScancodeToTokenString(static_cast<short>(code), text)) {
            unsigned int back = 0;
            KEYS_FUZZ_CHECK(OneTokenStringToScancode(text, back) && back == code);
        } else {
            KEYS_FUZZ_CHECK(code == 0x0236 || code == 0x0237);
        }
    } else {
        KEYS_FUZZ_CHECK(code == 0);
    }

    unsigned int ascii = 0xDEADBEEF;
    if (OneTokenStringToAscii(token, ascii))
        KEYS_FUZZ_CHECK(ascii <= 0xFFFF);
    else
        KEYS_FUZZ_CHECK(ascii == 0);

    // The first two bytes as a word and as a byte: any value decodes without harm.
    if (size >= 2) {
        const short value = static_cast<short>(data[0] | (data[1] << 8));
        wxString text;
        if (ScancodeToTokenString(value, text))
            KEYS_FUZZ_CHECK(!text.empty());
        wxString metaText = "untouched";
        if (!MetaWordToMetaString(value, metaText))
            KEYS_FUZZ_CHECK(metaText == "untouched");
        wxString asciiText;
        KEYS_FUZZ_CHECK(AsciiToTokenString(value, asciiText));
        unsigned int shifted = 0;
        isPunctuation(static_cast<char>(data[0]), shifted);
        unsigned int eight = static_cast<unsigned short>(value);
        Code16to8(&eight);
        KEYS_FUZZ_CHECK(eight <= 0xFFFF);
    }
    return 0;
}
