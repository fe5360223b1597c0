#include "local_server/server_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string>

namespace local_server {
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

void AddServerOptions(CLI::App& app, ServerOptions& options) {
    app.add_option_function<std::string>(
           "--port", [&options](const std::string& text) { ReadPort(text, options.Port); },
           "The port; 0 takes a free one")
        ->check(CLI::Validator(
            [](std::string& text) {
                int port = 0;
                return ReadPort(text, port);
            },
            "PORT"));
    app.add_option("--content", options.Content, "The built content")->check(CLI::ExistingDirectory);
}

}  // namespace local_server
