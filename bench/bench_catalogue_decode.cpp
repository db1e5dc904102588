// Cost of turning the groups reply of a large catalogue (200 groups of 500 pictures,
// every 25th a set of four) into the catalogue indexes, in time and in heap memory,
// against two floors: one plain JSON parse of the same catalogue text, and a decode
// that reads the same reply straight into the records through SAX events, with no
// document in between.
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
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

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

// The records floor: the payload parsed by SAX events straight into the records. It
// knows the shape of a well-formed reply (an array of groups, their materials, the
// members of a set one level deep) and skips every other nested value; a scalar of
// another type than its field is passed over. It has no error texts and does not
// leave out bad records: it is the cost the game's decode cannot go below, not a
// replacement for it.
class RecordsSax final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit RecordsSax(JigsawModel& model) : model_(model) {}

    bool null() override { return true; }
    bool boolean(bool value) override { return Scalar(value); }
    bool number_integer(number_integer_t value) override { return Scalar(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar(static_cast<std::int64_t>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(value); }
    bool string(string_t& value) override { return Scalar(std::move(value)); }
    bool binary(binary_t&) override { return true; }

    bool start_object(std::size_t) override {
        if (skipDepth_ > 0 || levels_.empty()) {
            ++skipDepth_;
            return true;
        }
        switch (levels_.back()) {
        case Level::Groups:
            model_.group.emplace_back();
            levels_.push_back(Level::Group);
            break;
        case Level::Materials:
            model_.group.back().material.emplace_back();
            levels_.push_back(Level::Material);
            break;
        case Level::Suit:
            model_.group.back().material.back().suit.emplace_back();
            levels_.push_back(Level::Member);
            break;
        default:
            ++skipDepth_;
        }
        return true;
    }

    bool start_array(std::size_t) override {
        if (skipDepth_ > 0) {
            ++skipDepth_;
        } else if (levels_.empty()) {
            levels_.push_back(Level::Groups);
        } else if (levels_.back() == Level::Group && key_ == "material") {
            levels_.push_back(Level::Materials);
        } else if (levels_.back() == Level::Material && key_ == "suit") {
            levels_.push_back(Level::Suit);
        } else {
            ++skipDepth_;
        }
        return true;
    }

    bool end_object() override { return End(); }
    bool end_array() override { return End(); }

    bool key(string_t& value) override {
        key_ = std::move(value);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    enum class Level { Groups, Group, Materials, Material, Suit, Member };

    bool End() {
        if (skipDepth_ > 0)
            --skipDepth_;
        else
            levels_.pop_back();
        return true;
    }

    static void Assign(int& field, std::int64_t value) { field = static_cast<int>(value); }
    static void Assign(std::int64_t& field, std::int64_t value) { field = value; }
    static void Assign(double& field, std::int64_t value) { field = static_cast<double>(value); }
    static void Assign(double& field, double value) { field = value; }
    static void Assign(bool& field, bool value) { field = value; }
    static void Assign(std::string& field, std::string&& value) { field = std::move(value); }
    template <class Field, class Value> static void Assign(Field&, Value&&) {}

    template <class Value> void Set(JigsawGroup& g, Value&& v) {
        const std::string_view k = key_;
        if (k == "id")
            Assign(g.id, std::forward<Value>(v));
        else if (k == "name")
            Assign(g.name, std::forward<Value>(v));
        else if (k == "icon")
            Assign(g.icon, std::forward<Value>(v));
        else if (k == "sort_num")
            Assign(g.sort_num, std::forward<Value>(v));
        else if (k == "statue")
            Assign(g.statue, std::forward<Value>(v));
        else if (k == "start_time")
            Assign(g.start_time, std::forward<Value>(v));
        else if (k == "end_time")
            Assign(g.end_time, std::forward<Value>(v));
        else if (k == "relation_group")
            Assign(g.relation_group, std::forward<Value>(v));
        else if (k == "desc")
            Assign(g.desc, std::forward<Value>(v));
    }

    template <class Value> void Set(JigsawMaterial& m, Value&& v) {
        const std::string_view k = key_;
        if (k == "id")
            Assign(m.id, std::forward<Value>(v));
        else if (k == "uniqid")
            Assign(m.uniqid, std::forward<Value>(v));
        else if (k == "name")
            Assign(m.name, std::forward<Value>(v));
        else if (k == "icon")
            Assign(m.icon, std::forward<Value>(v));
        else if (k == "image2")
            Assign(m.image2, std::forward<Value>(v));
        else if (k == "image3")
            Assign(m.image3, std::forward<Value>(v));
        else if (k == "is_suit")
            Assign(m.is_suit, std::forward<Value>(v));
        else if (k == "count")
            Assign(m.count, std::forward<Value>(v));
        else if (k == "sid")
            Assign(m.sid, std::forward<Value>(v));
        else if (k == "is_hot")
            Assign(m.is_hot, std::forward<Value>(v));
        else if (k == "is_new")
            Assign(m.is_new, std::forward<Value>(v));
        else if (k == "price")
            Assign(m.price, std::forward<Value>(v));
        else if (k == "is_pay")
            Assign(m.is_pay, std::forward<Value>(v));
        else if (k == "number")
            Assign(m.number, std::forward<Value>(v));
        else if (k == "statue")
            Assign(m.statue, std::forward<Value>(v));
        else if (k == "desc")
            Assign(m.desc, std::forward<Value>(v));
    }

    template <class Value> bool Scalar(Value&& value) {
        if (skipDepth_ > 0 || levels_.empty())
            return true;
        switch (levels_.back()) {
        case Level::Group:
            Set(model_.group.back(), std::forward<Value>(value));
            break;
        case Level::Material:
            Set(model_.group.back().material.back(), std::forward<Value>(value));
            break;
        case Level::Member:
            Set(model_.group.back().material.back().suit.back(), std::forward<Value>(value));
            break;
        default:
            break;
        }
        return true;
    }

    JigsawModel& model_;
    std::vector<Level> levels_;
    int skipDepth_ = 0;
    std::string key_;
};

// The envelope is opened as the game opens it; only the payload's road differs.
std::optional<JigsawModel> DecodeGroupsFloor(std::string_view envelope) {
    std::string error;
    const auto text = CatalogueDecoder::DecodePayload(envelope, error);
    if (!text)
        return std::nullopt;
    JigsawModel model;
    RecordsSax sax(model);
    if (!nlohmann::json::sax_parse(*text, &sax))
        return std::nullopt;
    return model;
}

auto Fields(const JigsawMaterial& m) {
    return std::tie(m.id, m.uniqid, m.name, m.icon, m.image2, m.image3, m.is_suit, m.count, m.sid, m.is_hot,
                    m.is_new, m.price, m.is_pay, m.number, m.statue, m.desc);
}

bool Same(const std::vector<JigsawMaterial>& a, const std::vector<JigsawMaterial>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fields(a[i]) != Fields(b[i]) || !Same(a[i].suit, b[i].suit))
            return false;
    return true;
}

bool Same(const JigsawModel& a, const JigsawModel& b) {
    const auto fields = [](const JigsawGroup& g) {
        return std::tie(g.id, g.name, g.icon, g.sort_num, g.statue, g.start_time, g.end_time,
                        g.relation_group, g.desc);
    };
    if (a.group.size() != b.group.size())
        return false;
    for (std::size_t i = 0; i < a.group.size(); ++i)
        if (fields(a.group[i]) != fields(b.group[i]) || !Same(a.group[i].material, b.group[i].material))
            return false;
    return true;
}

// The floor is only a floor if it reads what the game reads.
const JigsawModel& CheckedGameRecords() {
    static const JigsawModel model = [] {
        std::string error;
        auto game = CatalogueDecoder::DecodeGroups(EnvelopeText(), error);
        auto floor = DecodeGroupsFloor(EnvelopeText());
        if (!game || !floor || !Same(*game, *floor) || game->group.size() != groupCount)
            std::abort();
        return std::move(*game);
    }();
    return model;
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

// The records floor alone, in time and heap: envelope → records without a document.
void BM_EnvelopeToRecordsFloor(benchmark::State& state) {
    CheckedGameRecords();
    const std::string& envelope = EnvelopeText();
    MeasureHeap(state, envelope.size(), [&] {
        auto model = DecodeGroupsFloor(envelope);
        if (!model)
            std::abort();
        return model;
    });
}

// The game's decode and the records floor taken in turn in every iteration, so both
// see the same load; "game_over_floor" is the ratio of their total times.
void BM_RecordsAgainstFloor(benchmark::State& state) {
    CheckedGameRecords();
    const std::string& envelope = EnvelopeText();
    using Clock = std::chrono::steady_clock;
    Clock::duration game{}, floor{};
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            std::string error;
            auto model = CatalogueDecoder::DecodeGroups(envelope, error);
            if (!model)
                std::abort();
            benchmark::DoNotOptimize(model);
        }
        const auto middle = Clock::now();
        {
            auto model = DecodeGroupsFloor(envelope);
            if (!model)
                std::abort();
            benchmark::DoNotOptimize(model);
        }
        const auto end = Clock::now();
        game += middle - start;
        floor += end - middle;
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["game_ms"] = ms(game);
    state.counters["floor_ms"] = ms(floor);
    state.counters["game_over_floor"] =
        std::chrono::duration<double>(game).count() / std::chrono::duration<double>(floor).count();
}

// The floor: one plain parse of the catalogue text into a JSON document.
void BM_PlainJsonParse(benchmark::State& state) {
    const std::string& text = CatalogueText();
    MeasureHeap(state, text.size(), [&] { return nlohmann::json::parse(text); });
}

BENCHMARK(BM_EnvelopeToIndexes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnvelopeToRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnvelopeToRecordsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsAgainstFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsToIndexes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
