#include "tools/catalogue-server/CatalogueServer.h"

#include "engine/core/Base64.h"
#include "engine/core/File.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/socket.h>

namespace tools {
namespace {

// Compares in time that depends only on the expected token's length, so answers do
// not reveal how much of a guess was right.
bool ConstantTimeEquals(std::string_view given, std::string_view expected) {
    unsigned difference = given.size() == expected.size() ? 0u : 1u;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        difference |= g ^ static_cast<unsigned char>(expected[i]);
    }
    return difference == 0;
}

std::string RandomPrefix() {
    static constexpr std::string_view characters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, characters.size() - 1);
    std::string prefix;
    for (int i = 0; i < 5; ++i)
        prefix += characters[pick(generator)];
    return prefix;
}

std::string EncodedPayload(const std::string& payload, CorruptMode corrupt) {
    if (corrupt == CorruptMode::Json)
        return engine::Base64::Encode(payload.substr(0, payload.size() / 2));
    std::string encoded = engine::Base64::Encode(payload);
    if (corrupt == CorruptMode::Base64 && !encoded.empty())
        encoded[encoded.size() / 2] = '*';
    return encoded;
}

std::string Envelope(int status, const std::string& payload, CorruptMode corrupt) {
    const nlohmann::ordered_json envelope = {
        {"status", status},
        {"server_time", static_cast<long long>(std::time(nullptr))},
        {"data", RandomPrefix() + EncodedPayload(payload, corrupt)},
    };
    std::string body = envelope.dump();
    if (corrupt == CorruptMode::Truncate)
        body.resize(body.size() / 2);
    return body;
}

std::optional<std::string> ImageType(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".jpg" || extension == ".jpeg")
        return "image/jpeg";
    if (extension == ".png")
        return "image/png";
    return std::nullopt;
}

} // namespace

CatalogueServer::CatalogueServer(CatalogueServerOptions options) : options_(std::move(options)) {}

CatalogueServer::~CatalogueServer() {
    Stop();
}

bool CatalogueServer::Start(std::string* error) {
    std::string problem;
    const bool started = [&] {
        if (server_) {
            problem = "the server is running already";
            return false;
        }
        if (options_.token.empty()) {
            problem = "no request token is set";
            return false;
        }
        std::error_code code;
        canonicalRoot_ = std::filesystem::canonical(options_.root, code);
        if (code) {
            problem = "cannot open the root folder " + options_.root.string();
            return false;
        }
        server_ = std::make_unique<httplib::Server>();
        // The library's default shares the port with any other server bound to it
        // (SO_REUSEPORT), which would split requests between two servers silently.
        // TCP_NODELAY set on the listening socket is inherited by every accepted one,
        // so a kept-alive reply is not held back by Nagle's algorithm.
        listenSocket_ = -1;
        server_->set_socket_options([this](auto socket) {
            int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            listenSocket_ = static_cast<int>(socket);
        });
        server_->set_tcp_nodelay(true);
        server_->set_read_timeout(kIoTimeout);
        server_->set_write_timeout(kIoTimeout);
        server_->set_payload_max_length(kMaxBodyBytes);
        // One thread per connection: enough of them that slow clients leave room for others.
        server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        port_ = options_.port == 0
                    ? server_->bind_to_any_port(options_.host)
                    : (server_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
        if (port_ <= 0) {
            problem = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
            return false;
        }
        // The library listens with a backlog of 5, too short for a burst of new
        // connections; listening again on the bound socket raises it.
        if (listenSocket_ >= 0 && listen(listenSocket_, kListenBacklog) != 0) {
            problem = "cannot raise the listen backlog";
            return false;
        }
        catalogue_ = CatalogueFile::Load(canonicalRoot_, url(), problem);
        return catalogue_.has_value();
    }();
    if (!started) {
        server_.reset();
        port_ = 0;
        if (error)
            *error = problem;
        return false;
    }
    Route();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        failuresServed_ = 0;
    }
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // The server ignores a stop that comes before its accept loop runs, so Start returns
    // only once the loop is up.
    while (!server_->is_running() && !listenEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void CatalogueServer::Stop() {
    if (!server_)
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    if (thread_.joinable())
        thread_.join();
    server_.reset();
    port_ = 0;
}

std::string CatalogueServer::url() const {
    const bool ipv6 = options_.host.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + options_.host + "]" : options_.host;
    return "http://" + host + ":" + std::to_string(port_);
}

void CatalogueServer::SetFaults(const CatalogueFaults& faults) {
    std::lock_guard lock(mutex_);
    options_.faults = faults;
    failuresServed_ = 0;
}

CatalogueFaults CatalogueServer::faults() const {
    std::lock_guard lock(mutex_);
    return options_.faults;
}

void CatalogueServer::Route() {
    // Idle kept-alive connections hold a worker; a short time-out keeps Stop quick.
    server_->set_keep_alive_timeout(1);
    // Runs before any body is read: a body announced over the cap is refused at once
    // instead of being read through and dropped (the library's own check still bounds
    // bodies that announce no length).
    server_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        const std::string length = request.get_header_value("Content-Length");
        if (length.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        std::size_t bytes = 0;
        const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
        if (error == std::errc() && end == length.data() + length.size() && bytes <= kMaxBodyBytes)
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 413;
        response.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    server_->Post(bannersPath, [this](const httplib::Request& request, httplib::Response& response) {
        AnswerCatalogue(request, response, catalogue_->banners());
    });
    server_->Post(groupsPath, [this](const httplib::Request& request, httplib::Response& response) {
        AnswerCatalogue(request, response, catalogue_->groups());
    });
    server_->Get(Endpoints::kRemoteConfig, [this](const httplib::Request&, httplib::Response& response) {
        if (Delay())
            AnswerRemoteConfig(response);
    });
    server_->Get("/.*", [this](const httplib::Request& request, httplib::Response& response) {
        if (Delay())
            AnswerFile(request, response);
    });
}

bool CatalogueServer::Delay() {
    std::unique_lock lock(mutex_);
    const auto delay = std::chrono::milliseconds(options_.faults.delayMs);
    if (delay.count() > 0)
        stopped_.wait_for(lock, delay, [this] { return stopping_; });
    return !stopping_;
}

void CatalogueServer::AnswerCatalogue(const httplib::Request& request, httplib::Response& response,
                                      const std::string& payload) {
    ++catalogueRequests_;
    if (!Delay()) {
        response.status = 503;
        return;
    }
    CatalogueFaults faults;
    {
        std::lock_guard lock(mutex_);
        faults = options_.faults;
        if (failuresServed_ < faults.failFirst) {
            ++failuresServed_;
            response.status = 500;
            return;
        }
    }
    if (!HasToken(request)) {
        response.status = 403;
        return;
    }
    const int status = faults.status != 0 ? faults.status : 200;
    response.status = status;
    response.set_content(Envelope(status, payload, faults.corrupt), "application/json");
}

bool CatalogueServer::HasToken(const httplib::Request& request) const {
    // Only the form body counts: a token in the address would end up in logs.
    if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
        return false;
    httplib::Params fields;
    httplib::detail::parse_query_text(request.body, fields);
    if (fields.count("data") != 1)
        return false;
    return ConstantTimeEquals(fields.find("data")->second, options_.token);
}

void CatalogueServer::AnswerRemoteConfig(httplib::Response& response) const {
    const auto contents = engine::File::ReadText(canonicalRoot_ / "remote-config.json");
    if (!contents) {
        response.status = 404;
        return;
    }
    const auto answer = RemoteConfigAnswer(*contents);
    if (!answer) {
        response.status = 500;
        return;
    }
    response.set_content(*answer, "application/json");
}

std::optional<std::string> CatalogueServer::RemoteConfigAnswer(const std::string& file) {
    // The file maps each key ("ALL", a two-letter region code, "ads_game_start", ...) to its
    // value. A value written as a JSON object or array (an ads configuration, say) is
    // served as its JSON text, since the client reads every value as text.
    auto values = nlohmann::json::parse(file, nullptr, false);
    if (!values.is_object())
        return std::nullopt;
    for (auto& [key, value] : values.items())
        if (value.is_object() || value.is_array())
            value = value.dump();
    return values.dump();
}

void CatalogueServer::AnswerFile(const httplib::Request& request, httplib::Response& response) const {
    response.status = 404;
    const auto start = request.path.find_first_not_of('/');
    if (start == std::string::npos || request.path.find('\0') != std::string::npos)
        return;
    std::error_code code;
    const auto path = std::filesystem::weakly_canonical(canonicalRoot_ / request.path.substr(start), code);
    if (code)
        return;
    // Resolved (symbolic links included) before the check, so nothing outside the root
    // is ever served.
    const auto relative = path.lexically_relative(canonicalRoot_);
    if (relative.empty() || *relative.begin() == ".." || !std::filesystem::is_regular_file(path, code))
        return;
    const auto type = ImageType(path);
    const auto contents = type ? engine::File::ReadText(path) : std::nullopt;
    if (!contents)
        return;
    response.status = 200;
    response.set_content(*contents, type->c_str());
}

} // namespace tools
