/*
 * Plays the shipped solutions to prove that the rules still accept them. Two tests replay whole
 * lists on a bare table, which is quick; the third sends four games through the real commands and
 * the fixture's handlers. A changed rule shows up as a refused step, a missing victory or a missed
 * target.
 */
#include "app/config_utility.h"
#include "journey/push_map_activity_model.h"
#include "rules_fixture.h"
#include "solution_lines.h"

namespace Tovrin::Klondike::Testing {
namespace {

using ShippedSolutions = RulesTest;
// Each list with the cards it draws at a time. The test through the commands takes the first two
// by index, so their places matter.
constexpr std::pair<const char*, int> kWholeGames[] = {{"draw1.txt", 1}, {"draw3.txt", 3}, {"other.txt", 1}};

TEST_F(ShippedSolutions, EveryOneWinsByTheRules) {
    for (const auto& [file, drawCount] : kWholeGames) {
        const auto solutions = ShippedLines(file);
        ASSERT_FALSE(solutions.empty());
        for (const auto& [deal, steps] : solutions) {
            const auto end = Replay(deal, SolutionSteps(steps), drawCount);
            // A refused step leaves end empty, so that is tested before the table is read.
            ASSERT_TRUE(end && RuleUtility::IsGameVictory(*end)) << file << " " << deal;
        }
    }
}

TEST_F(ShippedSolutions, WholeGamesPlayThroughTheCommands) {
    const auto& victories = Record<GameVictoryEvent>();
    for (const auto& [file, drawCount] : {kWholeGames[0], kWholeGames[1]}) {
        const auto solutions = ShippedLines(file);
        for (const bool random : {false, true}) {
            const auto before = victories.size();
            SendCommand<GetNormalLevelCommands>(random, false, drawCount == 3);
            // A dealt level without a shipped solution makes at() throw, which fails the test.
            for (const auto& step : SolutionSteps(solutions.at(Levels().CurLevel->CurLevel))) {
                step.Type == HintType::Draw ? Draw(drawCount) : Move(step.From, step.To, step.Count);
                // Asked after each step; a victory missed or announced twice breaks the count
                // below.
                SendCommand<CheckIsVictoryCommand>();
            }
            EXPECT_EQ(victories.size(), before + 1);
        }
    }
}

TEST_F(ShippedSolutions, EveryJourneyTargetIsMetWithinItsMoves) {
    const auto solutions = ShippedLines("journey.txt");
    for (const std::string file : {LevelRes::PushMapLevels, LevelRes::PushMapLevelsb}) {
        // Loaded directly, because the fixture loads PushMapLevels but not PushMapLevelsb.
        const auto levels = GetUtility<ConfigUtility>().LoadConfig<PushMapLevelConfig>(file);
        ASSERT_FALSE(levels.data.empty());
        for (std::size_t i = 0; i < levels.data.size(); ++i) {
            SCOPED_TRACE(file + " " + std::to_string(i));
            const PushMapTargetTask target(TargetKindOf(levels.type[i]), levels.param[i]);
            const auto steps = SolutionSteps(solutions.at(levels.data[i]));
            const auto end = Replay(levels.data[i], steps, 1);
            // Without steps nothing can be refused, so the result is read unchecked. The deal
            // itself must not meet the target yet.
            EXPECT_FALSE(target.CheckSuccess(*Replay(levels.data[i], {}, 1)));
            EXPECT_TRUE(end && target.CheckSuccess(*end));
            if (LimitKindOf(levels.type[i]) == PushMapTaskLimitType::StepLimit) {
                // Strictly fewer: a limit of 50 leaves room for 49 steps.
                EXPECT_LT(std::ssize(steps), levels.param[i][0]);
            }
        }
    }
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
