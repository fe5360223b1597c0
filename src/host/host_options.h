#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/log.h"

namespace CLI {
class App;
}

namespace host {

/// The flags that the game and its driver share, read from the command line.
struct HostOptions {
    std::filesystem::path DataDir;
    /// Empty: the local server in this process. "none": offline. Otherwise the server's base URL.
    std::string Server;
    glm::ivec2 Size{720, 1280};
    std::string Locale;
    /// Empty: the one made for the data folder.
    std::string DeviceId;
    engine::Log::Level LogLevel = engine::Log::Level::Warning;

    // The driver's own
    /// The local wall clock at the start, as 2024-03-05T10:00:00.
    std::optional<std::string> Now;
    std::uint32_t Seed = 1;

    bool IsOffline() const { return Server == "none"; }
};

/// Adds the shared flags to a command line, with the defaults of this machine filled in. The driver adds its own two.
void AddHostOptions(CLI::App& app, HostOptions& options, bool driver);

/// The machine's clock: seconds since 1970 on the local wall clock, and how far that clock is ahead of UTC.
struct WallClockReading {
    double LocalSeconds = 0;
    int UtcOffsetSeconds = 0;
};
WallClockReading ReadLocalWallClock();

/// "2024-03-05T10:00:00" as seconds since 1970 on that wall clock; throws std::invalid_argument.
double ParseWallClock(const std::string& text);

}  // namespace host
