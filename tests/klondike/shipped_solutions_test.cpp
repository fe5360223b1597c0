#include <fstream>

#include "app/config_utility.h"
#include "journey/push_map_activity_model.h"
#include "klondike/pile_moves.h"
#include "rules_fixture.h"

namespace Tovrin::Klondike::Testing {
namespace {

using Steps = std::vector<HintData>;

/// Each step is an optional repeat letter, two pile letters and a count.
Steps ReadSteps(const std::string& text) {
    const auto pileOf = [](char letter) {
        return static_cast<PilesType>(std::string_view("WABCDEFGSHIJK").find(letter));
    };
    Steps steps;
    for (const char* at = text.c_str(); *at;) {
        const int repeat = std::islower(*at) ? *at++ - 'a' + 1 : 1;
        char* end = nullptr;
        const int count = static_cast<int>(std::strtol(at + 2, &end, 10));
        const auto type = at[0] == 'S' ? HintType::Draw : HintType::Move;
        steps.insert(steps.end(), repeat, {type, pileOf(at[0]), pileOf(at[1]), count});
        at = end;
    }
    return steps;
}

/// Solution text by deal.
std::map<std::string, std::string> ReadSolutions(const std::string& name) {
    std::ifstream file(Device().ContentFolder / "server/solutions" / name);
    std::map<std::string, std::string> solutions;
    for (std::string deal, steps; file >> deal >> steps;) solutions[deal] = steps;
    return solutions;
}

/// One step, judged by the rules but without the commands' storing, which would be slow for thousands of games.
bool Apply(GameCards& cards, const HintData& step, int drawCount) {
    auto& from = cards.Ensure(step.From);
    auto& to = cards.Ensure(step.To);
    if (step.Type == HintType::Draw && from.Down.empty()) {
        from.Down = RuleUtility::MakeNewStock(cards);
        to = {};
    } else if (step.Type == HintType::Draw) {
        MoveOneByOne(from.Down, to.Up, std::min(drawCount, from.GetDownCount()));
    } else {
        if (step.Count > (IsTable(step.From) ? from.GetUpCount() : std::min(from.GetUpCount(), 1))) return false;
        const int head = from.Up[from.Up.size() - step.Count].Id;
        if (!RuleUtility::CanMoveCards(cards, step.From, step.To, head, step.Count)) return false;
        MoveRun(from.Up, to.Up, step.Count);
        if (RuleUtility::CanFlipTopCard(cards, step.From)) MoveRun(from.Down, from.Up, 1);
    }
    return true;
}

std::optional<GameCards> Replay(const std::string& deal, const Steps& steps, int drawCount) {
    GameCards cards;
    cards.AddEmptyPiles();
    cards.Deal(deal);
    for (const auto& step : steps) {
        if (!Apply(cards, step, drawCount)) return std::nullopt;
    }
    return cards;
}

using ShippedSolutions = RulesTest;
constexpr std::pair<const char*, int> kWholeGames[] = {{"draw1.txt", 1}, {"draw3.txt", 3}, {"other.txt", 1}};

TEST_F(ShippedSolutions, EveryOneWinsByTheRules) {
    for (const auto& [file, drawCount] : kWholeGames) {
        const auto solutions = ReadSolutions(file);
        ASSERT_FALSE(solutions.empty());
        for (const auto& [deal, steps] : solutions) {
            const auto end = Replay(deal, ReadSteps(steps), drawCount);
            ASSERT_TRUE(end && RuleUtility::IsGameVictory(*end)) << file << " " << deal;
        }
    }
}

TEST_F(ShippedSolutions, WholeGamesPlayThroughTheCommands) {
    const auto& victories = Record<GameVictoryEvent>();
    for (const auto& [file, drawCount] : {kWholeGames[0], kWholeGames[1]}) {
        const auto solutions = ReadSolutions(file);
        for (const bool random : {false, true}) {
            const auto before = victories.size();
            SendCommand<GetNormalLevelCommands>(random, false, drawCount == 3);
            for (const auto& step : ReadSteps(solutions.at(Levels().CurLevel->CurLevel))) {
                step.Type == HintType::Draw ? Draw(drawCount) : Move(step.From, step.To, step.Count);
                SendCommand<CheckIsVictoryCommand>();
            }
            EXPECT_EQ(victories.size(), before + 1);
        }
    }
}

TEST_F(ShippedSolutions, EveryJourneyTargetIsMetWithinItsMoves) {
    const auto solutions = ReadSolutions("journey.txt");
    for (const std::string file : {LevelRes::PushMapLevels, LevelRes::PushMapLevelsb}) {
        const auto levels = GetUtility<ConfigUtility>().LoadConfig<PushMapLevelConfig>(file);
        ASSERT_FALSE(levels.data.empty());
        for (std::size_t i = 0; i < levels.data.size(); ++i) {
            SCOPED_TRACE(file + " " + std::to_string(i));
            const PushMapTargetTask target(TargetKindOf(levels.type[i]), levels.param[i]);
            const auto steps = ReadSteps(solutions.at(levels.data[i]));
            const auto end = Replay(levels.data[i], steps, 1);
            EXPECT_FALSE(target.CheckSuccess(*Replay(levels.data[i], {}, 1)));
            EXPECT_TRUE(end && target.CheckSuccess(*end));
            if (LimitKindOf(levels.type[i]) == PushMapTaskLimitType::StepLimit) {
                EXPECT_LT(std::ssize(steps), levels.param[i][0]);
            }
        }
    }
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
