#pragma once
// The plain records kept as JSON text in the preferences store. Fields are written in
// declaration order; on reading, a missing field keeps its default and a field of the
// wrong JSON type, or a number its field cannot hold (a fraction or 3e9 for an integer,
// 1e39 for a float), throws nlohmann::json::exception (PlayerSingle turns that into an
// absent record). In the two lists a bad entry is skipped instead, so one damaged piece
// position or history entry does not cost the rest. Only finite numbers are stored.

#include "engine/core/Math.h"

#include <cmath>
#include <nlohmann/json_fwd.hpp>
#include <string>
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
    // A rotation game's quarter turns of every piece, one digit '0' to '3' a piece in the
    // cut's order, as they stand for the pieces in the tray (pieces on the board keep
    // theirs with their positions). Written only when set: a record without it restores
    // the tray's pieces unturned.
    std::string turns;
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

inline bool IsFinite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace PlayerRecordsJson

// The records' JSON forms, for nlohmann::json and for nlohmann::ordered_json (which keeps
// the fields in declaration order when writing).
void to_json(nlohmann::json& j, const Played& record);
void to_json(nlohmann::ordered_json& j, const Played& record);
void from_json(const nlohmann::json& j, Played& record);
void from_json(const nlohmann::ordered_json& j, Played& record);
void to_json(nlohmann::json& j, const JigsawProgress& record);
void to_json(nlohmann::ordered_json& j, const JigsawProgress& record);
void from_json(const nlohmann::json& j, JigsawProgress& record);
void from_json(const nlohmann::ordered_json& j, JigsawProgress& record);
void to_json(nlohmann::json& j, const JigsawProgresses& record);
void to_json(nlohmann::ordered_json& j, const JigsawProgresses& record);
void from_json(const nlohmann::json& j, JigsawProgresses& record);
void from_json(const nlohmann::ordered_json& j, JigsawProgresses& record);
void to_json(nlohmann::json& j, const HistorySingle& record);
void to_json(nlohmann::ordered_json& j, const HistorySingle& record);
void from_json(const nlohmann::json& j, HistorySingle& record);
void from_json(const nlohmann::ordered_json& j, HistorySingle& record);
