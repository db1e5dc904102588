#pragma once
// How a CatalogueServer is set up, and the faults it can be told to inject.

#include "engine/core/NameTable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// How catalogue replies are damaged.
enum class CorruptMode {
    None,
    Base64,   // the Base64 part of "data" holds a character outside the alphabet
    Json,     // valid Base64, but of a JSON text cut short
    Truncate, // the HTTP body itself is cut to half its length
};

// The names of the server's --corrupt option.
inline constexpr auto kCorruptModeNames =
    engine::NameTable<CorruptMode>::Of({{CorruptMode::None, "none"},
                                        {CorruptMode::Base64, "base64"},
                                        {CorruptMode::Json, "json"},
                                        {CorruptMode::Truncate, "truncate"}},
                                       "none");

std::optional<CorruptMode> ParseCorruptMode(std::string_view name);
std::string_view CorruptModeName(CorruptMode mode);

struct CatalogueFaults {
    // The first N catalogue POSTs (counted from start, or from SetFaults) answer HTTP 500
    // with an empty body, whatever their token. Image and remote-config requests are
    // not counted, so a client's retry of the catalogue is predictable.
    int failFirst = 0;
    // Every request (catalogue, images, remote config) waits this long before answering.
    int delayMs = 0;
    // When non-zero, every catalogue POST that passes the token check answers this
    // status, still carrying the envelope as its body.
    int status = 0;
    CorruptMode corrupt = CorruptMode::None;
};

struct CatalogueServerOptions {
    // Holds catalogue.json, the image folders and (optionally) remote-config.json.
    std::filesystem::path root;
    std::string host = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    // The request token clients must send; a server without one refuses to start.
    std::string token;
    CatalogueFaults faults;
};

} // namespace tools
