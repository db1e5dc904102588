// Saving one piece's position with 10 and with 1200 pieces already saved for the
// picture, on a real database file. The cost should stay nearly flat as the list grows.
// BM_ProgressSaveReparsing shows, for comparison, a save that parses and re-serialises
// the whole record every time.

#include "Storage/PlayerSingle.h"
#include "engine/prefs/Preferences.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

using engine::Preferences;

namespace {

class ProgressStore {
public:
    explicit ProgressStore(int pieces)
        : dir_(std::filesystem::temp_directory_path() /
               ("jigsaw-bench-progress-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        Preferences::Open(dir_);
        PlayerSingle::AddHistoryData({1, Picture, 1200, 2, 0.f, false, 0});
        JigsawProgresses list;
        for (int id = 0; id < pieces; ++id)
            list.progress.push_back(PieceAt(id, id));
        Preferences::SetString(Key(), nlohmann::ordered_json(list).dump());
    }
    ~ProgressStore() {
        Preferences::Close();
        std::filesystem::remove_all(dir_);
    }
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    static constexpr const char* Picture = "bench-picture";
    static std::string Key() { return std::string("palyer_progress_") + Picture; }
    // A placed piece somewhere on a 4000 x 3000 board, as the game saves them.
    static JigsawProgress PieceAt(int id, int step) {
        return {id,
                {static_cast<float>(step % 4000) - 2000.37f, static_cast<float>(step % 3000) * 0.61f - 900.f,
                 -1.f}};
    }

private:
    std::filesystem::path dir_;
};

// Saves pieces spread over the list (each save moves that piece to the end).
void BM_ProgressSave(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    const ProgressStore store(pieces);
    int step = 0;
    for (auto _ : state) {
        PlayerSingle::SetPlayedProgress(ProgressStore::Picture,
                                        ProgressStore::PieceAt(step * 7919 % pieces, step));
        ++step;
    }
    state.counters["record_bytes"] = static_cast<double>(Preferences::GetString(ProgressStore::Key()).size());
}
BENCHMARK(BM_ProgressSave)->Arg(10)->Arg(1200)->Unit(benchmark::kMicrosecond);

void BM_ProgressSaveReparsing(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    const ProgressStore store(pieces);
    int step = 0;
    for (auto _ : state) {
        const JigsawProgress piece = ProgressStore::PieceAt(step * 7919 % pieces, step);
        auto list =
            nlohmann::json::parse(Preferences::GetString(ProgressStore::Key())).get<JigsawProgresses>();
        std::erase_if(list.progress, [&](const JigsawProgress& p) { return p.id == piece.id; });
        list.progress.push_back(piece);
        Preferences::SetString(ProgressStore::Key(), nlohmann::ordered_json(list).dump());
        ++step;
    }
}
BENCHMARK(BM_ProgressSaveReparsing)->Arg(10)->Arg(1200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
