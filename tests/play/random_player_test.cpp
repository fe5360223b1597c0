/*
 * Runs the random player once for each pairing of four device plans with four play modes, sixteen
 * cases in all. Each case builds its own seed and plan, expects Play to return an empty text, and
 * then prints what the run saw. Environment variables change the seeds and the length without a
 * rebuild.
 */
#include "play/random_player.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace play {
namespace {

/// Actions a run in the quick check; KLONDIKE_PLAY_ACTIONS asks for a longer one, and KLONDIKE_PLAY_SEED for
/// other seeds.
constexpr int kQuickActions = 120;

// An unset or empty variable gives the fallback, but a text that does not start with a number
// gives 0.
int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

struct Case {
    int Plan;
    PlayMode Mode;
};

class RandomPlay : public testing::TestWithParam<Case> {};

TEST_P(RandomPlay, FindsNoFaultNoDoubledCardAndNoLockUp) {
    const Case& plan = GetParam();
    // Plan times 4 plus mode covers 0 to 15, so cases never share a seed: by default plan 2 with
    // Journey gets 16 + 8 + 2 = 26, and the next environment seed starts at 32.
    const auto seed = static_cast<std::uint32_t>(FromEnvironment("KLONDIKE_PLAY_SEED", 1) * 16 + plan.Plan * 4 +
                                                 static_cast<int>(plan.Mode));
    RandomPlayer player(
        {DevicesOfEveryPlan()[plan.Plan], plan.Mode, seed, FromEnvironment("KLONDIKE_PLAY_ACTIONS", kQuickActions)});
    // A failed expectation does not stop the test, so the summary below is printed for a faulty
    // run too.
    EXPECT_EQ(player.Play(), "");
    std::string panels;
    for (const auto& [panel, times] : player.PanelsSeen()) panels += fmt::format(" {}", panel);
    std::string modes;
    for (const auto& [mode, times] : player.ModesStored()) modes += fmt::format(" {}x{}", mode, times);
    std::string servers;
    for (const auto& [server, times] : player.ServersUsed()) servers += fmt::format(" {}x{}", server, times);
    for (const auto& [misdeed, times] : player.Misdeeds()) servers += fmt::format(" {}:{}", NameOf(misdeed), times);
    RecordProperty("actions", player.ActionsDone());
    std::cout << fmt::format(
        "seed {}: {} actions, {} launches, {} reopened, stored modes{}\nservers:{}\npanels seen:{}\n", seed,
        player.ActionsDone(), player.Launches(), player.Reopened(), modes, servers, panels);
}

std::vector<Case> EveryPlanAndMode() {
    std::vector<Case> cases;
    for (int plan = 0; plan < 4; ++plan) {
        for (PlayMode mode : {PlayMode::Normal, PlayMode::Daily, PlayMode::Journey, PlayMode::Strip}) {
            cases.push_back({plan, mode});
        }
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // The names must follow the order of PlayMode, whose value is the index. A case reads as
    // Plan2Journey, without spaces or signs, which GoogleTest requires.
    constexpr std::array kModes{"Normal", "Daily", "Journey", "Strip"};
    return fmt::format("Plan{}{}", info.param.Plan, kModes[static_cast<int>(info.param.Mode)]);
}

INSTANTIATE_TEST_SUITE_P(EveryPlanAndMode, RandomPlay, testing::ValuesIn(EveryPlanAndMode()), CaseName);

}  // namespace
}  // namespace play
