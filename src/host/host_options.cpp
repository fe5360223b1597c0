/*
 * Declares the command line of the game and checks its values, with defaults taken from the
 * environment. The small Take functions each cut a piece off the front of a string_view, and the
 * readers of sizes, servers and times chain them, then insist that nothing is left over. Checks
 * answer with an empty string for a good value and otherwise with the message for the player. The
 * wall clock, whether read or parsed, is a count of seconds since 1970 in local time.
 */
#include "host/host_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <map>
#include <optional>
#include <string_view>

#include "app/server_values.h"

namespace host {
namespace {

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as missing, here and for HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "klondike";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local/share/klondike";
    }
    // With neither variable the folder is relative to the working folder.
    return "klondike-data";
}

/// "de_DE.UTF-8" gives "de_DE"; the plain C locale gives American English.
std::string DefaultLocale() {
    // The first variable with a value decides, in the order of precedence that POSIX gives them.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        // Tested after the cut, so "C.UTF-8" counts as plain C as well. It ends the search rather
        // than moving on: LC_ALL=C with LANG=de_DE gives en_US.
        if (locale == "C" || locale == "POSIX") break;
        return locale;
    }
    return "en_US";
}

bool IsDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

/// Takes `fewest` to `most` digits from the front of the text, and no more, as a number.
std::optional<int> TakeNumber(std::string_view& text, std::size_t fewest, std::size_t most) {
    std::size_t length = 0;
    while (length < text.size() && length < most && IsDigit(text[length])) ++length;
    // On failure the text is left untouched. On success digits beyond `most` stay in it: "12345"
    // with a limit of 4 gives 1234 and leaves "5", which callers catch by checking for a rest.
    if (length < fewest) return std::nullopt;
    int number = 0;
    // The result needs no check: the callers ask for at most 5 digits, and 99999 fits an int.
    std::from_chars(text.data(), text.data() + length, number);
    text.remove_prefix(length);
    return number;
}

/// Takes the letter from the front of the text, when it is there.
bool TakeLetter(std::string_view& text, char letter) {
    if (text.empty() || text.front() != letter) return false;
    text.remove_prefix(1);
    return true;
}

/// The size as "WIDTHxHEIGHT", each from 240 to 4096.
std::string ReadSize(const std::string& text, glm::ivec2& size) {
    std::string_view rest = text;
    const auto width = TakeNumber(rest, 3, 4);
    const bool separated = width && TakeLetter(rest, 'x');
    const auto height = separated ? TakeNumber(rest, 3, 4) : std::nullopt;
    // Each step runs only if the one before it succeeded. "99x720" fails here for want of a third
    // digit, while "100x720" has the right form and fails the range below.
    if (!height || !rest.empty()) return "must look like 720x1280";
    const glm::ivec2 read{*width, *height};
    if (read.x < 240 || read.y < 240 || read.x > 4096 || read.y > 4096) return "each side must be 240 to 4096";
    // Written only after all checks, so a refused text leaves the caller's size alone.
    size = read;
    return "";
}

constexpr int kLargestPort = 65535;
/// The game counts its time in seconds since the start of 1970.
constexpr int kEarliestYear = 1970;

bool IsHostLetter(char letter) {
    return IsDigit(letter) || (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') || letter == '.' ||
           letter == '-';
}

/// "http://" or "https://", a host of letters, digits, dots and dashes, an optional port and an optional slash.
std::string CheckServer(const std::string& text) {
    if (text == "none") return "";
    constexpr auto kNotAUrl = "must be none or a base URL such as http://127.0.0.1:8080";
    std::string_view rest = text;
    const std::string_view scheme = rest.starts_with("https://") ? "https://" : "http://";
    if (!rest.starts_with(scheme)) return kNotAUrl;
    rest.remove_prefix(scheme.size());
    const std::size_t hostLength = std::ranges::find_if_not(rest, IsHostLetter) - rest.begin();
    if (hostLength == 0) return kNotAUrl;
    rest.remove_prefix(hostLength);
    // Without a port the scheme gives one.
    int port = 1;
    if (TakeLetter(rest, ':')) {
        const auto number = TakeNumber(rest, 1, 5);
        // A colon promises a port, so one with no digits after it is refused.
        if (!number) return kNotAUrl;
        port = *number;
    }
    // The result is ignored because the slash is optional. A path after it stays in `rest` and is
    // refused.
    TakeLetter(rest, '/');
    if (!rest.empty()) return kNotAUrl;
    // Port 70000 is read whole and fails here. Port 123456 gives up only five digits, and its last
    // one has already failed the check above.
    if (port < 1 || port > kLargestPort) return fmt::format("its port must be 1 to {}", kLargestPort);
    return "";
}

// The names must match the list that --log-level is checked against, since the lookup there throws
// on a missing one.
const std::map<std::string, engine::Log::Level> kLogLevels{{"info", engine::Log::Level::Info},
                                                           {"warning", engine::Log::Level::Warning},
                                                           {"error", engine::Log::Level::Error},
                                                           {"off", engine::Log::Level::Off}};

}  // namespace

// The app keeps references to `options`, which therefore has to outlive the parsing.
void AddHostOptions(CLI::App& app, HostOptions& options, bool driver) {
    // Both defaults are set before the options are declared, because capture_default_str copies
    // the value of that moment into the help text.
    options.DataDir = DefaultDataDir();
    options.Locale = DefaultLocale();
    app.add_option("--data-dir", options.DataDir, "Where the game keeps the player's store and downloads")
        ->capture_default_str();
    app.add_option("--server", options.Server,
                   "The game server's base URL, or none to play offline (default: a local one)")
        ->check(CLI::Validator(CheckServer, "URL|none"));
    // The check runs before this function, so the message from ReadSize can be dropped here. The
    // default string below is only shown in the help and sets nothing.
    app.add_option_function<std::string>(
           "--size", [&options](const std::string& text) { ReadSize(text, options.Size); },
           "The logical screen, as WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The check needs only the message, so the size goes into a throwaway.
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
    // Without `driver` the two options below do not exist, and giving them is an error of the
    // command line.
    if (!driver) return;
    app.add_option("--now", options.Now, "The local wall clock at the start, as 2024-03-05T10:00:00")
        ->check(CLI::Validator(
            [](std::string& text) {
                try {
                    // Only tried out here: the number is dropped, and a thrown message becomes the
                    // answer of the check.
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
    // Adding the offset gives the local clock's reading as if it were UTC, the same scale as
    // ParseWallClock. At an offset of 7200, 10:00 UTC counts as 12:00.
    return {static_cast<double>(now + local.tm_gmtoff), static_cast<int>(local.tm_gmtoff)};
}

double ParseWallClock(const std::string& text) {
    // Each number of "YYYY-MM-DDTHH:MM:SS" and the letter before it.
    constexpr std::array<std::pair<char, std::size_t>, 6> kParts{
        {{'\0', 4}, {'-', 2}, {'-', 2}, {'T', 2}, {':', 2}, {':', 2}}};
    std::array<int, kParts.size()> numbers{};
    std::string_view rest = text;
    for (std::size_t part = 0; part < kParts.size(); ++part) {
        const auto [before, digits] = kParts[part];
        // The year comes first and has no letter before it, so its '\0' is never looked for.
        const bool follows = part == 0 || TakeLetter(rest, before);
        // With the same number as both limits the width is exact: "2024-3-05" fails at the month.
        const auto number = follows ? TakeNumber(rest, digits, digits) : std::nullopt;
        if (!number) throw std::invalid_argument("must look like 2024-03-05T10:00:00");
        numbers[part] = *number;
    }
    if (!rest.empty()) throw std::invalid_argument("must look like 2024-03-05T10:00:00");
    const auto [year, month, day, hour, minute, second] = numbers;
    if (year < kEarliestYear) throw std::invalid_argument(fmt::format("must be in {} or later", kEarliestYear));
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // timegm rewrites its argument, so it works on a copy and the fields as typed remain for the
    // comparison.
    std::tm normalised = fields;
    // timegm applies no time zone, so the result does not depend on where the program runs.
    const std::time_t seconds = timegm(&normalised);
    // A date that does not exist comes back changed: 30 February 2024 turns into 1 March. The time
    // needs its own limits, because 10:75 becomes 11:15 on the same day and would pass the
    // comparison of dates.
    if (normalised.tm_mday != fields.tm_mday || normalised.tm_mon != fields.tm_mon || fields.tm_hour > 23 ||
        fields.tm_min > 59 || fields.tm_sec > 59) {
        throw std::invalid_argument("is not a real date and time");
    }
    return static_cast<double>(seconds);
}

}  // namespace host
