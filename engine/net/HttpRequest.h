#pragma once
// One HTTP (or file:///) request made through Http. It is filled in on the main thread
// by Http::Poll; the object stays valid for as long as anyone holds it, and Http keeps
// it alive while it is in flight, so a caller may drop its pointer and still get the
// completion callback.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class HttpTransfer;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using Callback = std::function<void(HttpRequest&)>;

    // Only Http makes requests (it must own them while they run).
    class Passkey {
        friend class Http;
        Passkey() = default;
    };
    HttpRequest(Passkey, std::string url);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Done, no transport error and an HTTP status below 400 (a file:/// read that worked
    // counts as 200).
    bool succeeded() const { return done_ && error_.empty() && status_ < 400; }
    // The HTTP status; 0 when no answer was received.
    int status() const { return status_; }
    // Why the request failed (transport error or "HTTP error <status>"); empty on success.
    const std::string& error() const { return error_; }
    // The answer's bytes, also for an error status.
    const std::string& body() const { return body_; }
    // Download progress 0..1; exactly 1 once the request has succeeded.
    float progress() const { return progress_; }

    // Runs `callback` on the main thread inside Http::Poll once the request is done; for
    // a request that is done already, inside the next Poll. Replaces an earlier callback.
    void OnCompleted(Callback callback);
    // Stops the request: it becomes done and failed with the error "aborted", and its
    // callback is dropped without being called, so an owner may abort from its
    // destructor. Does nothing to a request that is done already.
    void Abort();

private:
    friend class Http;
    friend class HttpTransfer;

    void Finish(int status, std::string error);

    std::string url_;
    bool done_ = false;
    int status_ = 0;
    std::string error_;
    std::string body_;
    float progress_ = 0;
    Callback callback_;
    bool notifyPending_ = false;
    std::unique_ptr<HttpTransfer> transfer_;
    std::size_t maxBytes_ = 0; // 0: any size
    bool tooLarge_ = false;
};

} // namespace engine
