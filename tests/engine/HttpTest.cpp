#include "engine/net/Http.h"
#include "tools/TestCatalogueRoot.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>

using engine::Http;
using engine::HttpRequest;
using tools::CatalogueServer;

namespace {

const std::string token = "a+b/c=d&e%f ==";

class HttpTest : public testing::Test {
protected:
    void SetUp() override {
        root_.WriteInRoot("catalogue.json", R"({"banners":[{"id":1,"banner":"b.jpg"}],"groups":[]})");
        std::mt19937 generator(7);
        image_.resize(600 * 1024);
        for (auto& byte : image_)
            byte = static_cast<char>(generator());
        root_.WriteInRoot("big.jpg", image_);
        StartServer();
    }
    void TearDown() override {
        Http::Shutdown();
        Http::SetNetworkEnabled(true);
        Http::SetTimeouts({});
    }

    void StartServer(tools::CatalogueFaults faults = {}) {
        server_ = std::make_unique<CatalogueServer>(
            tools::CatalogueServerOptions{.root = root_.path(), .token = token, .faults = faults});
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }

    // Polls as the frame loop does (1/30 s a frame) until the request is done; false
    // when it is not done within `frames`.
    static bool PollUntilDone(const HttpRequest& request, int frames = 150) {
        for (int i = 0; i < frames && !request.isDone(); ++i)
            Http::Poll(33);
        return request.isDone();
    }

    TestCatalogueRoot root_;
    std::string image_;
    std::unique_ptr<CatalogueServer> server_;
};

TEST_F(HttpTest, PostSendsOneUrlEncodedFormField) {
    const struct {
        const char* field;
        std::string value;
        int status;
    } cases[] = {{"data", token, 200}, {"data", "wrong", 403}, {"other", token, 403}};
    for (const auto& [field, value, status] : cases) {
        const auto request = Http::Post(server_->url() + CatalogueServer::bannersPath, field, value);
        ASSERT_TRUE(PollUntilDone(*request)) << field << "=" << value;
        EXPECT_EQ(request->status(), status);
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
    EXPECT_LT(missing->progress(), 1.0f);
}

TEST_F(HttpTest, ReadsFileUrlsAsStatus200EvenWithTheNetworkOff) {
    const auto file = root_.path() / "big.jpg";
    const auto missing = root_.path() / "none.jpg";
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
    Http::Poll(33);
    ASSERT_FALSE(running->isDone());

    Http::SetNetworkEnabled(false);
    EXPECT_FALSE(Http::IsReachable());
    EXPECT_TRUE(running->isDone());
    EXPECT_FALSE(running->succeeded());
    EXPECT_EQ(Http::InFlightCount(), 0);

    const auto refused = Http::Post(server_->url() + CatalogueServer::bannersPath, "data", token);
    EXPECT_TRUE(refused->isDone()) << "fails at once, without a frame";
    EXPECT_FALSE(refused->succeeded());
    EXPECT_FALSE(refused->error().empty());
    int calls = 0;
    refused->OnCompleted([&](HttpRequest& done) {
        EXPECT_EQ(&done, refused.get());
        ++calls;
    });
    EXPECT_EQ(calls, 0) << "callbacks run inside Poll only";
    Http::Poll(33);
    EXPECT_EQ(calls, 1);

    Http::SetNetworkEnabled(true);
    server_->SetFaults({});
    EXPECT_TRUE(Http::IsReachable());
    const auto again = Http::Post(server_->url() + CatalogueServer::bannersPath, "data", token);
    ASSERT_TRUE(PollUntilDone(*again));
    EXPECT_TRUE(again->succeeded()) << again->error();
}

TEST_F(HttpTest, ServerThatIsDownFailsWithoutWaitingForTheTimeout) {
    const std::string url = server_->url() + "/big.jpg";
    server_->Stop();
    const auto request = Http::Get(url);
    // Far below the 10 s connection time-out: a refused connection is reported at once.
    ASSERT_TRUE(PollUntilDone(*request, 30));
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->status(), 0);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(HttpTest, StalledTransferFailsAfterTheStallTimeout) {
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
    Http::Poll(2000);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000)) << "nothing in flight: no waiting";

    server_->SetFaults({.delayMs = 2000});
    const auto request = Http::Get(server_->url() + "/big.jpg");
    start = Clock::now();
    for (int frame = 0; frame < 5; ++frame)
        Http::Poll(40);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_FALSE(request->isDone());
}

TEST_F(HttpTest, CompletionCallbackRunsOnceAndMayStartTheNextRequest) {
    int first = 0;
    int second = 0;
    std::shared_ptr<HttpRequest> next;
    {
        // The caller keeps no reference: Http holds the request while it runs.
        auto request = Http::Post(server_->url() + CatalogueServer::bannersPath, "data", token);
        request->OnCompleted([&](HttpRequest& done) {
            ++first;
            EXPECT_TRUE(done.succeeded()) << done.error();
            next = Http::Post(server_->url() + CatalogueServer::groupsPath, "data", token);
            next->OnCompleted([&](HttpRequest&) { ++second; });
        });
    }
    for (int frame = 0; frame < 150 && second == 0; ++frame)
        Http::Poll(33);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->succeeded()) << next->error();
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
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(Http::InFlightCount(), 0);
    Http::Poll(33);
    EXPECT_FALSE(called);
}

} // namespace
