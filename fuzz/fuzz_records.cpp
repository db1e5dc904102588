// Saved records as the store gives them back: reading may refuse a record (an
// exception of the JSON library, which the store's reader catches) but never crashes,
// and whatever is read holds only finite positions and writes back to the same record.
#include "Shared/PlayerRecords.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

template <class Record> void RoundTrip(const nlohmann::json& json) {
    Record record;
    try {
        record = json.get<Record>();
    } catch (const nlohmann::json::exception&) {
        return;
    }
    const std::string text = nlohmann::ordered_json(record).dump();
    const nlohmann::ordered_json again = nlohmann::ordered_json(nlohmann::json::parse(text).get<Record>());
    if (again.dump() != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded())
        return 0;
    RoundTrip<Played>(json);
    RoundTrip<HistorySingle>(json);
    RoundTrip<JigsawProgresses>(json);
    try {
        for (const JigsawProgress& piece : json.get<JigsawProgresses>().progress)
            if (!PlayerRecordsJson::IsFinite(piece.pos))
                std::abort();
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
