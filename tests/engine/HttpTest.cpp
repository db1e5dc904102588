/*
 * Tests the HTTP client over real sockets, against a local catalogue server and, for a reply
 * without end, a raw loopback one. A request starts with Get or Post, is carried to its end by
 * Http::Poll as in a frame loop, and then holds status, body and error. Delays set on the server
 * keep a request unanswered while a test switches the network off, aborts it or waits for a
 * time-out. The network switch and the time-outs are static settings of the client, so the fixture
 * puts them back after each test.
 */
#include "engine/net/Http.h"
#include "tools/TestCatalogueRoot.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using engine::Http;
using engine::HttpRequest;
using tools::CatalogueServer;

namespace {

// Full of characters that mean something in form data (+ = & % and space): sent without encoding,
// it would reach the server changed and be refused.
const std::string token = "a+b/c=d&e%f ==";

class HttpTest : public testing::Test {
protected:
    void SetUp() override {
        root_.WriteInRoot("catalogue.json", R"({"banners":[{"id":1,"banner":"b.jpg"}],"groups":[]})");
        // A fixed seed gives the same bytes in each run, and random bytes make a lost, repeated or
        // altered piece of the body show in the comparison.
        std::mt19937 generator(7);
        image_.resize(600 * 1024);
        for (auto& byte : image_)
            byte = static_cast<char>(generator());
        root_.WriteInRoot("big.jpg", image_);
        // Comes after the files are written, so the served folder is complete.
        StartServer();
    }
    void TearDown() override {
        // Ends the client's work first, before the settings return to their defaults. The server
        // is a member and still exists at this point.
        Http::Shutdown();
        Http::SetNetworkEnabled(true);
        Http::SetTimeouts({});
    }

    // An ASSERT leaves only this helper, but a fatal failure during SetUp makes GoogleTest skip
    // the test body, so no test runs without its server.
    void StartServer(tools::CatalogueFaults faults = {}) {
        server_ = std::make_unique<CatalogueServer>(
            tools::CatalogueServerOptions{.root = root_.path(), .token = token, .faults = faults});
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }

    // Polls as the frame loop does (1/30 s a frame) until the request is done; false
    // when it is not done within `frames`.
    static bool PollUntilDone(const HttpRequest& request, int frames = 150) {
        // 150 frames of 33 ms bound the wait at about 5 s. The request is checked before each
        // poll, so one that is already done needs no frame.
        for (int i = 0; i < frames && !request.isDone(); ++i)
            Http::Poll(33);
        return request.isDone();
    }

    TestCatalogueRoot root_;
    std::string image_;
    // Declared after root_ and so destroyed before it, while the folder it serves still exists.
    std::unique_ptr<CatalogueServer> server_;
};

TEST_F(HttpTest, PostSendsOneUrlEncodedFormField) {
    // The third case sends the right value under another name, so the field name has to arrive
    // intact as well as the value.
    const struct {
        const char* field;
        std::string value;
        int status;
    } cases[] = {{"data", token, 200}, {"data", "wrong", 403}, {"other", token, 403}};
    for (const auto& [field, value, status] : cases) {
        const auto request = Http::Post(server_->url() + CatalogueServer::bannersPath, field, value);
        ASSERT_TRUE(PollUntilDone(*request)) << field << "=" << value;
        EXPECT_EQ(request->status(), status);
        // An error status is still a reply: status() holds 403, but the request counts as failed
        // and has an error text.
        EXPECT_EQ(request->succeeded(), status == 200);
        EXPECT_EQ(request->error().empty(), status == 200) << request->error();
        if (status == 200) {
            EXPECT_NE(request->body().find("\"data\""), std::string::npos) << request->body();
        }
    }
}

TEST_F(HttpTest, GetDownloadsAnImageWithProgressUpToOne) {
    server_->SetFaults({.delayMs = 100}); // so the first frames see the request still running
    const auto request = Http::Get(server_->url() + "/big.jpg");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    float last = 0;
    for (int frame = 0; frame < 150 && !request->isDone(); ++frame) {
        Http::Poll(33);
        // Progress may rest between frames but may not fall.
        EXPECT_GE(request->progress(), last);
        EXPECT_LE(request->progress(), 1.0f);
        last = request->progress();
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(request->body(), image_);

    const auto missing = Http::Get(server_->url() + "/none.jpg");
    ASSERT_TRUE(PollUntilDone(*missing));
    EXPECT_FALSE(missing->succeeded());
    EXPECT_EQ(missing->status(), 404);
    EXPECT_FALSE(missing->error().empty());
    // The 404 has ended the request, yet progress stays below 1: full progress marks a success,
    // not merely an end.
    EXPECT_LT(missing->progress(), 1.0f);
}

TEST_F(HttpTest, ReadsFileUrlsAsStatus200EvenWithTheNetworkOff) {
    const auto file = root_.path() / "big.jpg";
    const auto missing = root_.path() / "none.jpg";
    // A file URL needs no network, so both rounds expect the same results, and the caller reads
    // status, body and progress as for a download.
    for (const bool network : {true, false}) {
        Http::SetNetworkEnabled(network);
        const auto read = Http::Get("file://" + file.string());
        ASSERT_TRUE(PollUntilDone(*read));
        EXPECT_TRUE(read->succeeded()) << read->error();
        EXPECT_EQ(read->status(), 200);
        EXPECT_EQ(read->body(), image_);
        EXPECT_EQ(read->progress(), 1.0f);

        const auto absent = Http::Get("file://" + missing.string());
        ASSERT_TRUE(PollUntilDone(*absent));
        EXPECT_FALSE(absent->succeeded());
        EXPECT_FALSE(absent->error().empty());
    }
}

TEST_F(HttpTest, NetworkOffFailsNewAndRunningRequests) {
    server_->SetFaults({.delayMs = 2000});
    const auto running = Http::Get(server_->url() + "/big.jpg");
    // One frame gets the request under way; the server's 2 s delay keeps it unanswered when the
    // switch goes off.
    Http::Poll(33);
    ASSERT_FALSE(running->isDone());

    Http::SetNetworkEnabled(false);
    EXPECT_FALSE(Http::IsReachable());
    // No Poll stands between the switch and this check: running requests end inside
    // SetNetworkEnabled itself.
    EXPECT_TRUE(running->isDone());
    EXPECT_FALSE(running->succeeded());
    EXPECT_EQ(Http::InFlightCount(), 0);

    const auto refused = Http::Post(server_->url() + CatalogueServer::bannersPath, "data", token);
    EXPECT_TRUE(refused->isDone()) << "fails at once, without a frame";
    EXPECT_FALSE(refused->succeeded());
    EXPECT_FALSE(refused->error().empty());
    int calls = 0;
    // Attached after the request has already failed. The callback must still come, at the next
    // Poll, so a caller can treat an immediate failure like a later one.
    refused->OnCompleted([&](HttpRequest& done) {
        EXPECT_EQ(&done, refused.get());
        ++calls;
    });
    EXPECT_EQ(calls, 0) << "callbacks run inside Poll only";
    Http::Poll(33);
    EXPECT_EQ(calls, 1);

    // Switching back is enough for new requests to succeed. The delay is cleared too, so the reply
    // comes soon.
    Http::SetNetworkEnabled(true);
    server_->SetFaults({});
    EXPECT_TRUE(Http::IsReachable());
    const auto again = Http::Post(server_->url() + CatalogueServer::bannersPath, "data", token);
    ASSERT_TRUE(PollUntilDone(*again));
    EXPECT_TRUE(again->succeeded()) << again->error();
}

TEST_F(HttpTest, ServerThatIsDownFailsWithoutWaitingForTheTimeout) {
    // Taken before Stop, while the server is still listening at this address.
    const std::string url = server_->url() + "/big.jpg";
    server_->Stop();
    const auto request = Http::Get(url);
    // Far below the 10 s connection time-out: a refused connection is reported at once.
    ASSERT_TRUE(PollUntilDone(*request, 30));
    EXPECT_FALSE(request->succeeded());
    // Status 0 means that no HTTP reply came at all, unlike the 403 and 404 of a server that
    // answered.
    EXPECT_EQ(request->status(), 0);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(HttpTest, StalledTransferFailsAfterTheStallTimeout) {
    // Connecting to the local server succeeds, so the 10 s connection limit plays no part and only
    // the 1 s stall limit can end the request.
    Http::SetTimeouts({.connect = std::chrono::milliseconds(10000), .stall = std::chrono::seconds(1)});
    server_->SetFaults({.delayMs = 20000});
    const auto request = Http::Get(server_->url() + "/big.jpg");
    // 90 frames: 3 s, well before the server would answer.
    ASSERT_TRUE(PollUntilDone(*request, 90));
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->status(), 0);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(HttpTest, PollWaitsRealTimeOnlyWhileRequestsAreInFlight) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    // The argument is the longest wait in milliseconds; with nothing in flight the call must come
    // back well before it.
    Http::Poll(2000);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000)) << "nothing in flight: no waiting";

    server_->SetFaults({.delayMs = 2000});
    const auto request = Http::Get(server_->url() + "/big.jpg");
    start = Clock::now();
    // Five polls of 40 ms must take at least 200 ms together, so a waiting request does not make
    // the frames run faster. The 2 s delay keeps it unfinished throughout.
    for (int frame = 0; frame < 5; ++frame)
        Http::Poll(40);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_FALSE(request->isDone());
}

TEST_F(HttpTest, CompletionCallbackRunsOnceAndMayStartTheNextRequest) {
    int first = 0;
    int second = 0;
    // Declared outside the block because the callback stores the second request here; the
    // callbacks hold references to these locals, which must outlive them.
    std::shared_ptr<HttpRequest> next;
    {
        // The caller keeps no reference: Http holds the request while it runs.
        auto request = Http::Post(server_->url() + CatalogueServer::bannersPath, "data", token);
        request->OnCompleted([&](HttpRequest& done) {
            ++first;
            EXPECT_TRUE(done.succeeded()) << done.error();
            // Starts a request while Poll is still delivering callbacks, so Poll has to cope with
            // a new request at that moment.
            next = Http::Post(server_->url() + CatalogueServer::groupsPath, "data", token);
            next->OnCompleted([&](HttpRequest&) { ++second; });
        });
    }
    // Waits for the second callback, since no reference to the first request is left to ask.
    for (int frame = 0; frame < 150 && second == 0; ++frame)
        Http::Poll(33);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->succeeded()) << next->error();
    // One more frame, to show that neither callback runs a second time.
    Http::Poll(33);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(HttpTest, AbortEndsTheRequestWithoutItsCallback) {
    server_->SetFaults({.delayMs = 2000});
    const auto request = Http::Get(server_->url() + "/big.jpg");
    bool called = false;
    request->OnCompleted([&](HttpRequest&) { called = true; });
    Http::Poll(33);
    request->Abort();
    // Abort takes effect at once: the request is done and no longer in flight before the next
    // Poll.
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(Http::InFlightCount(), 0);
    // A pending callback would run here. An aborted request drops its callback, while one refused
    // with the network off still delivers it.
    Http::Poll(33);
    EXPECT_FALSE(called);
}

// A loopback server that answers one request with a body of no announced length and
// keeps sending until the client hangs up, `limit` bytes or 10 seconds at most.
class EndlessReply {
public:
    // The address starts zeroed, so bind gets port 0 and the system picks a free one, which
    // getsockname reads back for url(). The thread starts last, when the listener and port are
    // set.
    explicit EndlessReply(std::size_t limit) : limit_(limit) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // shutdown wakes a thread still blocked in accept, so that join can return. The descriptor is
    // closed only after the join, when the thread no longer uses it.
    ~EndlessReply() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/endless.jpg"; }
    // Counts bytes the socket has taken, which may be more than the client has read; the test
    // therefore allows 64 MiB although the client's limit is 1 MiB.
    std::size_t sent() const { return sent_; }

private:
    void Serve() {
        const int client = accept(listener_, nullptr, nullptr);
        // accept fails when the destructor shuts the listener down before a client has come.
        if (client < 0)
            return;
        char request[4096];
        (void)!recv(client, request, sizeof request, 0);
        // With no Content-Length and "Connection: close" the body ends only when the connection
        // does, so the client cannot know the size beforehand.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\n\r\n";
        (void)!send(client, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string chunk(64 * 1024, 'x');
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (sent_ < limit_ && std::chrono::steady_clock::now() < deadline) {
            // MSG_NOSIGNAL turns a client's hang-up into an error result; without it SIGPIPE could
            // end the whole test process. A send may take only part of the chunk, so `n` is what
            // gets added.
            const ssize_t n = send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent_ += static_cast<std::size_t>(n);
        }
        close(client);
    }

    std::size_t limit_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the test reads it while the serving thread may still be adding to it.
    std::atomic<std::size_t> sent_ = 0;
    std::thread thread_;
};

// A reply may not be larger than its request allows: announced (the picture's length)
// or found while receiving (a stream with no length), it fails as too large and its
// bytes are let go.
TEST_F(HttpTest, RepliesOverTheirLimitFail) {
    struct Case {
        const char* what;
        std::size_t maxBytes;
        bool succeeds;
    };
    // A limit of 0 means none, and the limit itself is allowed: the 614400-byte picture passes
    // with 614400 and fails with 614399.
    const Case cases[] = {
        {"no limit", 0, true},
        {"limit above the length", image_.size() + 1, true},
        {"limit at the length", image_.size(), true},
        {"limit below the length", image_.size() - 1, false},
        {"small limit", 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto request = Http::Get(server_->url() + "/big.jpg", {.maxBytes = c.maxBytes});
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_EQ(request->succeeded(), c.succeeds) << request->error();
        if (c.succeeds) {
            EXPECT_EQ(request->body(), image_);
        } else {
            EXPECT_EQ(request->error(), "the reply is larger than " + std::to_string(c.maxBytes) + " bytes");
            EXPECT_TRUE(request->body().empty());
        }
    }

    // The server's own bounds end the stream even if the client never hangs up, so a limit that is
    // not applied shows as a failed check and not as a hang.
    const EndlessReply endless(256 * 1024 * 1024);
    const std::size_t limit = 1024 * 1024;
    const auto streamed = Http::Get(endless.url(), {.maxBytes = limit});
    ASSERT_TRUE(PollUntilDone(*streamed));
    EXPECT_FALSE(streamed->succeeded());
    EXPECT_EQ(streamed->error(), "the reply is larger than " + std::to_string(limit) + " bytes");
    EXPECT_TRUE(streamed->body().empty());
    // The client stopped long before the server's own bound.
    EXPECT_LT(endless.sent(), 64u * 1024 * 1024);
}

// Addresses from outside may name web resources only; local files stay readable by
// the game's own requests.
TEST_F(HttpTest, WebOnlyRequestsRefuseEveryOtherScheme) {
    const auto file = (root_.path() / "big.jpg").string();
    const std::string refused[] = {"file://" + file,    "FILE://" + file,      "file:/etc/passwd",
                                   "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "/etc/passwd"};
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        const auto request = Http::Get(url, {.webOnly = true});
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_FALSE(request->succeeded());
        EXPECT_TRUE(request->body().empty());
    }
    const auto web = Http::Get(server_->url() + "/big.jpg", {.webOnly = true});
    ASSERT_TRUE(PollUntilDone(*web));
    EXPECT_TRUE(web->succeeded()) << web->error();
    // Reads the same file without the option, which shows that the refusals above come from
    // webOnly and not from a file that cannot be read.
    const auto own = Http::Get("file://" + file);
    ASSERT_TRUE(PollUntilDone(*own));
    EXPECT_EQ(own->body(), image_);
}

} // namespace
