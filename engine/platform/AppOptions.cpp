/*
 * Turns the command line into AppOptions fields, walking the arguments once from left to right.
 * Flags set a bool, while the other options take the following argument as their value and check
 * it on the spot. Parsing stops at the first bad option with a message in `error`, and fields set
 * before it keep their new values.
 */
#include "engine/platform/AppOptions.h"

#include "engine/platform/Script.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// "AxB" with both parts whole numbers of at least `least`.
bool ParsePair(const std::string& text, char separator, int least, int& a, int& b) {
    // For "1080x2340" the split is at index 4, giving 1080 and 2340; a second separator stays in
    // the right part.
    const auto at = text.find(separator);
    if (at == std::string::npos)
        return false;
    return Script::ParseInt(text.substr(0, at), a) && Script::ParseInt(text.substr(at + 1), b) &&
           a >= least && b >= least;
}

} // namespace

bool AppOptions::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. A value that begins with "--" is taken like any other.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--every-frame") {
            everyFrame = true;
        } else if (arg == "--data") {
            if (!value(text))
                return false;
            data = text;
        } else if (arg == "--screen") {
            // A missing value ends here too, and this message then replaces the one set by
            // `value`.
            if (!value(text) || !ParsePair(text, 'x', 1, width, height)) {
                error = "--screen takes WxH";
                return false;
            }
        } else if (arg == "--safe-area") {
            if (!value(text) || !ParsePair(text, ',', 0, safeTop, safeBottom)) {
                error = "--safe-area takes TOP,BOTTOM in pixels";
                return false;
            }
        } else if (arg == "--frames") {
            int n = 0;
            if (!value(text) || !Script::ParseInt(text, n) || n < 0) {
                error = "--frames takes a count";
                return false;
            }
            frames = n;
        } else if (arg == "--script") {
            if (!value(script))
                return false;
        } else if (arg == "--log") {
            if (!value(log))
                return false;
        } else if (arg == "--region") {
            // The casts matter because isupper is undefined for negative char values. Lower-case
            // codes such as "us" are refused.
            if (!value(region) || region.size() != 2 ||
                !std::isupper(static_cast<unsigned char>(region[0])) ||
                !std::isupper(static_cast<unsigned char>(region[1]))) {
                error = "--region takes a two-letter code such as US";
                return false;
            }
        } else if (std::find(appOptions.begin(), appOptions.end(), arg) != appOptions.end()) {
            // The entry is made under the option's name before its value is read; if the option is
            // repeated, the last value stays.
            if (!value(appValues[arg]))
                return false;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Checked after the loop so that --screen and --safe-area may come in either order. With a
    // height of 2340, insets of 2000,340 are refused because no row is left.
    if (safeTop >= 0 && safeTop + safeBottom >= height) {
        error = "--safe-area leaves no screen";
        return false;
    }
    return true;
}

} // namespace engine
