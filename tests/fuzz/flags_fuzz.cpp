// The game's command line, one argument a line, read by the host's own flags: once as the game reads it and once as
// the driver does, with its two flags more. A flag that is refused is a parse error, as the game prints it.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host_options.h"

namespace {

void Parse(const std::vector<std::string>& arguments, bool driver) {
    host::HostOptions options;
    CLI::App app("Klondike solitaire.");
    host::AddHostOptions(app, options, driver);
    std::vector<const char*> argv{"klondike"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError&) {
        return;
    }
    if (options.Now) host::ParseWallClock(*options.Now);
}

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
    Parse(arguments, false);
    Parse(arguments, true);
    return 0;
}
