// The C interface of the reader library, as the library exports it.
// Both our simulated library and the test libraries declare their exports from here.
#pragma once

#include "VantorConstants.h"

#if defined(_WIN32)
#define VANTOR_API __declspec(dllexport)
#define VANTOR_CALL __stdcall
#else
#define VANTOR_API __attribute__((visibility("default")))
#define VANTOR_CALL
#endif

/// File name under which the library is loaded on this platform.
#if defined(_WIN32)
#define VANTOR_LIBRARY_FILE "VantorAPI.dll"
#else
#define VANTOR_LIBRARY_FILE "libVantorAPI.so"
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define VANTOR_ENTRY(result, entry, member, reported, params, args)                                \
    VANTOR_API result VANTOR_CALL entry params;
#include "VantorEntries.h"
#undef VANTOR_ENTRY

#ifdef __cplusplus
}
#endif
