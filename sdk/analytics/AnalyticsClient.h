#pragma once
// The companion analytics client: it only records whether collection is enabled. What
// it is told is written to a small JSON file in the data folder, so a run can be checked.

#include <filesystem>

namespace sdk {

class AnalyticsClient {
public:
    explicit AnalyticsClient(std::filesystem::path recordFile);

    void SetAnalyticsCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collectionEnabled_; }

private:
    std::filesystem::path recordFile_;
    bool collectionEnabled_ = false;
};

} // namespace sdk
