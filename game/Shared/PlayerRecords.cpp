/*
 * Converts the preferences store's plain records to and from JSON, for both nlohmann JSON types.
 * One Write and one Read template per record hold the field names, and the macro at the end wraps
 * them in the to_json and from_json overloads that the library looks up. Reading resets the
 * record, then lets small helpers check each number's type and range, so a bad value throws a
 * nlohmann exception. The two list records read their entries one by one and drop those that
 * throw.
 */
#include "Shared/PlayerRecords.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A float as the JSON double with the fewest digits that reads back as the same float:
// "0.1" rather than "0.10000000149011612", which keeps the progress texts short.
double ShortestDouble(float value) {
    // The longest shortest form of a float, such as "-1.17549435e-38", has 15 characters, so 32
    // leave ample room.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    const auto read = std::from_chars(text, written.ptr, shortest);
    // A NaN differs from itself and so also ends here, where the float is simply widened.
    if (written.ec != std::errc{} || read.ec != std::errc{} || static_cast<float>(shortest) != value)
        return value;
    return shortest;
}

// The key must be present, because at() throws an error of its own otherwise; both callers have
// found it before they get here.
template <class Json> [[noreturn]] void Unfit(const Json& j, const char* key, const char* what) {
    throw Json::out_of_range::create(406, std::string(key) + " is not " + what + ": " + j.at(key).dump(), &j);
}

template <class Json> void RequireObject(const Json& j) {
    // find() on a value that is not an object reports nothing found, so without this check a list
    // record given as 5 would read as an empty list instead of failing.
    if (!j.is_object())
        throw Json::type_error::create(302, "not an object: " + j.dump(), &j);
}

// Any JSON number that is a whole number in the range of int ("24", "24.0", "2.4e1").
template <class Json> void ReadInt(const Json& j, const char* key, int& field) {
    const auto found = j.find(key);
    if (found == j.end())
        return;
    // The library counts unsigned numbers as integers too, so they are excluded here. The parser
    // stores -5 as signed and 24 as unsigned, and each branch fetches the value in its own type
    // before testing the range.
    if (found->is_number_integer() && !found->is_number_unsigned()) {
        const auto value = found->template get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            field = static_cast<int>(value);
            return;
        }
    } else if (found->is_number_unsigned()) {
        // Compared in 64 bits before narrowing: 3000000000 exceeds 2147483647 and falls through to
        // Unfit instead of wrapping to a negative int.
        if (found->template get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            field = static_cast<int>(found->template get<std::uint64_t>());
            return;
        }
    } else if (found->is_number_float()) {
        const double value = found->template get<double>();
        // 2.4e1 equals its truncation 24 and passes, while 2.5 differs from 2 and fails. The range
        // is tested before the cast because converting a double outside int's range is undefined.
        if (value == std::trunc(value) && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            field = static_cast<int>(value);
            return;
        }
    } else {
        throw Json::type_error::create(302, std::string(key) + " is not a number: " + found->dump(), &j);
    }
    Unfit(j, key, "an int");
}

// Any finite JSON number that rounds to a finite float: below 2^128 - 2^103 in size (the
// shortest text of the largest float, 3.4028235e38, lies just above it).
template <class Json> void ReadFloat(const Json& j, const char* key, float& field) {
    const auto found = j.find(key);
    if (found == j.end())
        return;
    if (!found->is_number())
        throw Json::type_error::create(302, std::string(key) + " is not a number: " + found->dump(), &j);
    const double value = found->template get<double>();
    // This is 2^128 - 2^103, halfway between the largest float, 2^128 - 2^104, and 2^128. From the
    // halfway point on a value would round to infinity, hence >= below. Comparing with the largest
    // float itself would refuse the text ShortestDouble produces for it.
    constexpr double kFloatLimit = 0x1.ffffffp127;
    if (!std::isfinite(value) || std::fabs(value) >= kFloatLimit)
        Unfit(j, key, "a float");
    field = static_cast<float>(value);
}

// The entries of the array under `key` that read as T; the others are left out.
template <class T, class Json> std::vector<T> ReadEntries(const Json& j, const char* key) {
    std::vector<T> entries;
    const auto found = j.find(key);
    if (found == j.end())
        return entries;
    // Only damage inside the array is forgiven; a value of another type under the key throws and
    // so fails the whole record.
    if (!found->is_array())
        throw Json::type_error::create(302, std::string(key) + " is not an array", &j);
    for (const auto& item : *found) {
        // The try sits inside the loop so that one bad entry costs only itself. From ["a", 7, "b"]
        // read as strings, "a" and "b" remain, in that order.
        try {
            entries.push_back(item.template get<T>());
        } catch (const nlohmann::json::exception&) {
        }
    }
    return entries;
}

// The templates below serve both JSON types.

template <class Json> void Write(Json& j, const Played& p) {
    // A braced list whose items are all pairs starting with a text becomes a JSON object.
    // ordered_json keeps the order given here, while json sorts the fields by key.
    j = Json{{"groupId", p.groupId},
             {"imageId", p.imageId},
             {"number", p.number},
             {"type", p.type},
             {"progress", ShortestDouble(p.progress)},
             {"suit", p.suit},
             {"currentId", p.currentId}};
    if (!p.turns.empty())
        j["turns"] = p.turns;
}

template <class Json> void Read(const Json& j, Played& p) {
    RequireObject(j);
    // Clears what the caller's record held before, so that a missing field gets its default and
    // not a leftover value.
    p = Played{};
    ReadInt(j, "groupId", p.groupId);
    p.imageId = j.value("imageId", p.imageId);
    ReadInt(j, "number", p.number);
    ReadInt(j, "type", p.type);
    ReadFloat(j, "progress", p.progress);
    p.suit = j.value("suit", p.suit);
    ReadInt(j, "currentId", p.currentId);
    p.turns = j.value("turns", p.turns);
}

template <class Json> void Write(Json& j, const JigsawProgress& p) {
    j = Json{{"id", p.id},
             {"pos", Json{{"x", ShortestDouble(p.pos.x)},
                          {"y", ShortestDouble(p.pos.y)},
                          {"z", ShortestDouble(p.pos.z)}}}};
    if (p.turn != 0)
        j["turn"] = p.turn;
}

template <class Json> void Read(const Json& j, JigsawProgress& p) {
    RequireObject(j);
    p = JigsawProgress{};
    ReadInt(j, "id", p.id);
    // A missing position becomes an empty object, which leaves all three coordinates at their
    // defaults. A value of any other type is returned as it stands, so it needs the object check
    // that follows.
    const Json pos = j.value("pos", Json::object());
    RequireObject(pos);
    ReadFloat(pos, "x", p.pos.x);
    ReadFloat(pos, "y", p.pos.y);
    ReadFloat(pos, "z", p.pos.z);
    ReadInt(j, "turn", p.turn);
    // Brings any stored turn into 0 to 3. For -1 the remainder is -1, adding 4 gives 3, and the
    // last remainder keeps 3; 5 becomes 1. Taking the remainder first keeps the addition from
    // overflowing.
    p.turn = ((p.turn % 4) + 4) % 4;
}

template <class Json> void Write(Json& j, const JigsawProgresses& p) {
    j = Json{{"progress", p.progress}};
}

template <class Json> void Read(const Json& j, JigsawProgresses& p) {
    RequireObject(j);
    p.progress = ReadEntries<JigsawProgress>(j, "progress");
}

template <class Json> void Write(Json& j, const HistorySingle& h) {
    j = Json{{"history", h.history}};
}

template <class Json> void Read(const Json& j, HistorySingle& h) {
    RequireObject(j);
    h.history = ReadEntries<std::string>(j, "history");
}

} // namespace

// The overloads are ordinary functions, so the header can declare them with only the library's
// forward declarations, and the templates stay private here.
#define PLAYER_RECORD_JSON(Record)                                                                           \
    void to_json(nlohmann::json& j, const Record& record) {                                                  \
        Write(j, record);                                                                                    \
    }                                                                                                        \
    void to_json(nlohmann::ordered_json& j, const Record& record) {                                          \
        Write(j, record);                                                                                    \
    }                                                                                                        \
    void from_json(const nlohmann::json& j, Record& record) {                                                \
        Read(j, record);                                                                                     \
    }                                                                                                        \
    void from_json(const nlohmann::ordered_json& j, Record& record) {                                        \
        Read(j, record);                                                                                     \
    }
PLAYER_RECORD_JSON(Played)
PLAYER_RECORD_JSON(JigsawProgress)
PLAYER_RECORD_JSON(JigsawProgresses)
PLAYER_RECORD_JSON(HistorySingle)
