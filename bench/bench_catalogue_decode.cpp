// Cost of turning the groups reply of a large catalogue (200 groups of 500 pictures,
// every 25th a set of four) into the catalogue indexes, in time and in heap memory,
// against the floor of one plain JSON parse of the same catalogue text.
//
// Memory is counted by replacing the global allocation functions of this program:
// every allocation adds its usable size to a running total, every release takes it
// off, and the highest total reached is kept. Each benchmark resets the high-water
// mark to the current total before an iteration and reports how far above that the
// iteration went ("peak_MiB") and what it still held at the end ("kept_MiB", the
// result that stays alive). Only heap memory is counted, not the stack.

#include "Catalogue/CatalogueDecoder.h"
#include "Catalogue/ServerProtocol.h"
#include "Shared/Context.h"
#include "engine/core/Base64.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void Count(void* block) {
    const std::size_t now =
        liveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) + malloc_usable_size(block);
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block)
        Count(block);
    return block;
}

void Release(void* block) {
    if (!block)
        return;
    liveBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}

namespace {

constexpr int groupCount = 200;
constexpr int picturesPerGroup = 500;
constexpr int setEvery = 25;
constexpr int membersPerSet = 4;

nlohmann::json Material(const std::string& uniqid, int number, bool isSuit) {
    return {{"id", number},
            {"uniqid", uniqid},
            {"name", "Picture " + uniqid},
            {"icon", "http://127.0.0.1:8080/preview/" + uniqid + ".jpg"},
            {"image2", "http://127.0.0.1:8080/full/" + uniqid + ".jpg"},
            {"image3", ""},
            {"is_suit", isSuit},
            {"count", isSuit ? membersPerSet : 0},
            {"sid", ""},
            {"is_hot", number % 7 == 0},
            {"is_new", number % 11 == 0},
            {"price", 0.99},
            {"is_pay", false},
            {"number", number},
            {"statue", 2},
            {"desc", ""}};
}

// The payload: the JSON array of groups. A tenth of the pictures repeat one of the
// previous group, as categories that share pictures do.
const std::string& CatalogueText() {
    static const std::string text = [] {
        nlohmann::json groups = nlohmann::json::array();
        int number = 0;
        for (int g = 0; g < groupCount; ++g) {
            nlohmann::json materials = nlohmann::json::array();
            for (int p = 0; p < picturesPerGroup; ++p) {
                ++number;
                const int owner = (p % 10 == 0 && g > 0) ? g - 1 : g;
                std::string uniqid = "g";
                uniqid.append(std::to_string(owner)).append("p").append(std::to_string(p));
                if (p % setEvery != 0) {
                    materials.push_back(Material(uniqid, number, false));
                    continue;
                }
                nlohmann::json set = Material("set" + uniqid, number, true);
                set["suit"] = nlohmann::json::array();
                for (int m = 0; m < membersPerSet; ++m)
                    set["suit"].push_back(Material(uniqid + "m" + std::to_string(m), number, false));
                materials.push_back(std::move(set));
            }
            groups.push_back({{"id", g + 1},
                              {"name", "Category " + std::to_string(g + 1)},
                              {"icon", ""},
                              {"sort_num", groupCount - g},
                              {"statue", g % 20 == 19 ? 1 : 2},
                              {"start_time", 0},
                              {"end_time", 0},
                              {"relation_group", ""},
                              {"desc", ""},
                              {"material", std::move(materials)}});
        }
        return groups.dump();
    }();
    return text;
}

const std::string& EnvelopeText() {
    static const std::string text =
        nlohmann::json{{"status", 1},
                       {"server_time", 1700000000},
                       {"data", "Xy7q9" + engine::Base64::Encode(CatalogueText())}}
            .dump();
    return text;
}

// Runs `work` once per iteration and reports its heap high-water mark above the level
// at its start, and what it kept.
template <class Work> void MeasureHeap(benchmark::State& state, std::size_t textBytes, Work work) {
    std::size_t peak = 0, kept = 0;
    for (auto _ : state) {
        const std::size_t before = liveBytes.load();
        peakBytes.store(before);
        {
            auto result = work();
            kept = liveBytes.load() - before;
            benchmark::DoNotOptimize(result);
        }
        peak = std::max(peak, peakBytes.load() - before);
    }
    constexpr double mib = 1024.0 * 1024.0;
    state.counters["peak_MiB"] = static_cast<double>(peak) / mib;
    state.counters["kept_MiB"] = static_cast<double>(kept) / mib;
    state.counters["text_MiB"] = static_cast<double>(textBytes) / mib;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * textBytes));
}

// The whole road of a groups reply: envelope → records → indexes.
void BM_EnvelopeToIndexes(benchmark::State& state) {
    const std::string& envelope = EnvelopeText();
    MeasureHeap(state, envelope.size(), [&] {
        auto context = std::make_unique<Context>();
        std::string error;
        const auto model = CatalogueDecoder::DecodeGroups(envelope, error);
        if (!model)
            std::abort();
        ServerProtocol::AnalyzeData(*model, context->id2group, context->id2picture, context->id2suitgroup,
                                    context->id2suit, context->group2Pictures);
        return context;
    });
}

// The decoding steps alone: envelope → records.
void BM_EnvelopeToRecords(benchmark::State& state) {
    const std::string& envelope = EnvelopeText();
    MeasureHeap(state, envelope.size(), [&] {
        std::string error;
        auto model = CatalogueDecoder::DecodeGroups(envelope, error);
        if (!model)
            std::abort();
        return model;
    });
}

// The indexing alone: records → indexes.
void BM_RecordsToIndexes(benchmark::State& state) {
    std::string error;
    const auto model = CatalogueDecoder::DecodeGroups(EnvelopeText(), error);
    if (!model)
        std::abort();
    MeasureHeap(state, EnvelopeText().size(), [&] {
        auto context = std::make_unique<Context>();
        ServerProtocol::AnalyzeData(*model, context->id2group, context->id2picture, context->id2suitgroup,
                                    context->id2suit, context->group2Pictures);
        return context;
    });
}

// The floor: one plain parse of the catalogue text into a JSON document.
void BM_PlainJsonParse(benchmark::State& state) {
    const std::string& text = CatalogueText();
    MeasureHeap(state, text.size(), [&] { return nlohmann::json::parse(text); });
}

BENCHMARK(BM_EnvelopeToIndexes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnvelopeToRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsToIndexes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
