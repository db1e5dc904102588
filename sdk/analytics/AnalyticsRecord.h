#pragma once
// Writes what an analytics client was told as a small JSON file, atomically.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>

namespace sdk {

// False when the file cannot be written.
bool WriteAnalyticsRecord(const std::filesystem::path& file, const nlohmann::json& record);

} // namespace sdk
