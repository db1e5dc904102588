// The catalogue server under load, on loopback only: 50 clients of 200 requests each,
// with kept-alive connections and with a new connection per request; then 10 normal
// clients of 200 requests while 100 slow clients hold connections open, each sending
// a byte of an unfinished request every half second. Reports the median and 99th
// percentile latency of a request (milliseconds). Every loop is bounded by its count.

#include "tools/catalogue-server/CatalogueServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const char* const kPath = "/preview/p08nuthatch.jpg";

std::unique_ptr<tools::CatalogueServer> StartServer() {
    auto server = std::make_unique<tools::CatalogueServer>(tools::CatalogueServerOptions{
        .root = JIGSAW_ASSETS_DIR "/catalogue", .host = "127.0.0.1", .port = 0, .token = "bench"});
    std::string error;
    if (!server->Start(&error))
        return nullptr;
    return server;
}

// Milliseconds of each of `requests` GETs by each of `clients` threads at once.
std::vector<double> Latencies(int port, int clients, int requests, bool keepAlive) {
    std::vector<std::vector<double>> perClient(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(keepAlive);
            client.set_connection_timeout(5);
            client.set_read_timeout(5);
            auto& out = perClient[static_cast<std::size_t>(c)];
            for (int r = 0; r < requests; ++r) {
                const auto start = Clock::now();
                const auto reply = client.Get(kPath);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                out.push_back(reply && reply->status == 200 ? ms : 1e9); // a failure counts as endless
            }
        });
    for (auto& thread : threads)
        thread.join();
    std::vector<double> all;
    for (const auto& list : perClient)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    return all;
}

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty())
        return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

void Report(benchmark::State& state, const std::vector<double>& sorted) {
    state.counters["median_ms"] = Percentile(sorted, 0.5);
    state.counters["p99_ms"] = Percentile(sorted, 0.99);
    state.counters["max_ms"] = sorted.empty() ? 0 : sorted.back();
    state.counters["failed"] =
        static_cast<double>(std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms >= 1e9; }));
}

void BM_CatalogueServerFiftyClients(benchmark::State& state) {
    const bool keepAlive = state.range(0) != 0;
    const auto server = StartServer();
    if (!server) {
        state.SkipWithError("the server did not start");
        return;
    }
    std::vector<double> sorted;
    for (auto _ : state)
        sorted = Latencies(server->port(), 50, 200, keepAlive);
    Report(state, sorted);
    state.SetLabel(keepAlive ? "kept-alive" : "new connections");
}
BENCHMARK(BM_CatalogueServerFiftyClients)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A loopback client that sends an unfinished request a byte at a time.
int SlowConnection(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

void BM_CatalogueServerWithSlowClients(benchmark::State& state) {
    const auto server = StartServer();
    if (!server) {
        state.SkipWithError("the server did not start");
        return;
    }
    std::vector<int> slow;
    for (int i = 0; i < 100; ++i)
        if (const int socket = SlowConnection(server->port()); socket >= 0)
            slow.push_back(socket);
    std::atomic<bool> done = false;
    // Half a second a byte: always inside the server's time-out, never a whole request.
    std::thread drip([&] {
        const std::string request = std::string("GET ") + kPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        for (std::size_t i = 0; i < 10000 && !done; ++i) {
            for (const int socket : slow)
                (void)!send(socket, &request[std::min(i, request.size() - 1)], 1, MSG_NOSIGNAL);
            for (int wait = 0; wait < 50 && !done; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::vector<double> sorted;
    for (auto _ : state)
        sorted = Latencies(server->port(), 10, 200, state.range(0) != 0);
    done = true;
    drip.join();
    for (const int socket : slow)
        close(socket);
    Report(state, sorted);
    state.counters["slow_clients"] = static_cast<double>(slow.size());
    state.SetLabel(state.range(0) != 0 ? "kept-alive" : "new connections");
}
BENCHMARK(BM_CatalogueServerWithSlowClients)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
