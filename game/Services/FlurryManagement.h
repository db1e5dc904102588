#pragma once
// Starts the second analytics service once, at start-up: crash reporting, verbose logging
// and messaging on, location reporting on. A failure is logged and the game goes on
// without the service.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace sdk {
class AnalyticsAgent;
}

class FlurryManagement : public engine::Component {
public:
    // The live instance, or null.
    static FlurryManagement* Instance();

    FlurryManagement();
    ~FlurryManagement() override;

    // The service's API key, a setting of the build (never logged).
    std::string FLURRY_API_KEY;

    // The agent, or null when it did not start.
    const sdk::AnalyticsAgent* agent() const { return agent_.get(); }

    void OnCreated() override;
    void OnFirstRun() override;

private:
    static inline engine::Ref<FlurryManagement> instance;
    std::unique_ptr<sdk::AnalyticsAgent> agent_;
};
