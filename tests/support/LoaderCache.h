// Loader caches (the bytes of /etc/ld.so.cache, new format) made up for the library search's
// tests, its fuzz target's seeds and its benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace loadercache {

inline std::string Word(uint32_t v) {
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

/// A loader cache in the new format: (flags, name, path) entries.
inline std::string Make(const std::vector<std::tuple<uint32_t, std::string, std::string>>& libs) {
    std::string strings;
    std::vector<std::pair<uint32_t, uint32_t>> offsets;
    const size_t stringsAt = 48 + 24 * libs.size();
    for (const auto& [flags, name, path] : libs) {
        const uint32_t key = static_cast<uint32_t>(stringsAt + strings.size());
        strings += name + '\0';
        offsets.push_back({key, static_cast<uint32_t>(stringsAt + strings.size())});
        strings += path + '\0';
    }
    std::string out = "glibc-ld.so.cache1.1" + Word(static_cast<uint32_t>(libs.size())) +
                      Word(static_cast<uint32_t>(strings.size())) + std::string(20, '\0');
    for (size_t i = 0; i < libs.size(); ++i)
        out += Word(std::get<0>(libs[i])) + Word(offsets[i].first) + Word(offsets[i].second) +
               std::string(12, '\0');
    return out + strings;
}

/// A cache of about `bytes` made to be slow to read: half of it entries of this machine's
/// kind whose names and paths all point into the other half, one long text without an end.
/// A reader that looks for the end of each entry's text reads the whole cache once per entry.
inline std::string Crafted(size_t bytes) {
    const size_t entries = bytes / 2 / 24;
    const uint32_t filler = static_cast<uint32_t>(48 + 24 * entries);
    std::string out = "glibc-ld.so.cache1.1" + Word(static_cast<uint32_t>(entries)) +
                      Word(static_cast<uint32_t>(bytes - filler)) + std::string(20, '\0');
    out.reserve(bytes);
    for (size_t i = 0; i < entries; ++i)
        out += Word(0x0303) + Word(filler) + Word(filler + 1) + std::string(12, '\0');
    out.append(bytes > out.size() ? bytes - out.size() : 0, 'l');
    return out;
}

} // namespace loadercache
