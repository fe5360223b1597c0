#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "play/random_player.h"

namespace play {

/// The mode's name in the test's listing.
void PrintTo(PlayMode mode, std::ostream* out) {
    constexpr std::array kNames{"Normal", "Daily", "Journey", "Strip"};
    *out << kNames[static_cast<int>(mode)];
}

namespace {

/// The hostile soak: the random player plays one mode against a server that spoils its replies, and the game must not
/// crash, freeze, spend more than a quarter of a second of the main thread's CPU time on a frame, or outgrow its
/// memory, and the next launch on the same folder must play offline. `tools/soak.sh` runs it on seed after seed; these
/// variables steer one run:
///   KLONDIKE_SOAK_SEED     the seed (default: a fixed one for each mode)
///   KLONDIKE_SOAK_ACTIONS  the player's actions (default: a short run)
///   KLONDIKE_SOAK_MISDEEDS the misdeeds done, by name, separated by commas, or "all" (default: the ones the game
///                          already withstands)
///   KLONDIKE_SOAK_PATHS    a regular expression: only requests whose path matches it are spoiled, and each of them
///                          is (default: all paths, a share of them sound)
///   KLONDIKE_SOAK_REPORT   a file to which the run's record is added, one line of JSON
constexpr int kQuickActions = 300;
/// The fixed seeds are this one plus five times the mode, so that each mode meets another device plan.
constexpr std::uint32_t kFirstFixedSeed = 9104;

/// The misdeeds of the quick run in the check: every one the server knows.
constexpr const char* kWithstoodMisdeeds =
    "refuse,hang,rubbish,mistyped,truncate,slow,lengthen,bloat,nest,swap,stall,endless";

/// Each spoiled reply's share against a sound one.
constexpr int kSoundWeight = 30;
constexpr int kMisdeedWeight = 10;

/// The bounds. The memory's is a little above the bench's peak for a hundred deals of every mode (256 MB, with the
/// GL context that the driver lacks; the driver peaks at some 70 MB in a long sound play). A command may take long
/// while the game waits for its workers, but not this long.
constexpr double kMostFrameCpuSeconds = 0.25;
constexpr double kMostMegabytes = 300;
constexpr double kMostCommandSeconds = 90;
#if defined(__SANITIZE_ADDRESS__)
/// The sanitizers check every access and keep freed memory aside for a while. On this soak's fixed seeds the worst
/// frame takes 0.24-0.41 s of CPU time under them against 0.02 s optimised, and the driver peaks near 610 MB against
/// 60 MB. Under them the frame bound is 2 s, five times their worst frame, and the memory's 1.5 GB, twice their peak,
/// so that the run stays a check of crashes, of frames of seconds and of memory without a bound, and never of the
/// sanitizers' own cost on a loaded machine.
constexpr double kFrameScale = 8;
constexpr double kExtraMegabytes = 1200;
constexpr double kTimeScale = 3;
#else
constexpr double kFrameScale = 1;
constexpr double kExtraMegabytes = 0;
constexpr double kTimeScale = 1;
#endif

std::string FromEnvironment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

MisdeedWeights ReadMisdeeds(const std::string& names, bool everyOne) {
    MisdeedWeights weights{{Misdeed::None, everyOne ? 0 : kSoundWeight}};
    if (names == "all") {
        for (const Misdeed misdeed : AllMisdeeds()) {
            if (misdeed != Misdeed::None) weights.emplace_back(misdeed, kMisdeedWeight);
        }
        return weights;
    }
    std::istringstream list(names);
    for (std::string name; std::getline(list, name, ',');) {
        const auto misdeed = MisdeedNamed(name);
        if (!misdeed) throw std::invalid_argument("no misdeed is called " + name);
        if (*misdeed != Misdeed::None) weights.emplace_back(*misdeed, kMisdeedWeight);
    }
    return weights;
}

constexpr std::array kModeNames{"Normal", "Daily", "Journey", "Strip"};

class HostileSoak : public testing::TestWithParam<PlayMode> {};

TEST_P(HostileSoak, NeverCrashesFreezesOrOutgrowsAndPlaysOfflineAfter) {
    const PlayMode mode = GetParam();
    const std::string modeName = kModeNames[static_cast<int>(mode)];
    const auto seed = static_cast<std::uint32_t>(std::stoul(
        FromEnvironment("KLONDIKE_SOAK_SEED", std::to_string(kFirstFixedSeed + 5 * static_cast<int>(mode)))));
    const int actions = std::stoi(FromEnvironment("KLONDIKE_SOAK_ACTIONS", std::to_string(kQuickActions)));
    const std::string misdeeds = FromEnvironment("KLONDIKE_SOAK_MISDEEDS", kWithstoodMisdeeds);
    const std::string paths = FromEnvironment("KLONDIKE_SOAK_PATHS", "");
    // The mode goes with the seed's lowest bits in the soak's rotation, so the plan takes the next ones.
    const std::size_t devicePlan = seed / 4 % DevicesOfEveryPlan().size();

    RandomPlayer player({DevicesOfEveryPlan()[devicePlan], mode, seed, actions,
                         SoakTerms{ReadMisdeeds(misdeeds, !paths.empty()), paths, kMostFrameCpuSeconds * kFrameScale,
                                   kMostMegabytes + kExtraMegabytes, kMostCommandSeconds * kTimeScale}});
    std::string fault = player.Play();
    if (std::string offline = player.PlayOffline(); fault.empty()) fault = offline;

    std::string done;
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [misdeed, times] : player.Misdeeds()) {
        done += fmt::format(" {}:{}", NameOf(misdeed), times);
        counts[NameOf(misdeed)] = times;
    }
    const std::string firstLine = fault.substr(0, fault.find('\n'));
    const std::string line = fmt::format(
        "soak seed {} {} plan {}: {} actions, launches {}, peak {:.0f} MB, worst frame {:.3f} s, misdeeds{}: {}", seed,
        modeName, devicePlan, player.ActionsDone(), player.Launches(), player.PeakMegabytes(), player.WorstFrameCpu(),
        done, fault.empty() ? "ok" : "FAULT " + firstLine);
    std::cout << line << std::endl;
    if (const std::string report = FromEnvironment("KLONDIKE_SOAK_REPORT", ""); !report.empty()) {
        const nlohmann::json record{
            {"seed", seed},
            {"mode", modeName},
            {"plan", devicePlan},
            {"misdeedsOn", misdeeds},
            {"paths", paths},
            {"misdeedsDone", counts},
            {"lastMisdeeds", player.RecentMisdeeds()},
            {"actions", player.ActionsDone()},
            {"launches", player.Launches()},
            {"peakMegabytes", player.PeakMegabytes()},
            {"worstFrameCpuSeconds", player.WorstFrameCpu()},
            {"fault", fault},
            {"line", line},
            {"replay", fmt::format("KLONDIKE_SOAK_SEED={} KLONDIKE_SOAK_ACTIONS={} KLONDIKE_SOAK_MISDEEDS={} {}"
                                   "BUILD/game_tests --gtest_filter='Soak/HostileSoak.*/{}'",
                                   seed, actions, misdeeds,
                                   paths.empty() ? "" : fmt::format("KLONDIKE_SOAK_PATHS='{}' ", paths), modeName)}};
        std::ofstream(report, std::ios::app) << record.dump() << '\n';
    }
    EXPECT_EQ(fault, "");
}

INSTANTIATE_TEST_SUITE_P(Soak, HostileSoak,
                         testing::Values(PlayMode::Normal, PlayMode::Daily, PlayMode::Journey, PlayMode::Strip),
                         [](const testing::TestParamInfo<PlayMode>& info) {
                             return std::string(kModeNames[static_cast<int>(info.param)]);
                         });

}  // namespace
}  // namespace play
