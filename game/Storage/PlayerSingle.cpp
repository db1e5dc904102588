#include "Storage/PlayerSingle.h"

#include "Storage/ProgressCache.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

using engine::Preferences;

namespace {

const std::string HistoryKey = "palyer_history";
constexpr const char* BadSuffix = ".bad";

std::string PlayedKey(const std::string& id) {
    return "palyer_played_" + id;
}
std::string ProgressKey(const std::string& id) {
    return "palyer_progress_" + id;
}

// An unreadable record is read as absent; its text is kept aside under key + ".bad"
// first, so the record that replaces it does not destroy the only copy.
template <class Record> std::optional<Record> Parse(const std::string& key, const std::string& text) {
    try {
        return nlohmann::json::parse(text).get<Record>();
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error("PlayerSingle: cannot read " + key + " (kept as " + key + BadSuffix +
                           "): " + error.what());
        Preferences::SetString(key + BadSuffix, text);
        return std::nullopt;
    }
}

// The stored record under `key`, or nothing when it is absent, empty or unreadable.
template <class Record> std::optional<Record> Read(const std::string& key) {
    const std::string text = Preferences::GetString(key);
    if (text.empty())
        return std::nullopt;
    return Parse<Record>(key, text);
}

template <class Record> std::string Text(const Record& record) {
    return nlohmann::ordered_json(record).dump();
}

template <class Record> void Write(const std::string& key, const Record& record) {
    Preferences::SetString(key, Text(record));
}

// The progress of the picture played last; guarded by its own lock because it is
// process-wide state.
std::mutex cacheMutex;
ProgressCache& Cache() {
    static ProgressCache cache;
    return cache;
}

} // namespace

HistorySingle PlayerSingle::GetHistoryData() {
    return Read<HistorySingle>(HistoryKey).value_or(HistorySingle{});
}

// The history and a picture's two records change together, in one commit, so that
// every id of the history has its record and every record is in the history.
std::string PlayerSingle::AddHistoryData(const Played& played) {
    HistorySingle history = GetHistoryData();
    const std::string& id = played.imageId;
    std::erase(history.history, id); // listed once, at the end
    history.history.push_back(id);
    Preferences::InOneCommit([&] {
        Preferences::SetString(PlayedKey(id), Text(played));
        Preferences::SetString(ProgressKey(id), Text(JigsawProgresses{}));
        Preferences::SetString(HistoryKey, Text(history));
    });
    return id;
}

void PlayerSingle::RemoveHistoryData(const std::string& id) {
    HistorySingle history = GetHistoryData();
    const auto found = std::find(history.history.begin(), history.history.end(), id);
    if (found == history.history.end())
        return;
    history.history.erase(found);
    Preferences::InOneCommit([&] {
        Preferences::DeleteKey(PlayedKey(id));
        Preferences::DeleteKey(ProgressKey(id));
        Preferences::SetString(HistoryKey, Text(history));
    });
}

std::optional<Played> PlayerSingle::GetPlayed(const std::string& id) {
    const std::string key = PlayedKey(id);
    if (!Preferences::HasKey(key))
        return std::nullopt;
    return Parse<Played>(key, Preferences::GetString(key));
}

void PlayerSingle::SetPlayed(const std::string& id, const Played& played) {
    Write(PlayedKey(id), played);
}

JigsawProgresses PlayerSingle::GetPlayedProgress(const std::string& id) {
    const std::string key = ProgressKey(id);
    {
        std::lock_guard lock(cacheMutex);
        if (Cache().Holds(key))
            return JigsawProgresses{Cache().Entries()};
    }
    return Read<JigsawProgresses>(key).value_or(JigsawProgresses{});
}

void PlayerSingle::SetPlayedProgress(const std::string& id, const JigsawProgress& piece) {
    SetPlayedProgress(id, std::span<const JigsawProgress>(&piece, 1));
}

void PlayerSingle::SetPlayedProgress(const std::string& id, std::span<const JigsawProgress> pieces) {
    const std::string key = ProgressKey(id);
    std::lock_guard lock(cacheMutex);
    ProgressCache& cache = Cache();
    if (!cache.Holds(key)) {
        const std::uint64_t version = Preferences::Version(key);
        cache.Load(key, version, Read<JigsawProgresses>(key).value_or(JigsawProgresses{}));
    }
    for (const JigsawProgress& piece : pieces) {
        cache.Remove(piece.id);
        if (piece.pos.x == RemovedX)
            continue;
        // A position that is no number cannot be read back: the piece is kept as one
        // in the tray rather than stored as null.
        if (!PlayerRecordsJson::IsFinite(piece.pos)) {
            engine::Log::Warning("PlayerSingle: piece " + std::to_string(piece.id) + " of " + id +
                                 " has no finite position; not saved");
            continue;
        }
        cache.Append(piece);
    }
    cache.Save();
}
