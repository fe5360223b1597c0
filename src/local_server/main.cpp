/*
 * Runs the local server as a program of its own: it reads the flags, starts the server, prints its
 * base URL and then sleeps until SIGINT or SIGTERM ends it.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "local_server/local_server.h"
#include "local_server/server_options.h"

int main(int argc, char** argv) try {
    local_server::ServerOptions options;
    // The default is found beside the executable, so it holds from whatever directory the program
    // is started.
    options.Content = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
    CLI::App app("Stands in for the game server on 127.0.0.1. The first line of output is its base URL.");
    local_server::AddServerOptions(app, options);
    CLI11_PARSE(app, argc, argv);

    // Blocked before the server's threads exist, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const local_server::LocalServer server(options.Content, options.Port);
    std::cout << server.BaseUrl() << std::endl;
    int received = 0;
    // Gives 0 once a signal arrives; the server is destroyed on the way out.
    return sigwait(&stopSignals, &received);
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
