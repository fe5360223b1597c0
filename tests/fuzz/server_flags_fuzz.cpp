// The local server program's command line, one argument a line, read by the program's own flags. A flag that is
// refused is a parse error, as the program prints it.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "local_server/server_options.h"

namespace {

constexpr int kLargestPort = 65535;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // As in a real command line, an argument ends at its first zero byte.
        arguments.push_back(text.substr(start, end - start).c_str());
        start = end + 1;
    }
    if (!text.empty() && text.back() == '\n') arguments.pop_back();

    local_server::ServerOptions options;
    options.Content = KLONDIKE_DATA_DIR;
    CLI::App app("Stands in for the game server on 127.0.0.1.");
    local_server::AddServerOptions(app, options);
    std::vector<const char*> argv{"klondike-server"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        // What the program prints before it exits.
        std::ostringstream out, err;
        app.exit(error, out, err);
        return 0;
    }
    // The port that the server is made with.
    if (options.Port < 0 || options.Port > kLargestPort) {
        std::fprintf(stderr, "the port %d was taken\n", options.Port);
        std::abort();
    }
    return 0;
}
