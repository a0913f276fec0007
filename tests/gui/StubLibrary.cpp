// A reader library that exports every entry point and does nothing. The build compiles it
// several times with one entry renamed away (-DusbConnect=omitted_usbConnect), giving libraries
// that lack exactly that entry, for the binding's tests.
#include "vantor/VantorApi.h"

template <typename T> static T Neutral() {
    return T();
}

extern "C" {
#define VANTOR_ENTRY(result, entry, member, reported, params, args)                                \
    VANTOR_API result VANTOR_CALL entry params {                                                   \
        return Neutral<result>();                                                                  \
    }
#include "vantor/VantorEntries.h"
#undef VANTOR_ENTRY
}
