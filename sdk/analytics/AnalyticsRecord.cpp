/*
 * Turns a record into indented JSON text and hands its bytes to the engine's file writer; an empty
 * path counts as success.
 */
#include "sdk/analytics/AnalyticsRecord.h"

#include "engine/core/File.h"

#include <nlohmann/json.hpp>

namespace sdk {

bool WriteAnalyticsRecord(const std::filesystem::path& file, const nlohmann::json& record) {
    if (file.empty())
        return true;
    const auto text = record.dump(2);
    return engine::File::WriteBytes(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

} // namespace sdk
