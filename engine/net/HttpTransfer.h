#pragma once
// The curl side of one HttpRequest: the easy handle with its options, the error buffer
// and the POST body it points into (engine-internal).

#include "engine/net/CurlHandles.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class HttpRequest;
struct HttpOptions;
struct HttpTimeouts;

class HttpTransfer {
public:
    // A GET transfer that writes into `request`; empty when curl cannot make a handle.
    static std::unique_ptr<HttpTransfer> Create(HttpRequest& request, const HttpTimeouts& timeouts,
                                                const HttpOptions& options);
    // Turns the transfer into a POST of one url-encoded form field; false when the
    // field could not be encoded.
    bool SetFormField(std::string_view name, std::string_view value);

    CURL* handle() const { return easy_.get(); }
    // The text for a failed transfer: curl's detailed message when it left one.
    std::string ErrorText(CURLcode code) const;

private:
    HttpTransfer() = default;
    void Configure(HttpRequest& request, const HttpTimeouts& timeouts, const HttpOptions& options);
    static size_t WriteBody(char* data, size_t size, size_t count, void* user);
    static int ReportProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                              curl_off_t);

    CurlEasy easy_;
    std::array<char, CURL_ERROR_SIZE> errorBuffer_{};
    std::string postFields_;
};

} // namespace engine
