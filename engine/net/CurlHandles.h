#pragma once
// Owning wrappers over libcurl handles (engine-internal: only engine/net includes this).

#include <curl/curl.h>

#include <memory>

namespace engine {

struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

} // namespace engine
