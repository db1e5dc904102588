/*
 * Keeps the collection flag in memory and rewrites its JSON record at every call of the setter,
 * even when nothing changed.
 */
#include "sdk/analytics/AnalyticsClient.h"

#include "sdk/analytics/AnalyticsRecord.h"

#include <nlohmann/json.hpp>

namespace sdk {

AnalyticsClient::AnalyticsClient(std::filesystem::path recordFile) : recordFile_(std::move(recordFile)) {}

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    WriteAnalyticsRecord(recordFile_, {{"collection_enabled", enabled}});
}

} // namespace sdk
