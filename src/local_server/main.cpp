#include <CLI/CLI.hpp>
#include <charconv>
#include <csignal>
#include <iostream>

#include "local_server/local_server.h"

namespace {

/// The port in decimal, as the game reads the one in its server's URL: a leading zero does not make it octal.
std::string ReadPort(const std::string& text, int& port) {
    constexpr int kLargestPort = 65535;
    int read = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    if (error != std::errc() || stop != end || read < 0 || read > kLargestPort) {
        return "must be a decimal number from 0 to 65535";
    }
    port = read;
    return "";
}

}  // namespace

int main(int argc, char** argv) try {
    int port = 0;
    std::string content = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
    CLI::App app("Stands in for the game server on 127.0.0.1. The first line of output is its base URL.");
    app.add_option_function<std::string>(
           "--port", [&port](const std::string& text) { ReadPort(text, port); }, "The port; 0 takes a free one")
        ->check(CLI::Validator(
            [](std::string& text) {
                int port = 0;
                return ReadPort(text, port);
            },
            "PORT"));
    app.add_option("--content", content, "The built content")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    // Blocked before the server's threads exist, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const local_server::LocalServer server(content, port);
    std::cout << server.BaseUrl() << std::endl;
    int received = 0;
    return sigwait(&stopSignals, &received);
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
