// What the test area shows of a serial reader's bytes (no window).
#include "preview/TestAreaRules.h"

#include "keys/AsciiTokens.h"

wxString SerialTestAreaText(const unsigned char* bytes, size_t count) {
    wxString nul;
    AsciiToTokenString(0, nul);
    wxString text;
    size_t run = 0; // start of the plain bytes not yet copied
    for (size_t i = 0; i <= count; ++i) {
        if (i < count && bytes[i] != '\r' && bytes[i] != 0)
            continue;
        if (i > run)
            text += wxString::From8BitData(reinterpret_cast<const char*>(bytes + run), i - run);
        if (i < count)
            text += bytes[i] == '\r' ? wxString("\n") : nul;
        run = i + 1;
    }
    return text;
}
