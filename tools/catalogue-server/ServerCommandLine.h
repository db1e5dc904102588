#pragma once
// The catalogue server's command line:
//   catalogue-server --root DIR [--host 127.0.0.1] [--port N] [--token T]
//                    [--fail-first N] [--delay-ms MS] [--status CODE]
//                    [--corrupt base64|json|truncate]

#include "tools/catalogue-server/CatalogueServerOptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

class ServerCommandLine {
public:
    // The options named by `arguments` (those after the program's name). The token stays
    // empty when not given. Empty, with `error` set, for a missing --root, an unknown
    // option, a missing value or a value out of range.
    static std::optional<CatalogueServerOptions> Parse(const std::vector<std::string>& arguments,
                                                       std::string& error);
    static std::string_view Usage();
};

} // namespace tools
