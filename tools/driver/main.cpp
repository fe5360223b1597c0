/*
 * Turns standard input into a conversation with one game session: each non-empty line is executed
 * and answered on standard output, until the input or the session ends.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "driver_session.h"

int main(int argc, char** argv) {
    host::HostOptions options;
    CLI::App app("The whole game without a window, driven by one command a line on standard input.");
    host::AddHostOptions(app, options, true);
    CLI11_PARSE(app, argc, argv);
    try {
        const double start = options.Now ? host::ParseWallClock(*options.Now) : host::ReadLocalWallClock().LocalSeconds;
        driver::DriverSession session(options, start);
        for (std::string line; !session.IsOver() && std::getline(std::cin, line);) {
            if (line.empty()) continue;
            // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw and
            // end the session.
            std::cout << session.Execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << std::endl;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "klondike-driver: " << error.what() << '\n';
        return 1;
    }
}
