/*
 * Sends the level commands and checks which deal they choose, by reading back the current level
 * from the level model or the cards on the table. Every test has its own launched game with
 * freshly loaded lists, so it can cut a list short to reach its end in a few deals. Some tests
 * relaunch to show what the store keeps about a daily deal or the draw setting. The last two feed
 * file texts to the loader and the parser to show what they refuse.
 */
#include <set>

#include "framework/utils/json_utils.h"
#include "klondike/level_file_commands.h"
#include "klondike/timer_commands.h"
#include "rules_fixture.h"

namespace Tovrin::Klondike::Testing {
namespace {

using namespace std::chrono_literals;

class LevelSelection : public RulesTest {
protected:
    // The second argument is the restart flag, so false asks for a fresh deal. The result is a
    // copy, which a later deal cannot change.
    CurLevelConfig NewDeal(bool random = false, bool draw3 = false) {
        SendCommand<GetNormalLevelCommands>(random, false, draw3);
        return *Levels().CurLevel;
    }

    // Gives the loaded list itself, so resizing it changes what later commands can deal.
    std::vector<std::string>& Deals(const std::string& file) { return Levels().LevelConfig.at(file).data; }
};

TEST_F(LevelSelection, ANewPlayerGetsFixedThenGuideThenOrdinaryDeals) {
    Deals("fixedLevels").resize(2);
    Deals("guideLevels").resize(3);
    // Four entries now hold three different deals. The three guide deals below must all differ, so
    // the repeated one must not come up twice.
    Deals("guideLevels").push_back(Deals("guideLevels")[0]);
    const auto& reports = Record<WebPostReportEvent>();
    EXPECT_EQ(NewDeal().CurLevel, Deals("fixedLevels")[0]);
    EXPECT_EQ(Game().StartType, ENUM_ENTER_GAME_LEVEL_TYPE::FirstRound);
    // Asking for a random deal makes no difference while a fixed one is left.
    EXPECT_EQ(NewDeal(true).CurLevel, Deals("fixedLevels")[1]);
    EXPECT_EQ((std::set{NewDeal().CurLevel, NewDeal().CurLevel, NewDeal().CurLevel}),
              std::set(Deals("guideLevels").begin(), Deals("guideLevels").end()));
    // The five deals so far report nothing; both reports come with the ordinary deals below.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(NewDeal().FileName, "newDealLevels3");
    Device().Locale = "de_DE";
    EXPECT_EQ(NewDeal().FileName, "newDealLevels2");
    EXPECT_EQ(NewDeal(true).FileName, "randomLevels");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].eventType + reports[0].value + reports[1].eventType + reports[1].value,
              "OldPlayer0UserGroup4");
    // Two fixed, three guide and three ordinary deals make 8.
    EXPECT_EQ(Store().GetInt("TotalLevels"), 8);
}

TEST_F(LevelSelection, AListRepeatsOnlyWhenItIsUsedUp) {
    Deals("draw3RandomLevels").resize(5);
    // Fifteen deals from a list of five: the list may start over after the fifth and the tenth,
    // not sooner.
    for (int round = 0; round < 3; ++round) {
        std::set<std::string> dealt;
        for (int i = 0; i < 5; ++i) dealt.insert(NewDeal(true, true).CurLevel);
        EXPECT_EQ(dealt.size(), 5u);
    }
}

TEST_F(LevelSelection, ThreeFastWinsSkipTheBeginnersDealsButNotOneSlowWin) {
    // With the stored 20 and 30 the sum is 200 seconds or 199. At 149 the player goes straight to
    // newDealLevels3; at 150 that list is not used yet.
    for (const int lastWin : {150, 149}) {
        Levels().SavePassLevelDic({{"a", 20}, {"b", 30}});
        NewDeal();
        // The saved time stands in for playing: the timer starts from it, and the pass command
        // then records the win.
        Game().SavePlayTime(lastWin);
        SendCommand<StartCorePlayTimerCommand>();
        SendCommand<TrySaveLevelPassCommand>();
        EXPECT_EQ(NewDeal().FileName == "newDealLevels3", lastWin == 149);
    }
}

TEST_F(LevelSelection, TheDailyDealFollowsTheDate) {
    const auto& deals = Deals("dailyLevels");
    SendCommand<GetDailyLevelCommands>(2022y / 2 / 1);
    // January has 31 days, so 1 February is day 32, at index 31.
    EXPECT_EQ(Levels().CurLevel->CurLevel, deals[31]);
    SendCommand<GetDailyLevelCommands>(2021y / 12 / 31);
    EXPECT_EQ(Levels().CurLevel->CurLevel, deals.back());
}

TEST_F(LevelSelection, ADailyKeepsItsDateAndDrawModeThroughARestartAndARelaunch) {
    Hall().DrawThreeState = true;
    SendCommand<GetDailyLevelCommands>(2024y / 3 / 5);
    const auto dealt = Cards();
    Draw(3);
    // Turns the setting against the running deal. The restart below passes false for draw-three as
    // well, yet the deal must keep the mode it began with.
    SendCommand<UpdateDraw3Command>(false);
    SendCommand<GetNormalLevelCommands>(false, true, false);
    EXPECT_EQ(Cards(), dealt);
    EXPECT_TRUE(Game().IsDraw3());

    Relaunch();
    // Recorded after the relaunch, because earlier handlers went with the old engine.
    const auto& resumes = Record<RecoverCardsEvent>();
    SendCommand<CheckRecoverCardsCommand>(false);
    EXPECT_TRUE(resumes.at(0).IsDaily);
    EXPECT_TRUE(resumes.at(0).IsDraw3);
    EXPECT_TRUE(Game().IsDraw3());
    EXPECT_EQ(Game().ChallengeTime, 2024y / 3 / 5);
}

TEST_F(LevelSelection, TheJourneyBorrowsTheDrawSettingAndGivesItBack) {
    Hall().DrawThreeState = true;
    SendCommand<GetPushMapLevelCommand>();
    // The second start finds the setting already false. Were that kept as the player's own choice,
    // the true from before the journey would be lost.
    SendCommand<GetPushMapLevelCommand>();
    EXPECT_FALSE(Hall().DrawThreeState);
    Relaunch();
    SendCommand<TryRecoveryDrawStateCommand>();
    EXPECT_TRUE(Hall().DrawThreeState);
}

TEST_F(LevelSelection, ARestartWithoutADealDealsNothing) {
    // Leaves just the errors of the command under test for the exact comparison below.
    errors_.clear();
    SendCommand<GetNormalLevelCommands>(false, true);
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(errors_, std::vector<std::string>{"GetNormalLevel Error!"});
}

TEST_F(LevelSelection, OnlyAPlayableDownloadReplacesALevelFile) {
    const auto builtIn = Deals("dailyLevels");
    const auto fileOf = [](const std::string& deal) { return R"({"version":"9","data":[")" + deal + R"("]})"; };
    // In turn: no JSON, a file without deals, a deal one character short, and two of full length
    // with another first character.
    for (const auto& text : {std::string("<html>"), std::string(R"({"data":[]})"), fileOf(kOrderedDeal.substr(1)),
                             fileOf("1" + kOrderedDeal.substr(1)), fileOf("z" + kOrderedDeal.substr(1))}) {
        SendCommand<UpdateLevelCommands>("dailyLevels", text);
        EXPECT_EQ(Deals("dailyLevels"), builtIn) << text;
    }
    SendCommand<UpdateLevelCommands>("dailyLevels", fileOf(kOrderedDeal));
    EXPECT_EQ(Deals("dailyLevels"), std::vector{kOrderedDeal});
}

TEST_F(LevelSelection, AJourneyFileNeedsAllItsListsInFull) {
    const auto parses = [](const std::string& lists) {
        PushMapLevelConfig file;
        return JsonUtils::FormJson(R"({"data":[")" + kOrderedDeal + R"("],)" + lists + "}", file);
    };
    EXPECT_TRUE(parses(R"("type":[[1,3]],"param":[[50,1,0,5]],"sign":[0])"));
    EXPECT_FALSE(parses(R"("type":[[1,3]],"param":[[50,1,0,5]])"));
    // The type pair [1,3] goes with four numbers in param, so three are refused.
    EXPECT_FALSE(parses(R"("type":[[1,3]],"param":[[50,1,0]],"sign":[0])"));
    EXPECT_FALSE(parses(R"("type":[[1]],"param":[[50]],"sign":[0])"));
    // Two type entries stand against one deal. The lists belong together by index, so their
    // lengths must agree.
    EXPECT_FALSE(parses(R"("type":[[1,0],[1,0]],"param":[[50]],"sign":[0])"));
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
