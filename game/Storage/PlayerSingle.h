#pragma once
// The play history, the play records and the saved piece positions of pictures, kept
// as JSON text in the preferences store under "palyer_history", "palyer_played_" + id
// and "palyer_progress_" + id (the picture id appended unchanged).
//
// A stored record that cannot be read (bad JSON, wrong field types) is logged as an
// error, its text kept aside under its key + ".bad", and read as absent or empty.

#include "Shared/PlayerRecords.h"

#include <optional>
#include <span>
#include <string>

class PlayerSingle {
public:
    // The x of a saved position that means "forget this piece"; never stored.
    static constexpr float RemovedX = -20000.f;

    static HistorySingle GetHistoryData();
    // Appends the picture to the history (moving it to the end when it is listed
    // already: an id is never listed twice), stores its record and an empty progress
    // record, all in one commit; returns its id.
    static std::string AddHistoryData(const Played& played);
    // When `id` is in the history: drops it and both per-picture keys, in one commit.
    static void RemoveHistoryData(const std::string& id);

    static std::optional<Played> GetPlayed(const std::string& id);
    static void SetPlayed(const std::string& id, const Played& played);

    static JigsawProgresses GetPlayedProgress(const std::string& id);
    // Replaces the piece's saved position (the new one goes to the end), or only
    // removes it when piece.pos.x is RemovedX.
    static void SetPlayedProgress(const std::string& id, const JigsawProgress& piece);
    // The same for several pieces, in order, written to the store in one commit (a group
    // of pieces that snaps or links at once).
    static void SetPlayedProgress(const std::string& id, std::span<const JigsawProgress> pieces);
};
