/*
 * Drives one curl easy handle that delivers a download straight into its HttpRequest. Create makes
 * the handle and Configure sets its options, handing curl raw pointers to the request and to this
 * object's buffers, so both must stay in place while the transfer runs. SetFormField, if used,
 * comes after Create and before the handle starts. While curl runs, WriteBody fills the body and
 * ReportProgress the progress; ErrorText is for reading after a failure.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/net/Http.h"

#include <algorithm>

namespace engine {

size_t HttpTransfer::WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const std::size_t bytes = size * count;
    // The room left is the limit minus what is stored: with a limit of 100 and 90 bytes held, a
    // chunk of 16 exceeds the 10 left and is refused. The min keeps the unsigned subtraction from
    // wrapping below zero.
    if (request->maxBytes_ > 0 &&
        bytes > request->maxBytes_ - std::min(request->maxBytes_, request->body_.size())) {
        // Returning less than was given stops the transfer (a write error).
        request->tooLarge_ = true;
        // Swapping with an empty string gives the memory back, which clear() need not do.
        std::string().swap(request->body_);
        return 0;
    }
    request->body_.append(data, bytes);
    return bytes;
}

int HttpTransfer::ReportProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                                 curl_off_t) {
    auto* request = static_cast<HttpRequest*>(user);
    // The total is 0 while the size is unknown; progress then keeps its last value, and the
    // division by zero is avoided.
    if (downloadTotal > 0)
        request->progress_ =
            std::clamp(static_cast<float>(downloaded) / static_cast<float>(downloadTotal), 0.0f, 1.0f);
    // Any other value than 0 could make curl abort the transfer.
    return 0;
}

std::unique_ptr<HttpTransfer> HttpTransfer::Create(HttpRequest& request, const HttpTimeouts& timeouts,
                                                   const HttpOptions& options) {
    std::unique_ptr<HttpTransfer> transfer(new HttpTransfer());
    transfer->easy_.reset(curl_easy_init());
    if (!transfer->easy_)
        return nullptr;
    transfer->Configure(request, timeouts, options);
    return transfer;
}

void HttpTransfer::Configure(HttpRequest& request, const HttpTimeouts& timeouts, const HttpOptions& options) {
    CURL* easy = easy_.get();
    curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    // Keeps curl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &request);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    // A transfer slower than 1 byte per second for the stall time is given up. The time is at
    // least 1, since 0 would switch the check off.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(std::max<long long>(1, timeouts.stall.count())));
    // Local files are read only when asked for directly: a server's redirect must not
    // turn a download into a read of the device's files.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, options.webOnly ? "http,https" : "http,https,file");
    request.maxBytes_ = options.maxBytes;
    // Curl can refuse a file whose size is announced beforehand; WriteBody enforces the limit when
    // it is not.
    if (options.maxBytes > 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
}

bool HttpTransfer::SetFormField(std::string_view name, std::string_view value) {
    CURL* easy = easy_.get();
    const CurlString encodedName(curl_easy_escape(easy, name.data(), static_cast<int>(name.size())));
    const CurlString encodedValue(curl_easy_escape(easy, value.data(), static_cast<int>(value.size())));
    if (!encodedName || !encodedValue)
        return false;
    // Both parts are escaped first, so "a b" and "x&y" become "a%20b=x%26y" and the only bare "="
    // is the separator.
    postFields_ = std::string(encodedName.get()) + "=" + encodedValue.get();
    // The body lives in this object, which outlives the transfer, so curl need not copy it.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(postFields_.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postFields_.c_str());
    return true;
}

std::string HttpTransfer::ErrorText(CURLcode code) const {
    if (errorBuffer_[0] != '\0')
        return errorBuffer_.data();
    return curl_easy_strerror(code);
}

} // namespace engine
