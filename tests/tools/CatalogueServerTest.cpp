/*
 * Drives a catalogue server over loopback connections and checks its answers, injected faults,
 * limits and start-up errors. The fixture writes sample files into a test root, Start launches a
 * server on them with the chosen faults, PostToken sends the form request and Decode unpacks the
 * envelope for comparison. RawClient takes over where a request has to be cut short or misstated,
 * which the HTTP client would not do. The last two tests work without the fixture: one parses
 * command lines, the other spawns the built executable, reads its output through a pipe and sends
 * it a request.
 */
#include "tools/catalogue-server/CatalogueServer.h"

#include "ProgramCommand.h"
#include "engine/core/Base64.h"
#include "engine/core/Settings.h"
#include "tools/TestCatalogueRoot.h"
#include "tools/catalogue-server/ServerCommandLine.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using tools::CatalogueFaults;
using tools::CatalogueServer;
using tools::CatalogueServerOptions;
using tools::CorruptMode;
using Json = nlohmann::ordered_json;

namespace {

// Characters that must survive form encoding: "+" would turn into a space and "&", "="
// would split the field if either side got the encoding wrong.
const std::string token = "Tk+/9a=b&c%d==";

// Relative, root-relative, absolute and empty addresses, and records of the wrong shape
// that must pass through untouched.
const char* const catalogueText = R"({
  "banners": [
    {"id": 1, "name": "One", "banner": "banner/b1.jpg", "relation_id": "p1"},
    {"id": 2, "banner": "https://cdn.example/b2.jpg", "relation_id": 7},
    {"id": "three", "banner": 12},
    "not a record"
  ],
  "groups": [
    {"id": 1, "statue": 2, "icon": "/icons/g1.png", "material": [
      {"uniqid": "p1", "icon": "preview/p1.jpg", "image2": "full/p1.jpg", "image3": "", "price": 1.5},
      {"uniqid": "s1", "is_suit": true, "icon": "preview/s1.jpg", "suit": [
        {"uniqid": "m1", "icon": "preview/m1.jpg", "image2": "file:///x/m1.jpg"}]}]},
    {"id": 2, "statue": 1, "material": "oops"},
    {"id": 3, "statue": 2}
  ]
})";

// Replaces just the four letters and keeps the slash, so with base X the text "BASE/icons/g1.png"
// becomes "X/icons/g1.png". The base must not contain "BASE/" itself, because the search resumes
// at the start of the inserted text.
std::string WithBase(std::string text, const std::string& base) {
    for (auto at = text.find("BASE/"); at != std::string::npos; at = text.find("BASE/", at))
        text.replace(at, 4, base);
    return text;
}

const char* const expectedBanners = R"([
    {"id": 1, "name": "One", "banner": "BASE/banner/b1.jpg", "relation_id": "p1"},
    {"id": 2, "banner": "https://cdn.example/b2.jpg", "relation_id": 7},
    {"id": "three", "banner": 12},
    "not a record"])";

// Both "preview/p1.jpg" and "/icons/g1.png" end up with a single slash after the base. The empty
// image2-style fields and the file address stay as they are, while records nested under "suit" are
// rewritten like the outer ones.
const char* const expectedGroups = R"([
    {"id": 1, "statue": 2, "icon": "BASE/icons/g1.png", "material": [
      {"uniqid": "p1", "icon": "BASE/preview/p1.jpg", "image2": "BASE/full/p1.jpg", "image3": "", "price": 1.5},
      {"uniqid": "s1", "is_suit": true, "icon": "BASE/preview/s1.jpg", "suit": [
        {"uniqid": "m1", "icon": "BASE/preview/m1.jpg", "image2": "file:///x/m1.jpg"}]}]},
    {"id": 2, "statue": 1, "material": "oops"},
    {"id": 3, "statue": 2}])";

// SetUp writes files but starts nothing, so a test can first add files or choose faults and then
// call Start.
class CatalogueServerTest : public testing::Test {
public: // the fault table's checks use these too
    void SetUp() override {
        root_.WriteInRoot("catalogue.json", catalogueText);
        // The explicit length carries the bytes after the NUL into the string; built from the
        // literal alone, it would end there.
        root_.WriteInRoot("preview/p1.jpg", std::string("\xFF\xD8 preview bytes \0 with a NUL", 28));
    }

    // Can be called again within a test: the new server and client replace the earlier ones, which
    // starts the request and failure counts afresh.
    void Start(CatalogueFaults faults = {}) {
        CatalogueServerOptions options;
        options.root = root_.path();
        options.token = token;
        options.faults = faults;
        server_ = std::make_unique<CatalogueServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The port is read after a successful start; a server that failed to start reports 0.
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    }

    // Sends the value as the form field "data", with the library doing the encoding. The result is
    // empty if no response arrived, so it has to be tested before it is dereferenced.
    httplib::Result PostToken(const char* path, const std::string& value = token) {
        return client_->Post(path, httplib::Params{{"data", value}});
    }

    // The array an envelope carries, or a failure naming the broken step.
    static testing::AssertionResult Decode(const std::string& body, Json& payload) {
        // With exceptions turned off, a parse error gives a discarded value, which is not an
        // object and so fails the first check.
        const Json envelope = Json::parse(body, nullptr, false);
        if (!envelope.is_object() || !envelope["status"].is_number_integer() ||
            !envelope["server_time"].is_number_integer() || !envelope["data"].is_string())
            return testing::AssertionFailure() << "not an envelope: " << body;
        const auto data = envelope["data"].get<std::string>();
        // The Base64 text starts after five leading characters, which are dropped unchecked:
        // "abcdeW10=" leaves "W10=", which decodes to "[]".
        if (data.size() < 5)
            return testing::AssertionFailure() << "data too short";
        const auto text = engine::Base64::Decode(std::string_view(data).substr(5));
        if (!text)
            return testing::AssertionFailure() << "not Base64";
        payload = Json::parse(*text, nullptr, false);
        if (payload.is_discarded())
            return testing::AssertionFailure() << "not JSON: " << *text;
        return testing::AssertionSuccess();
    }

    TestCatalogueRoot root_;
    std::unique_ptr<CatalogueServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(CatalogueServerTest, AnswersBothArraysWithAbsoluteImageAddresses) {
    Start();
    const struct {
        const char* path;
        const char* expected;
    } endpoints[] = {{CatalogueServer::bannersPath, expectedBanners},
                     {CatalogueServer::groupsPath, expectedGroups}};
    for (const auto& [path, expected] : endpoints) {
        const auto reply = PostToken(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 200);
        Json payload;
        ASSERT_TRUE(Decode(reply->body, payload));
        // Ordered comparison: records keep the file's key order, too.
        EXPECT_EQ(payload, Json::parse(WithBase(expected, server_->url()))) << path;
    }
    // One request was made for each of the two endpoints.
    EXPECT_EQ(server_->catalogueRequestCount(), 2);
}

TEST_F(CatalogueServerTest, RefusesRequestsWithoutTheToken) {
    Start();
    const auto path = CatalogueServer::groupsPath;
    // Besides plainly wrong values these cover near misses: the token one character short or long,
    // which a prefix comparison would accept, the right token under another field name, next to a
    // second "data" field, as plain text, and in the query string instead of the body.
    const std::function<httplib::Result()> requests[] = {
        [&] { return PostToken(path, "wrong"); },
        [&] { return PostToken(path, ""); },
        [&] { return PostToken(path, token.substr(0, token.size() - 1)); },
        [&] { return PostToken(path, token + "x"); },
        [&] {
            return client_->Post(path, httplib::Params{{"other", token}});
        },
        [&] {
            return client_->Post(path, httplib::Params{{"data", token}, {"data", "other"}});
        },
        [&] { return client_->Post(path, token, "text/plain"); },
        [&] {
            return client_->Post(std::string(path) + "?data=" + httplib::detail::encode_query_param(token),
                                 "", "application/x-www-form-urlencoded");
        },
    };
    for (std::size_t i = 0; i < std::size(requests); ++i) {
        const auto reply = requests[i]();
        ASSERT_TRUE(reply) << "case " << i;
        EXPECT_EQ(reply->status, 403) << "case " << i;
        // A refusal must not carry an envelope, whose payload sits under "data".
        EXPECT_EQ(reply->body.find("data"), std::string::npos) << "case " << i;
    }
}

TEST_F(CatalogueServerTest, InjectsEachFault) {
    using Check = std::function<void(CatalogueServerTest&)>;
    // Checks get the fixture as a parameter, so these lambdas capture nothing. The name appears in
    // the trace of a failing case.
    const struct {
        const char* name;
        CatalogueFaults faults;
        Check check;
    } cases[] = {
        {"fail-first",
         {.failFirst = 2},
         [](CatalogueServerTest& t) {
             EXPECT_EQ(t.PostToken(CatalogueServer::bannersPath)->status, 500);
             // Images are not counted, so the client's next catalogue try is the one that fails.
             EXPECT_EQ(t.client_->Get("/preview/p1.jpg")->status, 200);
             // The second counted request. It has a wrong token and still gets 500, so the
             // injected failure comes before the token check, and refused requests use up the
             // count too.
             EXPECT_EQ(t.PostToken(CatalogueServer::groupsPath, "wrong")->status, 500);
             const auto third = t.PostToken(CatalogueServer::bannersPath);
             EXPECT_EQ(third->status, 200);
             Json payload;
             EXPECT_TRUE(Decode(third->body, payload));
         }},
        {"status",
         {.status = 503},
         [](CatalogueServerTest& t) {
             const auto reply = t.PostToken(CatalogueServer::groupsPath);
             EXPECT_EQ(reply->status, 503);
             Json payload;
             EXPECT_TRUE(Decode(reply->body, payload)) << "the envelope is still sent";
             // Here the token check wins: the injected status replaces only the status of a
             // request that would have been answered.
             EXPECT_EQ(t.PostToken(CatalogueServer::groupsPath, "wrong")->status, 403);
         }},
        {"corrupt base64",
         {.corrupt = CorruptMode::Base64},
         [](CatalogueServerTest& t) {
             // The envelope itself must still parse; the damage is confined to the Base64 text
             // inside it.
             const Json envelope = Json::parse(t.PostToken(CatalogueServer::bannersPath)->body);
             const auto data = envelope["data"].get<std::string>();
             EXPECT_FALSE(engine::Base64::Decode(std::string_view(data).substr(5)));
         }},
        {"corrupt json",
         {.corrupt = CorruptMode::Json},
         [](CatalogueServerTest& t) {
             const Json envelope = Json::parse(t.PostToken(CatalogueServer::bannersPath)->body);
             // One layer further in: envelope and Base64 are intact, and only the decoded text is
             // broken JSON.
             const auto text = engine::Base64::Decode(envelope["data"].get<std::string>().substr(5));
             ASSERT_TRUE(text);
             EXPECT_FALSE(text->empty());
             EXPECT_TRUE(Json::parse(*text, nullptr, false).is_discarded());
         }},
        {"corrupt truncate",
         {.corrupt = CorruptMode::Truncate},
         [](CatalogueServerTest& t) {
             const auto reply = t.PostToken(CatalogueServer::groupsPath);
             EXPECT_EQ(reply->status, 200);
             EXPECT_FALSE(reply->body.empty());
             // The status is 200 and the body is not empty, yet the envelope is cut off, so a
             // client notices only when it parses.
             EXPECT_TRUE(Json::parse(reply->body, nullptr, false).is_discarded());
         }},
        {"delay",
         {.delayMs = 300},
         [](CatalogueServerTest& t) {
             // The delay applies to images as well as to catalogue requests, hence one of each.
             for (const auto& request : std::initializer_list<std::function<httplib::Result()>>{
                      [&] { return t.PostToken(CatalogueServer::bannersPath); },
                      [&] { return t.client_->Get("/preview/p1.jpg"); }}) {
                 const auto start = std::chrono::steady_clock::now();
                 EXPECT_EQ(request()->status, 200);
                 EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
             }
         }},
    };
    for (const auto& [name, faults, check] : cases) {
        SCOPED_TRACE(name);
        // A fresh server for each case, so no fault or count carries over from the one before.
        Start(faults);
        check(*this);
        server_->Stop();
    }
}

TEST_F(CatalogueServerTest, FaultsChangedWhileRunningApplyToLaterRequests) {
    Start({.failFirst = 1});
    EXPECT_EQ(PostToken(CatalogueServer::bannersPath)->status, 500);
    EXPECT_EQ(PostToken(CatalogueServer::bannersPath)->status, 200);
    // With both faults set the count is served first: one 500, then 502 for the requests that
    // follow.
    server_->SetFaults({.failFirst = 1, .status = 502});
    EXPECT_EQ(PostToken(CatalogueServer::bannersPath)->status, 500) << "the failure count starts again";
    EXPECT_EQ(PostToken(CatalogueServer::bannersPath)->status, 502);
    server_->SetFaults({});
    EXPECT_EQ(PostToken(CatalogueServer::bannersPath)->status, 200);
}

TEST_F(CatalogueServerTest, ServesImagesFromTheRootOnly) {
    root_.Write(root_.outside() / "secret.jpg", "outside");
    // The link's own path lies inside the root and only its target is outside, so a check of the
    // request path alone would let it through.
    std::filesystem::create_symlink(root_.outside() / "secret.jpg", root_.path() / "link.jpg");
    root_.WriteInRoot("notes.txt", "text");
    Start();
    const auto image = client_->Get("/preview/p1.jpg");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->status, 200);
    EXPECT_EQ(image->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(image->body, std::string("\xFF\xD8 preview bytes \0 with a NUL", 28));

    // Besides the ways out of the root, plain and percent-encoded, the list holds files that exist
    // inside it but are not images, a missing image, a folder and the root itself. All get the
    // same 404, so the answer does not tell which files exist.
    const char* refused[] = {
        "/../secret.jpg", "/preview/../../secret.jpg", "/%2e%2e/secret.jpg", "/link.jpg", "/catalogue.json",
        "/notes.txt",     "/preview/none.jpg",         "/preview",           "/"};
    for (const char* path : refused) {
        const auto reply = client_->Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
        // "outside" is the content of secret.jpg, so finding it would mean the file was sent.
        EXPECT_EQ(reply->body.find("outside"), std::string::npos) << path;
    }
}

// A raw loopback connection to the server, for clients that misbehave.
class RawClient {
public:
    // Reports a failed connection through connected() instead of throwing, so the test has to
    // check it before sending.
    explicit RawClient(int port) {
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        const timeval wait{20, 0}; // far beyond the server's own time-out
        // Makes a blocked recv return -1 after 20 s, so a server that never closes cannot hang the
        // test.
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawClient() { close(socket_); }
    // The destructor closes the socket, so a copy would close the same descriptor twice.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    // MSG_NOSIGNAL keeps a connection already closed by the server from raising SIGPIPE, which
    // would end the whole test process. The result is dropped because the tests judge by what they
    // read back.
    void Send(const std::string& bytes) const {
        (void)!send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // What the server sent until it closed the connection (or 20 s passed: then
    // `closed` is false), or until `until` arrived.
    std::string ReadToEnd(bool& closed, const std::string& until = {}) const {
        std::string text;
        char buffer[4096];
        // Searches all the text so far, not just the latest piece, since the marker may arrive
        // split over two reads.
        while (until.empty() || text.find(until) == std::string::npos) {
            const ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                // Zero is an orderly close. A reset counts as closed too, as it can follow when a
                // server closes with unread input. A time-out sets another errno and gives false.
                // When the marker is found, the flag keeps the caller's value.
                closed = n == 0 || errno == ECONNRESET;
                return text;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    // True while the server keeps the connection open with nothing to read.
    bool StillWaiting() const {
        // A zero time-out makes poll return at once. Data, a close or an error would each make it
        // report the socket, so 0 means open and silent.
        pollfd entry{socket_, POLLIN, 0};
        return poll(&entry, 1, 0) == 0;
    }

private:
    int socket_ = -1;
    bool connected_ = false;
};

// A body announced larger than the server takes is refused before it is read, however
// little of it comes.
TEST_F(CatalogueServerTest, RefusesRequestBodiesOverTheCap) {
    Start();
    // One byte over the limit checks the exact boundary, and 2^30 bytes (1 GiB) a length far
    // beyond it.
    for (const std::size_t length : {CatalogueServer::kMaxBodyBytes + 1, std::size_t{1} << 30}) {
        SCOPED_TRACE(length);
        const RawClient client(server_->port());
        ASSERT_TRUE(client.connected());
        // Just the five bytes "data=" follow the headers. A server waiting for the announced body
        // would not answer yet, so a prompt 413 shows that it decided from the header.
        client.Send(std::string("POST ") + CatalogueServer::groupsPath +
                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                    "Content-Length: " +
                    std::to_string(length) + "\r\n\r\ndata=");
        bool closed = false;
        // Stops at the blank line that ends the headers; the next read then waits for the close.
        const std::string reply = client.ReadToEnd(closed, "\r\n\r\n");
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 413")) << reply;
        // The unread body is never taken for a next request.
        client.ReadToEnd(closed);
        EXPECT_TRUE(closed);
    }
    // An ordinary request afterwards shows that the refusals did not harm the server.
    const auto fine = PostToken(CatalogueServer::groupsPath);
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->status, 200);
}

// Clients that send half a request and then nothing hold their own connections only:
// others are answered meanwhile, and the silent ones are dropped after the time-out.
TEST_F(CatalogueServerTest, SlowClientsDoNotStallOthersAndAreDroppedAfterTheTimeout) {
    Start();
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawClient>(server_->port()));
        ASSERT_TRUE(slow.back()->connected());
        // The last header line has no line end, so the request is incomplete and the server has to
        // keep waiting for the rest.
        slow.back()->Send("GET /preview/p1.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    }
    for (int i = 0; i < 5; ++i) {
        const auto image = client_->Get("/preview/p1.jpg");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->status, 200);
    }
    // Answered while every slow client was still being waited for.
    for (const auto& client : slow)
        EXPECT_TRUE(client->StillWaiting());
    bool closed = false;
    // No marker is given, so this reads until the server closes or 20 s pass. Some error reply may
    // come first, but the image must not be served for half a request.
    const std::string rest = slow.front()->ReadToEnd(closed);
    EXPECT_TRUE(closed) << "the server keeps a silent client beyond its time-out";
    EXPECT_EQ(rest.find("200 OK"), std::string::npos) << rest;
}

TEST_F(CatalogueServerTest, ServesTheRemoteConfigOnlyWhenPresent) {
    Start();
    // The file is written only after this request and served by the next one without a restart, so
    // the server must look for it on each request.
    EXPECT_EQ(client_->Get("/remote-config")->status, 404);
    root_.WriteInRoot("remote-config.json", R"({"ALL":"{}"})");
    const auto reply = client_->Get("/remote-config");
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, R"({"ALL":"{}"})");

    // Per-region values may be written as objects; they are served as their JSON text.
    root_.WriteInRoot("remote-config.json", R"({"ALL":{"country":{}},"US":"","ads_game_start":1})");
    // The object under "ALL" becomes a string holding its JSON, while the number 1 stays a number
    // rather than becoming "1".
    EXPECT_EQ(nlohmann::json::parse(client_->Get("/remote-config")->body),
              nlohmann::json::parse(R"({"ALL":"{\"country\":{}}","US":"","ads_game_start":1})"));
    root_.WriteInRoot("remote-config.json", "[1,2]");
    EXPECT_EQ(client_->Get("/remote-config")->status, 500);
}

TEST_F(CatalogueServerTest, RefusesToStartWithoutTokenOrCatalogue) {
    // Each change breaks otherwise valid options in one way, so a refusal can be traced to that
    // one cause.
    const struct {
        const char* name;
        std::function<void(CatalogueServerOptions&)> change;
    } cases[] = {
        {"no token", [](CatalogueServerOptions& o) { o.token.clear(); }},
        {"no root", [&](CatalogueServerOptions& o) { o.root = root_.outside() / "missing"; }},
        {"no catalogue", [&](CatalogueServerOptions& o) { o.root = root_.outside(); }},
        {"catalogue not JSON",
         [&](CatalogueServerOptions& o) {
             root_.Write(root_.outside() / "broken" / "catalogue.json", "{\"banners\": [");
             o.root = root_.outside() / "broken";
         }},
        {"catalogue not an object",
         [&](CatalogueServerOptions& o) {
             root_.Write(root_.outside() / "array" / "catalogue.json", "[]");
             o.root = root_.outside() / "array";
         }},
    };
    for (const auto& [name, change] : cases) {
        CatalogueServerOptions options{.root = root_.path(), .token = token};
        change(options);
        CatalogueServer server(options);
        std::string error;
        EXPECT_FALSE(server.Start(&error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(server.port(), 0) << name;
    }

    Start();
    // Asks for the port the fixture's server is listening on, so binding it has to fail.
    CatalogueServer second({.root = root_.path(), .port = server_->port(), .token = token});
    std::string error;
    EXPECT_FALSE(second.Start(&error)) << "the port is taken";
    EXPECT_FALSE(error.empty());
}

TEST_F(CatalogueServerTest, BundledSampleImagesAreAllServed) {
    // Uses the sample catalogue from the source tree instead of the root that SetUp filled, so it
    // sets up server and client itself.
    CatalogueServerOptions options{.root = std::filesystem::path(JIGSAW_SOURCE_DIR) / "assets" / "catalogue",
                                   .token = token};
    server_ = std::make_unique<CatalogueServer>(options);
    ASSERT_TRUE(server_->Start());
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());

    std::vector<std::string> addresses;
    Json banners, groups;
    ASSERT_TRUE(Decode(PostToken(CatalogueServer::bannersPath)->body, banners));
    ASSERT_TRUE(Decode(PostToken(CatalogueServer::groupsPath)->body, groups));
    for (const auto& banner : banners)
        addresses.push_back(banner["banner"]);
    // A std::function held by name, because a suit contains materials of its own and the lambda
    // has to call itself. An address that is not a string throws on conversion and fails the test.
    const std::function<void(const Json&)> collect = [&](const Json& materials) {
        for (const auto& material : materials) {
            addresses.push_back(material["icon"]);
            addresses.push_back(material["image2"]);
            if (material.contains("suit"))
                collect(material["suit"]);
        }
    };
    for (const auto& group : groups)
        if (group.contains("material"))
            collect(group["material"]);

    // Without a lower bound, an empty catalogue would skip the loop below and pass.
    ASSERT_GT(addresses.size(), 20u);
    const std::string base = server_->url() + "/";
    for (const auto& address : addresses) {
        // rfind with position 0 looks only at the start, so this asks whether the address begins
        // with the server's own base.
        ASSERT_EQ(address.rfind(base, 0), 0u) << address;
        // The base ends in a slash, and starting one character earlier keeps it: "X/banner/b1.jpg"
        // with base "X/" gives "/banner/b1.jpg".
        const auto reply = client_->Get(address.substr(base.size() - 1));
        ASSERT_TRUE(reply) << address;
        EXPECT_EQ(reply->status, 200) << address;
        EXPECT_EQ(reply->body.substr(0, 2), "\xFF\xD8") << address << " is not a JPEG";
    }
}

TEST(ServerCommandLine, ParsesEveryOptionAndRejectsBadValues) {
    std::string error;
    const auto options = tools::ServerCommandLine::Parse(
        {"--root", "/srv/cat", "--host", "0.0.0.0", "--port", "8081", "--token", "T", "--fail-first", "3",
         "--delay-ms", "250", "--status", "503", "--corrupt", "truncate"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->root, "/srv/cat");
    EXPECT_EQ(options->host, "0.0.0.0");
    EXPECT_EQ(options->port, 8081);
    EXPECT_EQ(options->token, "T");
    EXPECT_EQ(options->faults.failFirst, 3);
    EXPECT_EQ(options->faults.delayMs, 250);
    EXPECT_EQ(options->faults.status, 503);
    EXPECT_EQ(options->faults.corrupt, CorruptMode::Truncate);

    const auto defaults = tools::ServerCommandLine::Parse({"--root", "r"}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->host, "127.0.0.1");
    EXPECT_EQ(defaults->port, 0);
    EXPECT_TRUE(defaults->token.empty()) << "left for the build setting";

    // In turn: no arguments, no root, an option without its value, ports above 65535, below 0 and
    // with trailing text, a status that is too low, a negative delay, an unknown corruption mode,
    // an unknown option, a count that is not a number, and an empty root.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--port", "0"},
        {"--root", "r", "--port"},
        {"--root", "r", "--port", "65536"},
        {"--root", "r", "--port", "-1"},
        {"--root", "r", "--port", "80x"},
        {"--root", "r", "--status", "99"},
        {"--root", "r", "--delay-ms", "-5"},
        {"--root", "r", "--corrupt", "gzip"},
        {"--root", "r", "--token", "SECRET", "--verbose", "1"},
        {"--root", "r", "--token", "SECRET", "--fail-first", "SECRET"},
        {"--root", ""},
    };
    for (const auto& arguments : bad) {
        std::string message;
        EXPECT_FALSE(tools::ServerCommandLine::Parse(arguments, message))
            << testing::PrintToString(arguments);
        EXPECT_FALSE(message.empty());
        // In one case the word is itself the rejected value of --fail-first, so a message may not
        // quote the offending value either.
        EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
    }
}

// The executable as scripts and end-to-end tests start it.
TEST(CatalogueServerExecutable, AnnouncesItsAddressAndUsesTheBuildToken) {
    const std::string exe = std::string(JIGSAW_BINARY_DIR) + "/tools/catalogue-server/catalogue-server";
    const std::string root = std::string(JIGSAW_SOURCE_DIR) + "/assets/catalogue";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and error share one pipe, so the check at the end that the token was not
    // printed covers both.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = ProgramCommand(exe);
    args.insert(args.end(), {"--root", root, "--port", "0"});
    // The pointers lead into the strings of args, which must therefore stay unchanged until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds its own copy of the write end, reading never reaches end of file, and
    // the final readUntil would run its full 10 s.
    close(out[1]);

    // Reads what the server prints until `done` holds or 10 s pass.
    std::string output;
    const auto readUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char buffer[256];
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            pollfd descriptor{out[0], POLLIN, 0};
            // Waits at most 100 ms at a time, so the deadline is checked again even when the
            // server prints nothing.
            if (poll(&descriptor, 1, 100) <= 0)
                continue;
            const auto count = read(out[0], buffer, sizeof buffer);
            if (count <= 0)
                break;
            output.append(buffer, static_cast<std::size_t>(count));
        }
    };
    readUntil([&] { return output.find('\n') != std::string::npos; });
    const std::string prefix = "listening on http://127.0.0.1:";
    ASSERT_EQ(output.rfind(prefix, 0), 0u) << output;
    // stoi stops at the first character that is not a digit, so "40123" followed by a line end
    // gives 40123. Port 0 was requested, so the printed line is how the test learns the real one.
    const int port = std::stoi(output.substr(prefix.size()));

    httplib::Client client("127.0.0.1", port);
    // No --token was passed, so a 200 here shows that the executable took the token from the build
    // setting.
    const auto reply = client.Post(CatalogueServer::bannersPath,
                                   httplib::Params{{"data", engine::Settings::Get("request_token")}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);

    kill(pid, SIGTERM);
    // The condition never holds, so this collects the remaining output until the server's exit
    // closes the pipe, at most 10 s. The token check below needs that complete output.
    readUntil([] { return false; });
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(out[0]);
    // SIGTERM left to its default action would end the process by signal and make WIFEXITED false,
    // so this requires the server to catch it and exit with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output.find(engine::Settings::Get("request_token")), std::string::npos)
        << "the token was printed";
}

} // namespace
