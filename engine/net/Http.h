#pragma once
// The engine's HTTP client: non-blocking requests driven from the main thread. The app
// loop calls Poll once per frame; transfers advance and completion callbacks run only
// inside Poll, so game code never sees another thread. Urls may be http://, https:// or
// file:///; redirects are followed between http(s) addresses only.

#include "engine/net/HttpRequest.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpTimeouts {
    // Time allowed to establish the connection.
    std::chrono::milliseconds connect{10000};
    // A transfer that moves less than one byte a second for this long (whole seconds,
    // at least 1) fails; this also covers a server that never answers.
    std::chrono::seconds stall{15};
};

// What one request may do.
struct HttpOptions {
    // The largest reply body accepted, in bytes (0: any size). A reply that announces a
    // larger length fails before its body arrives, and one that grows beyond it while
    // being received fails at that moment, its bytes released.
    std::size_t maxBytes = 0;
    // Only http:// and https:// addresses: for addresses that come from outside (the
    // catalogue), so that they can never read the device's own files.
    bool webOnly = false;
};

class Http {
public:
    // POST with one url-encoded form field (application/x-www-form-urlencoded). The
    // field's value is never logged.
    static std::shared_ptr<HttpRequest> Post(const std::string& url, std::string_view fieldName,
                                             std::string_view fieldValue, const HttpOptions& options = {});
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});

    // Advances every transfer. While requests are in flight it waits up to maxWaitMs of
    // real time for them (returning sooner once none is left), so simulated frames give
    // real I/O real time; with nothing in flight it returns at once. Completion
    // callbacks run here, after the waiting.
    static void Poll(int maxWaitMs);
    static int InFlightCount();

    // While the network is off every new http(s) request fails at once, requests in
    // flight fail, and IsReachable() is false. file:/// reads are local and go on
    // working.
    static void SetNetworkEnabled(bool enabled);
    static bool IsReachable();

    // Applies to requests started afterwards.
    static void SetTimeouts(const HttpTimeouts& timeouts);
    static HttpTimeouts Timeouts();

    // Aborts whatever is in flight (callbacks dropped) and releases curl; the next
    // request starts it again.
    static void Shutdown();

private:
    friend class HttpRequest;
    struct State;

    static std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request,
                                              const HttpOptions& options);
    static void Detach(HttpRequest& request);
    static void QueueNotification(HttpRequest& request);
};

} // namespace engine
