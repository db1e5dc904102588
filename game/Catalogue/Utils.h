#pragma once
// Settings and small helpers shared by the screens and the catalogue. The catalogue
// settings come from the build settings at each call, so a base address given on the
// command line applies whenever it is set.

#include "engine/net/Http.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class Utils {
public:
    // The banners endpoint: the catalogue server's base address + its path.
    static std::string banner_url();
    // The groups endpoint: the same base address + its path.
    static std::string data_url();
    // The token sent with both catalogue requests. A secret: never log it.
    static std::string cipherRelease();

    // What a reply may hold: the catalogue's two arrays, a preview or banner image, or a
    // full-size picture.
    enum class Reply { Catalogue, Preview, Picture };
    // The request options for one kind of reply: its largest size, from the build settings
    // "catalogue_max_bytes", "preview_max_bytes" and "picture_max_bytes" (bytes), and for the
    // images, whose addresses come from the catalogue, http and https addresses only.
    static engine::HttpOptions RequestOptions(Reply kind);

    // The image cache folders under the persistent data folder, with a trailing "/".
    static std::string tex_preview_path();
    static std::string tex_banner_path();
    // An identifier may name a cache file only if it is a plain file name: not empty,
    // no path separator, not "." or "..".
    static bool IsPlainFileName(std::string_view id);
    // Names without extension of the files in `folder`; empty if it does not exist.
    static std::vector<std::string> ListCachedIds(const std::string& folder);
    // One cache-clearing tick: deletes the cached previews and banners of the stale
    // pictures of the context and rebuilds its two cache lists. Main thread.
    static void ClearCacheImage();

    // A new list with the same elements in random order: each element, taken in order,
    // is inserted at a uniformly chosen position from 0 to the current length of the
    // new list. Seeded from the clock.
    template <class T> static std::vector<T> RandomSortList(const std::vector<T>& list) {
        return RandomSortList(
            list,
            static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    }

    // The same with a given seed, so that an order can be reproduced.
    template <class T> static std::vector<T> RandomSortList(const std::vector<T>& list, std::uint64_t seed) {
        std::mt19937_64 generator(seed);
        std::vector<T> sorted;
        sorted.reserve(list.size());
        for (const T& item : list) {
            std::uniform_int_distribution<std::size_t> position(0, sorted.size());
            sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(position(generator)), item);
        }
        return sorted;
    }
};
