/*
 * Runs HTTP requests on one curl multi handle, kept with the request lists in a single State. Get
 * and Post build a request and its transfer, and Start either attaches it to the multi handle or
 * finishes it at once with an error. Poll drives the transfers; each finished one goes through
 * Complete, which detaches it and calls the request's Finish. Callbacks are never called from
 * there: they are queued in toNotify and run at the end of Poll. The lists have no locking, so all
 * calls must come from one thread.
 */
#include "engine/net/Http.h"

#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {
namespace {

constexpr const char* unreachableError = "network is unreachable";

// `prefix` is lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The cast matters because tolower is undefined for negative char values, which bytes above
    // 127 can be.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
               return expected == std::tolower(static_cast<unsigned char>(actual));
           });
}

// File addresses are exempt from the network switch and get a made-up status of 200 on success.
bool IsFileUrl(std::string_view url) {
    return StartsWithNoCase(url, "file:");
}

bool IsWebUrl(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

} // namespace

// Everything Http owns. Requests in flight hold curl easy handles that are attached to
// `multi`; they are always detached before the multi handle goes.
struct Http::State {
    CurlMulti multi;
    bool curlStarted = false;
    bool networkEnabled = true;
    HttpTimeouts timeouts;
    // These references keep a request alive while curl works on it, even if the caller has dropped
    // its own.
    std::vector<std::shared_ptr<HttpRequest>> inFlight;
    std::vector<std::shared_ptr<HttpRequest>> toNotify;

    ~State() { Release(); }

    static State& Get() {
        static State state;
        return state;
    }

    // Runs before each new request, so curl starts on first use and again after Release. The two
    // steps are checked separately: if only the multi handle failed, the next call retries just
    // that.
    bool EnsureStarted() {
        if (!curlStarted) {
            if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
                Log::Error("HTTP: curl could not be initialised");
                return false;
            }
            curlStarted = true;
        }
        if (!multi)
            multi.reset(curl_multi_init());
        return multi != nullptr;
    }

    // The easy handle must leave the multi handle before the transfer that owns it is destroyed.
    // Erasing from inFlight may drop the last reference to the request, so callers that go on
    // using it must hold one.
    void Detach(HttpRequest& request) {
        if (multi && request.transfer_)
            curl_multi_remove_handle(multi.get(), request.transfer_->handle());
        request.transfer_.reset();
        std::erase_if(inFlight, [&](const auto& held) { return held.get() == &request; });
    }

    // The list must be a copy, not inFlight itself, because Detach erases from inFlight during the
    // loop. The copy also keeps each request alive until Finish is done.
    void Fail(const std::vector<std::shared_ptr<HttpRequest>>& requests, const char* error,
              bool dropCallbacks) {
        for (const auto& request : requests) {
            Detach(*request);
            if (dropCallbacks)
                request->callback_ = nullptr;
            request->Finish(0, error);
        }
    }

    // Pending notifications are dropped first, then requests are failed without callbacks, so no
    // game code runs from here. The transfers must be gone before the multi handle, and both
    // before curl's global cleanup. The network switch and timeouts keep their values.
    void Release() {
        toNotify.clear();
        Fail(std::vector(inFlight), "aborted", true);
        multi.reset();
        if (curlStarted)
            curl_global_cleanup();
        curlStarted = false;
    }

    // Hands every transfer curl reports as finished back to its request.
    void CollectFinished() {
        int running = 0;
        curl_multi_perform(multi.get(), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // Read before the handle is removed: that invalidates the message.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            // A plain pointer is enough here, as inFlight holds the request until Complete
            // detaches it.
            HttpRequest* request = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
            if (request)
                Complete(*request, easy, result);
        }
    }

    // The status and error text are taken from the transfer first, because Detach destroys it.
    void Complete(HttpRequest& request, CURL* easy, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (result == CURLE_FILESIZE_EXCEEDED || request.tooLarge_) {
            error = "the reply is larger than " + std::to_string(request.maxBytes_) + " bytes";
            // Swapping with an empty string gives the memory back; clear() could keep the
            // capacity.
            std::string().swap(request.body_);
        } else if (result != CURLE_OK)
            error = request.transfer_->ErrorText(result);
        else if (IsFileUrl(request.url()))
            status = 200; // curl reports no status for a file that was read
        // Detach may drop the last other reference, and Finish still has to run on the request.
        const auto self = request.shared_from_this();
        Detach(request);
        request.Finish(static_cast<int>(status), std::move(error));
    }

    // Transfers advance at least once even with a wait of 0 or less. After that the loop ends at
    // the deadline or when nothing is in flight, whichever comes first.
    void WaitForTransfers(int maxWaitMs) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, maxWaitMs));
        CollectFinished();
        // Rounded up, so a frame never gives the transfers less than it promised.
        for (auto now = Clock::now(); !inFlight.empty() && now < deadline; now = Clock::now()) {
            // With 0.4 ms left this waits 1 ms; rounding down would give 0 and make the loop spin.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(left.count()), nullptr);
            CollectFinished();
        }
    }

    void RunNotifications() {
        // Callbacks may start, abort or re-arm requests: work on a list of our own.
        auto notifications = std::move(toNotify);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before
        // callbacks add to it.
        toNotify.clear();
        for (const auto& request : notifications) {
            // The flag and the callback are both cleared before the call. A callback that sets a
            // new one with OnCompleted is therefore queued again, and runs in the next round
            // instead of this one.
            request->notifyPending_ = false;
            auto callback = std::move(request->callback_);
            request->callback_ = nullptr;
            if (callback)
                callback(*request);
        }
    }
};

std::shared_ptr<HttpRequest> Http::Post(const std::string& url, std::string_view fieldName,
                                        std::string_view fieldValue, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Passkey(), url);
    auto& state = State::Get();
    if (state.EnsureStarted())
        request->transfer_ = HttpTransfer::Create(*request, state.timeouts, options);
    // A transfer that is missing because curl did not start or Create failed is caught here too,
    // before the field is set.
    if (!request->transfer_ || !request->transfer_->SetFormField(fieldName, fieldValue)) {
        request->Finish(0, "the request could not be prepared");
        return request;
    }
    return Start(std::move(request), options);
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Passkey(), url);
    auto& state = State::Get();
    if (state.EnsureStarted())
        request->transfer_ = HttpTransfer::Create(*request, state.timeouts, options);
    if (!request->transfer_) {
        request->Finish(0, "the request could not be prepared");
        return request;
    }
    return Start(std::move(request), options);
}

// Each refusal finishes the request but still returns it, so callers get a non-null pointer. No
// callback is set yet; a later OnCompleted sees the finished request and queues its callback for
// Poll.
std::shared_ptr<HttpRequest> Http::Start(std::shared_ptr<HttpRequest> request, const HttpOptions& options) {
    auto& state = State::Get();
    // curl refuses other schemes too (see HttpTransfer); this gives the clear reason.
    if (options.webOnly && !IsWebUrl(request->url())) {
        request->Finish(0, "not an http or https address");
        return request;
    }
    if (!state.networkEnabled && !IsFileUrl(request->url())) {
        request->Finish(0, unreachableError);
        return request;
    }
    if (curl_multi_add_handle(state.multi.get(), request->transfer_->handle()) != CURLM_OK) {
        request->Finish(0, "the request could not be started");
        return request;
    }
    state.inFlight.push_back(request);
    return request;
}

void Http::Detach(HttpRequest& request) {
    State::Get().Detach(request);
}

void Http::QueueNotification(HttpRequest& request) {
    // Keeps a request from being listed twice when its callback is replaced before the next Poll.
    if (request.notifyPending_)
        return;
    request.notifyPending_ = true;
    State::Get().toNotify.push_back(request.shared_from_this());
}

void Http::Poll(int maxWaitMs) {
    auto& state = State::Get();
    // Notifications run even with nothing in flight, since requests refused in Start wait there as
    // well.
    if (!state.inFlight.empty())
        state.WaitForTransfers(maxWaitMs);
    state.RunNotifications();
}

int Http::InFlightCount() {
    return static_cast<int>(State::Get().inFlight.size());
}

void Http::SetNetworkEnabled(bool enabled) {
    auto& state = State::Get();
    state.networkEnabled = enabled;
    if (enabled)
        return;
    // Collected separately because Fail changes inFlight, and because file reads must go on.
    std::vector<std::shared_ptr<HttpRequest>> cut;
    std::copy_if(state.inFlight.begin(), state.inFlight.end(), std::back_inserter(cut),
                 [](const auto& request) { return !IsFileUrl(request->url()); });
    // Callbacks are kept, so the owners hear of the failure in the next Poll.
    state.Fail(cut, unreachableError, false);
}

bool Http::IsReachable() {
    return State::Get().networkEnabled;
}

void Http::SetTimeouts(const HttpTimeouts& timeouts) {
    State::Get().timeouts = timeouts;
}

HttpTimeouts Http::Timeouts() {
    return State::Get().timeouts;
}

void Http::Shutdown() {
    State::Get().Release();
}

} // namespace engine
