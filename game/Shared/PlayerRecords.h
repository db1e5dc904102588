#pragma once
// The plain records kept as JSON text in the preferences store. Fields are written in
// declaration order; on reading, a missing field keeps its default and a field of the
// wrong JSON type throws nlohmann::json::exception (PlayerSingle turns that into an
// absent record).

#include "engine/core/Math.h"

#include <charconv>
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

// One placed piece: its index in the cut and its world position when saved.
struct JigsawProgress {
    int id = 0;
    engine::Vec3 pos;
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

template <class Json> void ReadFloat(const Json& j, const char* key, float& field) {
    field = static_cast<float>(j.value(key, static_cast<double>(field)));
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
    p = Played{};
    p.groupId = j.value("groupId", p.groupId);
    p.imageId = j.value("imageId", p.imageId);
    p.number = j.value("number", p.number);
    p.type = j.value("type", p.type);
    PlayerRecordsJson::ReadFloat(j, "progress", p.progress);
    p.suit = j.value("suit", p.suit);
    p.currentId = j.value("currentId", p.currentId);
}

template <class Json> void to_json(Json& j, const JigsawProgress& p) {
    using PlayerRecordsJson::ShortestDouble;
    j = Json{{"id", p.id},
             {"pos", Json{{"x", ShortestDouble(p.pos.x)},
                          {"y", ShortestDouble(p.pos.y)},
                          {"z", ShortestDouble(p.pos.z)}}}};
}

template <class Json> void from_json(const Json& j, JigsawProgress& p) {
    p = JigsawProgress{};
    p.id = j.value("id", p.id);
    const Json pos = j.value("pos", Json::object());
    PlayerRecordsJson::ReadFloat(pos, "x", p.pos.x);
    PlayerRecordsJson::ReadFloat(pos, "y", p.pos.y);
    PlayerRecordsJson::ReadFloat(pos, "z", p.pos.z);
}

template <class Json> void to_json(Json& j, const JigsawProgresses& p) {
    j = Json{{"progress", p.progress}};
}

template <class Json> void from_json(const Json& j, JigsawProgresses& p) {
    p.progress = j.value("progress", std::vector<JigsawProgress>{});
}

template <class Json> void to_json(Json& j, const HistorySingle& h) {
    j = Json{{"history", h.history}};
}

template <class Json> void from_json(const Json& j, HistorySingle& h) {
    h.history = j.value("history", std::vector<std::string>{});
}
