/*
 * Holds a request's outcome and sees that its callback is queued through Http whether it was set
 * before or after the request finished.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/Http.h"
#include "engine/net/HttpTransfer.h"

namespace engine {

HttpRequest::HttpRequest(Passkey, std::string url) : url_(std::move(url)) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::OnCompleted(Callback callback) {
    callback_ = std::move(callback);
    if (done_ && callback_)
        Http::QueueNotification(*this);
}

void HttpRequest::Abort() {
    if (done_)
        return;
    const auto self = shared_from_this(); // Detach drops Http's reference
    Http::Detach(*this);
    // Cleared before Finish, which would otherwise queue it: an aborted request does not call
    // back.
    callback_ = nullptr;
    Finish(0, "aborted");
}

void HttpRequest::Finish(int status, std::string error) {
    transfer_.reset();
    done_ = true;
    status_ = status;
    error_ = std::move(error);
    // A reply such as 404 arrives intact as far as curl is concerned, so it becomes an error here;
    // a transfer error already given is kept.
    if (error_.empty() && status_ >= 400)
        error_ = "HTTP error " + std::to_string(status_);
    if (succeeded())
        progress_ = 1;
    if (callback_)
        Http::QueueNotification(*this);
}

} // namespace engine
