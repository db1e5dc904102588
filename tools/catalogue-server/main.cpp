// catalogue-server: serves a catalogue folder for development, demos and tests.
// Prints "listening on http://HOST:PORT" once it answers, and runs until SIGINT or
// SIGTERM. The token defaults to the build setting "request_token" and is never printed.

#include "Shared/Endpoints.h"
#include "engine/core/AppName.h"
#include "engine/core/Settings.h"
#include "tools/catalogue-server/CatalogueServer.h"
#include "tools/catalogue-server/ServerCommandLine.h"

#include <csignal>
#include <iostream>
#include <pthread.h>

int main(int argc, char** argv) {
    engine::AppName::Set(Endpoints::kAppName);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << tools::ServerCommandLine::Usage();
        return 0;
    }
    std::string error;
    auto options = tools::ServerCommandLine::Parse(arguments, error);
    if (!options) {
        std::cerr << "catalogue-server: " << error << "\n" << tools::ServerCommandLine::Usage();
        return 2;
    }
    if (options->token.empty())
        options->token = engine::Settings::Get("request_token");

    // Blocked before the server's threads start, so they inherit the mask and the
    // signals are taken only by sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    tools::CatalogueServer server(*options);
    if (!server.Start(&error)) {
        std::cerr << "catalogue-server: " << error << "\n";
        return 1;
    }
    std::cout << "listening on " << server.url() << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
