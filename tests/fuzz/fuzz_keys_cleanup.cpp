// Fuzzes the clean-up of the keystroke text box: the caret stays within the text it returns,
// cleaning its own result again changes nothing, and what it keeps is what the reader types.
#include "fuzz_keys_input.h"
#include "keys/AsciiTokens.h"
#include "keys/ScancodeTokens.h"
#include "keys/TokenCleanup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    // Byte 0: the mode; bytes 1-2: the caret, signed, so it also comes in out of range.
    const bool ascii = data[0] & 1;
    const int caretIn = static_cast<int16_t>(data[1] | (data[2] << 8));
    const wxString text = FuzzText(data + 3, size - 3);

    int caret = caretIn;
    bool changed = false;
    const wxString result = CleanupTokenString(text, caret, changed, ascii);
    KEYS_FUZZ_CHECK(caret >= 0 && caret <= static_cast<int>(result.length()));
    KEYS_FUZZ_CHECK(changed || result == text);
    KEYS_FUZZ_CHECK(result.length() <= text.length());

    int again = caret;
    bool changedAgain = true;
    KEYS_FUZZ_CHECK(CleanupTokenString(result, again, changedAgain, ascii) == result);
    KEYS_FUZZ_CHECK(!changedAgain && again == caret);

    // Every bracketed item that is left converts to a keystroke.
    const std::wstring kept = result.ToStdWstring();
    for (size_t lt = kept.find(L'<'); lt != std::wstring::npos; lt = kept.find(L'<', lt + 1)) {
        const size_t gt = kept.find(L'>', lt);
        KEYS_FUZZ_CHECK(gt != std::wstring::npos);
        unsigned int code = 0;
        const wxString item = kept.substr(lt, gt - lt + 1);
        KEYS_FUZZ_CHECK(ascii ? OneTokenStringToAscii(item, code)
                              : OneTokenStringToScancode(item, code));
        lt = gt;
    }
    return 0;
}
