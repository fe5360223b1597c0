#include <CLI/CLI.hpp>
#include <ctime>
#include <iostream>
#include <random>

#include "host/desktop_window.h"
#include "host/game_run.h"

namespace {

/// Seconds since 1970 on the local wall clock, and how far that clock is ahead of UTC.
std::pair<double, int> LocalWallClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<double>(now + local.tm_gmtoff), static_cast<int>(local.tm_gmtoff)};
}

}  // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    CLI::App app("Klondike solitaire.");
    host::AddHostOptions(app, options, false);
    CLI11_PARSE(app, argc, argv);
    try {
        host::GameRun run(
            options, [] { return LocalWallClock().first; }, LocalWallClock().second, std::random_device()());
        host::DesktopWindow window(run);
        run.Start();
        window.Run();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "klondike: " << error.what() << '\n';
        return 1;
    }
}
