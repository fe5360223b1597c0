/*
 * Checks what a finished game leaves behind: its total score, the statistics of its draw mode and
 * the events that report a level. The tests write play time, moves and score straight into the
 * model, send the finishing command, and read the hall model or the recorded events. Where it
 * matters that a value was stored, a relaunch comes before the check.
 */
#include "klondike/result_commands.h"
#include "klondike/statistics_commands.h"
#include "klondike/timer_commands.h"
#include "rules_fixture.h"

namespace Tovrin::Klondike::Testing {
namespace {

using namespace std::chrono_literals;

class Results : public RulesTest {
protected:
    // The timer starts from the saved time and stops at once, so the game has lasted that long
    // without any waiting. The moves are set last and replace whatever was counted before.
    void Finish(int seconds, int moves) {
        Game().SavePlayTime(seconds);
        SendCommand<StartCorePlayTimerCommand>();
        SendCommand<StopCorePlayTimerCommand>();
        Game().Moves = moves;
    }

    void Win(int seconds, int moves, bool daily = false) {
        Finish(seconds, moves);
        SendCommand<SavePlayerDataWhenGameVictoryCommand>(daily);
    }
};

TEST_F(Results, TheTimeBonusIsCappedAndThenFalls) {
    const auto& reports = Record<LevelReportEvent>();
    Game().Score = 105;
    // The bonus is 10000 up to 25 seconds and then matches 250000 / seconds, rounded down. At 26
    // seconds that is 9615, and with the score of 105 the total is 9720; at 100 seconds it is 2500
    // + 105 = 2605. The bonus must not be added to Game().Score, or the next total would grow.
    for (const auto& [seconds, total] : {std::pair{0, 10105}, {25, 10105}, {26, 9720}, {100, 2605}}) {
        Finish(seconds, 90);
        SendCommand<GameVictoryCommand>(false, true);
        EXPECT_EQ(reports.back().TotalScore, total);
    }
    // The best total stays, although the last win made 2605.
    EXPECT_EQ(Hall().Score1, 10105);
}

TEST_F(Results, EachDrawModeKeepsItsOwnStatistics) {
    Win(100, 90);
    Win(50, 121);
    SendCommand<GameLoseCommand>();
    SendCommand<UpdateDraw3Command>(true);
    SendCommand<GameLoseCommand>();
    Relaunch();
    // Two wins and a loss: 100 + 50 = 150 seconds, on average 75, and 90 + 121 = 211 moves, on
    // average 105 because the half is dropped. The loss counts as a game but adds no time or
    // moves.
    EXPECT_EQ(Hall().GetStatisticsOneCard(), (StatisticsData{2, 2.0f / 3, 3, 50, 75, 150, 90, 105, 211, 0}));
    EXPECT_EQ(Hall().GetStatisticsThreeCard(), StatisticsData{.GamesPlayed = 1});
}

TEST_F(Results, AWonDailyOnlyImprovesTheTotalsAndNeverBelowZero) {
    Game().ChallengeTime = 2024y / 1 / 11;
    Win(200, 120, true);
    Win(150, 130, true);
    // The second win of the same day counts where it is better: 150 seconds replace 200, but 130
    // moves do not replace 120. It is not counted as another game.
    EXPECT_EQ(Hall().GetStatisticsOneCard(), (StatisticsData{1, 1, 1, 150, 150, 150, 120, 120, 120, 0}));
    EXPECT_TRUE(Hall().DailyChallenge.contains("20240111"));
    EXPECT_EQ(Store().GetInt("DailyPassCount"), 1);

    SendCommand<StatisticsCommand>(StatisticsType::klondikeCard1);
    // The statistics are empty now, but the day is still won with 150 seconds and 120 moves.
    // Taking off the improvement of 50 seconds and 40 moves would give totals of -50 and -40, so
    // they stop at 0.
    Win(100, 80, true);
    EXPECT_EQ(Hall().GetStatisticsOneCard(), (StatisticsData{.FastestWin = 100, .FewestMoves = 80}));
}

TEST_F(Results, LevelReportsDescribeTheGame) {
    const auto& entries = Record<WebLevelEnterReportEvent>();
    const auto& ends = Record<WebLevelEndReportEvent>();
    SendCommand<GetNormalLevelCommands>(true, false, true);
    SendCommand<ReportLevelEnterCommand>();
    EXPECT_EQ(entries.at(0).levelid, Levels().CurLevel->CurLevel);
    EXPECT_EQ(entries.at(0).level, 1);
    EXPECT_EQ(entries.at(0).draw3, 0);

    Game().Moves = 7;
    Game().Score = 25;
    SendCommand<AddUndoCountCommand>();
    SendCommand<ReportLevelEndCommand>(false, ENUM_GAME_FAILED_TYPE::Restart, 999, LEVEL_TYPE::normal);
    EXPECT_EQ(ends.at(0).result, ENUM_EXIT_GAME_LEVEL_TYPE::lose);
    // A lost game reports the score in the model; the 999 passed in shows up in the won one below.
    EXPECT_EQ(ends.at(0).score, 25);
    EXPECT_EQ(ends.at(0).undo, 1);
    // Nothing has been drawn yet, so all 7 moves count.
    EXPECT_EQ(ends.at(0).beforeclickopencardvalidmove, 7);

    Draw(3);
    // Changes the count between two draws. The report must keep the 7 from the first draw.
    Game().Moves = 12;
    Draw(3);
    SendCommand<ReportLevelEndCommand>(true, ENUM_GAME_FAILED_TYPE::unkown, 999, LEVEL_TYPE::normal);
    EXPECT_EQ(ends.at(1).score, 999);
    EXPECT_EQ(ends.at(1).beforeclickopencardvalidmove, 7);
    EXPECT_EQ(ends.at(1).clickopencardcount, 2);
}

TEST_F(Results, EveryLevelEndReportsTheRevealRevenueOfItsOwnDeal) {
    const auto& reports = Record<WebPostReportEvent>();
    // Ends a level and returns just the reports this caused, joined as text. The starting point is
    // kept as an index, because an iterator could become invalid when the vector grows.
    const auto endLevel = [&](LEVEL_TYPE type) {
        const auto before = reports.size();
        SendCommand<ReportLevelEndCommand>(true, ENUM_GAME_FAILED_TYPE::unkown, 0, type);
        std::string sent;
        for (auto report = reports.begin() + static_cast<std::ptrdiff_t>(before); report != reports.end(); ++report) {
            sent += report->eventType + " " + report->value + " " + report->extra1 + ";";
        }
        return sent;
    };
    SendCommand<GetPushMapLevelCommand>();
    Hall().curLevelRevenue = 0.75f;
    Hall().curLevelRevealRevenue = 0.25f;
    EXPECT_EQ(endLevel(LEVEL_TYPE::journeyTarget), "JourneyLevelRevenue J-0 0.75;LevelRevealRevenue J-0 0.25;");
    // Cleared once reported, or the next deal would report it again.
    EXPECT_EQ(Hall().curLevelRevealRevenue.Value(), 0);

    SendCommand<GetNormalLevelCommands>(true, false, true);
    Hall().curLevelRevealRevenue = 0.5f;
    // A normal level has no location.
    EXPECT_EQ(endLevel(LEVEL_TYPE::normal), "LevelRevealRevenue  0.5;");
    EXPECT_EQ(endLevel(LEVEL_TYPE::normal), "LevelRevealRevenue  0;") << "the next deal earned nothing";
    Relaunch();
    EXPECT_EQ(Hall().curLevelRevealRevenue.Value(), 0);
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
