#include "host/host_options.h"

#include <CLI/CLI.hpp>
#include <ctime>
#include <map>
#include <regex>

#include "app/server_values.h"

namespace host {
namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "klondike";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local/share/klondike";
    }
    return "klondike-data";
}

/// "de_DE.UTF-8" gives "de_DE"; the plain C locale gives American English.
std::string DefaultLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") break;
        return locale;
    }
    return "en_US";
}

/// The size as "WIDTHxHEIGHT", each from 240 to 4096.
std::string ReadSize(const std::string& text, glm::ivec2& size) {
    static const std::regex pattern("([0-9]{3,4})x([0-9]{3,4})");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return "must look like 720x1280";
    const glm::ivec2 read{std::stoi(match[1]), std::stoi(match[2])};
    if (read.x < 240 || read.y < 240 || read.x > 4096 || read.y > 4096) return "each side must be 240 to 4096";
    size = read;
    return "";
}

constexpr int kLargestPort = 65535;
/// The game counts its time in seconds since the start of 1970.
constexpr int kEarliestYear = 1970;

std::string CheckServer(const std::string& text) {
    if (text == "none") return "";
    static const std::regex pattern("https?://[A-Za-z0-9.-]+(?::([0-9]{1,5}))?/?");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return "must be none or a base URL such as http://127.0.0.1:8080";
    if (match[1].matched) {
        const int port = std::stoi(match[1]);
        if (port < 1 || port > kLargestPort) return fmt::format("its port must be 1 to {}", kLargestPort);
    }
    return "";
}

const std::map<std::string, engine::Log::Level> kLogLevels{{"info", engine::Log::Level::Info},
                                                           {"warning", engine::Log::Level::Warning},
                                                           {"error", engine::Log::Level::Error},
                                                           {"off", engine::Log::Level::Off}};

}  // namespace

void AddHostOptions(CLI::App& app, HostOptions& options, bool driver) {
    options.DataDir = DefaultDataDir();
    options.Locale = DefaultLocale();
    app.add_option("--data-dir", options.DataDir, "Where the game keeps the player's store and downloads")
        ->capture_default_str();
    app.add_option("--server", options.Server,
                   "The game server's base URL, or none to play offline (default: a local one)")
        ->check(CLI::Validator(CheckServer, "URL|none"));
    app.add_option_function<std::string>(
           "--size", [&options](const std::string& text) { ReadSize(text, options.Size); },
           "The logical screen, as WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& text) {
                glm::ivec2 size;
                return ReadSize(text, size);
            },
            "WIDTHxHEIGHT"))
        ->default_str("720x1280");
    app.add_option("--locale", options.Locale, "The device's language and region, such as de_DE")
        ->capture_default_str();
    app.add_option("--device-id", options.DeviceId,
                   "The device id of a new data folder (default: made once per data folder)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return Tovrin::Common::CanBeServerId(text)
                           ? std::string()
                           : fmt::format("must be at most {} bytes, without control characters",
                                         Tovrin::Common::kMaxServerIdLength);
            },
            "TEXT"));
    app.add_option_function<std::string>(
           "--log-level", [&options](const std::string& name) { options.LogLevel = kLogLevels.at(name); },
           "What the log shows: info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}))
        ->default_str("warning");
    if (!driver) return;
    app.add_option("--now", options.Now, "The local wall clock at the start, as 2024-03-05T10:00:00")
        ->check(CLI::Validator(
            [](std::string& text) {
                try {
                    ParseWallClock(text);
                    return std::string();
                } catch (const std::invalid_argument& error) {
                    return std::string(error.what());
                }
            },
            "TIME"));
    app.add_option("--seed", options.Seed, "Seeds the game's random numbers")->capture_default_str();
}

WallClockReading ReadLocalWallClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<double>(now + local.tm_gmtoff), static_cast<int>(local.tm_gmtoff)};
}

double ParseWallClock(const std::string& text) {
    static const std::regex pattern("([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) throw std::invalid_argument("must look like 2024-03-05T10:00:00");
    if (std::stoi(match[1]) < kEarliestYear) {
        throw std::invalid_argument(fmt::format("must be in {} or later", kEarliestYear));
    }
    std::tm fields{};
    fields.tm_year = std::stoi(match[1]) - 1900;
    fields.tm_mon = std::stoi(match[2]) - 1;
    fields.tm_mday = std::stoi(match[3]);
    fields.tm_hour = std::stoi(match[4]);
    fields.tm_min = std::stoi(match[5]);
    fields.tm_sec = std::stoi(match[6]);
    std::tm normalised = fields;
    const std::time_t seconds = timegm(&normalised);
    if (normalised.tm_mday != fields.tm_mday || normalised.tm_mon != fields.tm_mon || fields.tm_hour > 23 ||
        fields.tm_min > 59 || fields.tm_sec > 59) {
        throw std::invalid_argument("is not a real date and time");
    }
    return static_cast<double>(seconds);
}

}  // namespace host
