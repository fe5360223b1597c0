/*
 * Plays the game in a desktop window over a single run; an exception from any step ends the
 * program with code 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "host/desktop_window.h"
#include "host/game_run.h"

int main(int argc, char** argv) {
    host::HostOptions options;
    CLI::App app("Klondike solitaire.");
    host::AddHostOptions(app, options, false);
    CLI11_PARSE(app, argc, argv);
    try {
        const auto clock = [] { return host::ReadLocalWallClock().LocalSeconds; };
        // The lambda reads the clock afresh on each call, while the UTC offset is read once.
        host::GameRun run(options, clock, host::ReadLocalWallClock().UtcOffsetSeconds, std::random_device()());
        host::DesktopWindow window(run);
        run.Start();
        window.Run();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "klondike: " << error.what() << '\n';
        return 1;
    }
}
