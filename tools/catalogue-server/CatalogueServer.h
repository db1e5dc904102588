#pragma once
// The development catalogue server: answers the two catalogue POSTs with the reply
// envelope, serves the catalogue's images and the remote configuration, and injects
// faults on request. Runs on its own threads; usable in-process from tests.
//
//   POST /Material_library/public/V2/Quillmosa/getHomeBanners   the banners array
//   POST /Material_library/public/V2/Quillmosa/getGroupJigsaws  the groups array
//        form field "data" (application/x-www-form-urlencoded) must equal the token,
//        else 403; the answer is {"status":..,"server_time":..,"data": 5 random
//        characters + Base64 of the array's UTF-8 JSON text}
//   GET  /remote-config    the values of root/remote-config.json (key -> value; object
//                          values are served as their JSON text), 404 when absent
//   GET  /<path>           an image file (.jpg, .jpeg, .png) under the root, else 404
//
// Limits, so that a few slow or hostile clients cannot stall the others (see
// docs/catalogue-server.md): each connection is served by one of kWorkers threads; a
// read or write that waits longer than kIoTimeout ends its connection; request bodies
// over kMaxBodyBytes are refused with 413 before they are read; replies go out without
// Nagle's delay; up to kListenBacklog connections wait to be accepted.

#include "Shared/Endpoints.h"
#include "tools/catalogue-server/CatalogueFile.h"
#include "tools/catalogue-server/CatalogueServerOptions.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace tools {

class CatalogueServer {
public:
    // The answer to GET /remote-config for a remote-config.json text; nullopt when the
    // file is not a JSON object.
    static std::optional<std::string> RemoteConfigAnswer(const std::string& file);

    static constexpr const char* bannersPath = Endpoints::kBanners;
    static constexpr const char* groupsPath = Endpoints::kGroups;
    static constexpr int kWorkers = 256;
    static constexpr int kListenBacklog = 1024;
    static constexpr std::chrono::seconds kIoTimeout{5};
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    explicit CatalogueServer(CatalogueServerOptions options);
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    // Loads the catalogue, binds and starts answering. False, with `error` set, when the
    // token is empty, the catalogue cannot be read or the address cannot be bound.
    bool Start(std::string* error = nullptr);
    // Stops answering and waits for requests in progress (a waiting delay is cut short).
    void Stop();

    // The bound port (the chosen one when the options asked for 0); 0 before Start.
    int port() const { return port_; }
    // "http://host:port".
    std::string url() const;

    // Replaces the faults; the failFirst count starts again from zero.
    void SetFaults(const CatalogueFaults& faults);
    CatalogueFaults faults() const;
    // Catalogue POSTs received so far, whatever they were answered.
    int catalogueRequestCount() const { return catalogueRequests_; }

private:
    void Route();
    void AnswerCatalogue(const httplib::Request& request, httplib::Response& response,
                         const std::string& payload);
    void AnswerRemoteConfig(httplib::Response& response) const;

    void AnswerFile(const httplib::Request& request, httplib::Response& response) const;
    bool HasToken(const httplib::Request& request) const;
    // Waits out the configured delay; false when the server is stopping meanwhile.
    bool Delay();

    CatalogueServerOptions options_;
    std::filesystem::path canonicalRoot_;
    std::optional<CatalogueFile> catalogue_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_ = false;
    int port_ = 0;
    int listenSocket_ = -1; // the bound socket, as the library's socket options saw it

    mutable std::mutex mutex_; // guards the faults, their failure count and stopping_
    std::condition_variable stopped_;
    bool stopping_ = false;
    int failuresServed_ = 0;
    std::atomic<int> catalogueRequests_ = 0;
};

} // namespace tools
