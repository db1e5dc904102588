#pragma once
// The plain records kept as JSON text in the preferences store. Fields are written in
// declaration order; on reading, a missing field keeps its default and a field of the
// wrong JSON type, or a number its field cannot hold (a fraction or 3e9 for an integer,
// 1e39 for a float), throws nlohmann::json::exception (PlayerSingle turns that into an
// absent record). In the two lists a bad entry is skipped instead, so one damaged piece
// position or history entry does not cost the rest. Only finite numbers are stored.

#include "engine/core/Math.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

// The play record of one picture.
struct Played {
    int groupId = 0;
    std::string imageId;
    int number = 0;       // piece count, columns x rows
    int type = 0;         // 2 if split screen, plus 1 if rotation is on
    float progress = 0.f; // percent done; exactly 100 means finished
    bool suit = false;
    int currentId = 0; // the split-screen region being played
};

// One placed piece: its index in the cut, its world position when saved and how far it
// is turned (quarter turns clockwise; written only when turned, so a record without it
// reads as unturned).
struct JigsawProgress {
    int id = 0;
    engine::Vec3 pos;
    int turn = 0;
};

// The saved positions of one picture, at most one per piece.
struct JigsawProgresses {
    std::vector<JigsawProgress> progress;
};

// Identifiers of the started pictures, oldest first.
struct HistorySingle {
    std::vector<std::string> history;
};

namespace PlayerRecordsJson {

// A float as the JSON double with the fewest digits that reads back as the same float:
// "0.1" rather than "0.10000000149011612", which keeps the progress texts short.
inline double ShortestDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    const auto read = std::from_chars(text, written.ptr, shortest);
    if (written.ec != std::errc{} || read.ec != std::errc{} || static_cast<float>(shortest) != value)
        return value;
    return shortest;
}

template <class Json> [[noreturn]] void Unfit(const Json& j, const char* key, const char* what) {
    throw Json::out_of_range::create(406, std::string(key) + " is not " + what + ": " + j.at(key).dump(), &j);
}

template <class Json> void RequireObject(const Json& j) {
    if (!j.is_object())
        throw Json::type_error::create(302, "not an object: " + j.dump(), &j);
}

// Any JSON number that is a whole number in the range of int ("24", "24.0", "2.4e1").
template <class Json> void ReadInt(const Json& j, const char* key, int& field) {
    const auto found = j.find(key);
    if (found == j.end())
        return;
    if (found->is_number_integer() && !found->is_number_unsigned()) {
        const auto value = found->template get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            field = static_cast<int>(value);
            return;
        }
    } else if (found->is_number_unsigned()) {
        if (found->template get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            field = static_cast<int>(found->template get<std::uint64_t>());
            return;
        }
    } else if (found->is_number_float()) {
        const double value = found->template get<double>();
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
    if (!found->is_array())
        throw Json::type_error::create(302, std::string(key) + " is not an array", &j);
    for (const auto& item : *found) {
        try {
            entries.push_back(item.template get<T>());
        } catch (const nlohmann::json::exception&) {
        }
    }
    return entries;
}

inline bool IsFinite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace PlayerRecordsJson

template <class Json> void to_json(Json& j, const Played& p) {
    using PlayerRecordsJson::ShortestDouble;
    j = Json{{"groupId", p.groupId},
             {"imageId", p.imageId},
             {"number", p.number},
             {"type", p.type},
             {"progress", ShortestDouble(p.progress)},
             {"suit", p.suit},
             {"currentId", p.currentId}};
}

template <class Json> void from_json(const Json& j, Played& p) {
    using PlayerRecordsJson::ReadFloat;
    using PlayerRecordsJson::ReadInt;
    PlayerRecordsJson::RequireObject(j);
    p = Played{};
    ReadInt(j, "groupId", p.groupId);
    p.imageId = j.value("imageId", p.imageId);
    ReadInt(j, "number", p.number);
    ReadInt(j, "type", p.type);
    ReadFloat(j, "progress", p.progress);
    p.suit = j.value("suit", p.suit);
    ReadInt(j, "currentId", p.currentId);
}

template <class Json> void to_json(Json& j, const JigsawProgress& p) {
    using PlayerRecordsJson::ShortestDouble;
    j = Json{{"id", p.id},
             {"pos", Json{{"x", ShortestDouble(p.pos.x)},
                          {"y", ShortestDouble(p.pos.y)},
                          {"z", ShortestDouble(p.pos.z)}}}};
    if (p.turn != 0)
        j["turn"] = p.turn;
}

template <class Json> void from_json(const Json& j, JigsawProgress& p) {
    using PlayerRecordsJson::ReadFloat;
    PlayerRecordsJson::RequireObject(j);
    p = JigsawProgress{};
    PlayerRecordsJson::ReadInt(j, "id", p.id);
    const Json pos = j.value("pos", Json::object());
    PlayerRecordsJson::RequireObject(pos);
    ReadFloat(pos, "x", p.pos.x);
    ReadFloat(pos, "y", p.pos.y);
    ReadFloat(pos, "z", p.pos.z);
    PlayerRecordsJson::ReadInt(j, "turn", p.turn);
    p.turn = ((p.turn % 4) + 4) % 4;
}

template <class Json> void to_json(Json& j, const JigsawProgresses& p) {
    j = Json{{"progress", p.progress}};
}

template <class Json> void from_json(const Json& j, JigsawProgresses& p) {
    PlayerRecordsJson::RequireObject(j);
    p.progress = PlayerRecordsJson::ReadEntries<JigsawProgress>(j, "progress");
}

template <class Json> void to_json(Json& j, const HistorySingle& h) {
    j = Json{{"history", h.history}};
}

template <class Json> void from_json(const Json& j, HistorySingle& h) {
    PlayerRecordsJson::RequireObject(j);
    h.history = PlayerRecordsJson::ReadEntries<std::string>(j, "history");
}
