/*
 * Turns name/value argument pairs into CatalogueServerOptions through a table of setters. Parse
 * looks each name up in Setters and hands the next argument to the function found, which checks
 * the text, stores it and reports whether it was acceptable. The first problem ends parsing with
 * an error text and no options, so half-filled options never reach the caller. Options not given
 * keep the defaults of the structs.
 */
#include "tools/catalogue-server/ServerCommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace tools {
namespace {

std::optional<int> ParseInt(const std::string& text, int low, int high) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so stop must equal end: "80x" yields
    // 80 but is refused. Empty text and numbers too big for int come back as an error code.
    if (code != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

using Setter = std::function<bool(CatalogueServerOptions&, const std::string&)>;

Setter IntSetter(int CatalogueServerOptions::*field, int low, int high) {
    // Captures by copy, since the setter outlives this call inside the static table.
    return [=](CatalogueServerOptions& options, const std::string& text) {
        const auto value = ParseInt(text, low, high);
        if (value)
            options.*field = *value;
        return value.has_value();
    };
}

Setter FaultSetter(int CatalogueFaults::*field, int low, int high) {
    return [=](CatalogueServerOptions& options, const std::string& text) {
        const auto value = ParseInt(text, low, high);
        if (value)
            options.faults.*field = *value;
        return value.has_value();
    };
}

// Built on the first call and reused afterwards. The --status range starts at 100, so 0, the
// default that means no override, cannot be given on the command line.
const std::map<std::string, Setter, std::less<>>& Setters() {
    static const std::map<std::string, Setter, std::less<>> setters{
        {"--root",
         [](CatalogueServerOptions& options, const std::string& text) {
             options.root = text;
             return !text.empty();
         }},
        {"--host",
         [](CatalogueServerOptions& options, const std::string& text) {
             options.host = text;
             return !text.empty();
         }},
        {"--port", IntSetter(&CatalogueServerOptions::port, 0, 65535)},
        {"--token",
         [](CatalogueServerOptions& options, const std::string& text) {
             options.token = text;
             return !text.empty();
         }},
        {"--fail-first", FaultSetter(&CatalogueFaults::failFirst, 0, 1000000)},
        {"--delay-ms", FaultSetter(&CatalogueFaults::delayMs, 0, 3600000)},
        {"--status", FaultSetter(&CatalogueFaults::status, 100, 599)},
        {"--corrupt",
         [](CatalogueServerOptions& options, const std::string& text) {
             const auto mode = ParseCorruptMode(text);
             if (mode)
                 options.faults.corrupt = *mode;
             return mode.has_value();
         }},
    };
    return setters;
}

} // namespace

std::optional<CatalogueServerOptions> ServerCommandLine::Parse(const std::vector<std::string>& arguments,
                                                               std::string& error) {
    CatalogueServerOptions options;
    // Steps by two, name then value, so in "--token --port" the second word is taken as the token.
    // A repeated option overwrites the earlier value.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        const auto setter = Setters().find(name);
        if (setter == Setters().end()) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (!setter->second(options, arguments[i + 1])) {
            // The value is not echoed: it may be the token.
            error = "bad value for " + name;
            return std::nullopt;
        }
    }
    // Only the root is checked here; a missing token is refused later by CatalogueServer::Start.
    if (options.root.empty()) {
        error = "--root is required";
        return std::nullopt;
    }
    return options;
}

std::string_view ServerCommandLine::Usage() {
    return "usage: catalogue-server --root DIR [--host 127.0.0.1] [--port N] [--token T]\n"
           "                        [--fail-first N] [--delay-ms MS] [--status CODE]\n"
           "                        [--corrupt base64|json|truncate]\n";
}

} // namespace tools
