// Fuzz target: the library search's reader of the loader's cache (/etc/ld.so.cache), read at
// every start of the window and of zentrikctl. Whatever the bytes, it must give only absolute
// paths, each once and only a few, and cost time in proportion to the cache's size.
#include "reader/LibraryRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string cache(reinterpret_cast<const char*>(data), size);
    // The name looked for: the library's own, or one the input picks from its first bytes (so
    // that the fuzzer can make entries match).
    const size_t nameLength = size > 0 ? std::min<size_t>(data[0] % 24, size - 1) : 0;
    const std::string picked(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), nameLength);
    for (const std::string& name : {std::string("libVantorAPI.so"), picked}) {
        const std::vector<std::string> files = LoaderCacheFiles(cache, name);
        if (files.size() > 16)
            std::abort();
        for (size_t i = 0; i < files.size(); ++i) {
            if (files[i].empty() || files[i][0] != '/' || files[i].find('\0') != std::string::npos)
                std::abort();
            if (std::find(files.begin(), files.begin() + static_cast<long>(i), files[i]) !=
                files.begin() + static_cast<long>(i))
                std::abort();
        }
    }
    return 0;
}
