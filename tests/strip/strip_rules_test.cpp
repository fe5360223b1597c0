/*
 * Tests the strip rules through commands and queries, without views: tokens in the deal, bad
 * picture ids, the count of wins, stored data and completion reports. Selecting a picture and then
 * asking for its level starts a strip game, and progress is kept in the strip model's user data.
 * Tests that relaunch check what comes back from storage.
 */
#include <fmt/format.h>

#include "../klondike/rules_fixture.h"
#include "app/config_model.h"
#include "strip/strip_commands.h"
#include "strip/strip_function.h"
#include "strip/strip_queries.h"

namespace Tovrin::Klondike::Testing {
namespace {

using enum PilesType;

class StripRules : public RulesTest {
protected:
    // The order matters: the second command starts the level of the picture that the first one has
    // set.
    void Play(const std::string& picture) {
        SendCommand<SetCurStripLevelCommand>(picture);
        SendCommand<GetStripLevelCommand>();
    }

    StripUserData& Collection() { return GetModel<StripModel>().GetCurStripUserData(); }
};

TEST_F(StripRules, TokensLieUnderFaceDownCardsAndAreCollectedOnce) {
    Play("1");
    std::vector<int> hidden;
    for (const auto& [type, pile] : Cards()) {
        for (const auto& card : pile.Down) {
            if (card.Token != kNoToken) hidden.push_back(card.Token);
        }
    }
    ASSERT_FALSE(hidden.empty());
    // The tokens may lie in any order, but each must occur as often as in the picture's data.
    EXPECT_TRUE(std::ranges::is_permutation(hidden, SendQuery<GetCurStripLevelClothDataQuery>()));

    // Puts a token on the next stock card. The first draw collects it; after the undo the same
    // card is drawn without one, so a token cannot be collected twice.
    Cards().Ensure(Stock).Down.back().Token = hidden[0];
    const auto& draws = Record<ClickOpenCardEvent>();
    Draw(1);
    Undo();
    Draw(1);
    EXPECT_EQ(draws.at(0).tokenCard, hidden[0]);
    EXPECT_EQ(draws.at(1).tokenCard, kNoToken);

    Cards().Ensure(Table7).Up.back().Token = hidden[0];
    const auto& newDeals = Record<NewDealGameEvent>();
    SendCommand<CheckRecoverCardsCommand>(false);
    EXPECT_EQ(newDeals.at(0).gameMode, ENUM_GAME_MODE::strip);
}

TEST_F(StripRules, ABadPictureIdLeavesARunningGameAloneAndNeverAnEmptyTable) {
    errors_.clear();
    // An id that is no number must leave a complete normal deal, and 0, a number without a
    // picture, must leave that same deal untouched. Each attempt logs one error.
    Play("x");
    EXPECT_EQ(Game().Mode(), ENUM_GAME_MODE::normal);
    const auto running = Cards();
    EXPECT_TRUE(running.IsComplete());
    Play("0");
    EXPECT_EQ(Cards(), running);
    EXPECT_EQ(errors_, std::vector<std::string>(2, "GetStripLevel Error!"));
}

TEST_F(StripRules, WinsCountOnlyInPlanBAndUpToTheLastPicture) {
    auto& plan = GetModel<ConfigModel>().CommonConfig.funTimeTest;
    plan = ABTest::UseA;
    SendCommand<StripPassLevelCountAddCommand>();
    EXPECT_EQ(Collection().stripLevelCount, 0);

    plan = ABTest::UseB;
    const int limit = StripFunction::Instance().limitLevel;
    // Runs limit + 1 times, so the last win must be ignored.
    for (int win = 0; win <= limit; ++win) SendCommand<StripPassLevelCountAddCommand>();
    EXPECT_EQ(Collection().stripLevelCount, limit);
    for (const auto& id : StripFunction::Instance().GetAllStripId()) {
        // The red point must stay until the last id has been cleared.
        EXPECT_TRUE(Collection().haveRedPoint);
        SendCommand<ClearStripRedPointCommand>(id);
    }
    EXPECT_FALSE(Collection().haveRedPoint);
}

TEST_F(StripRules, AStoredCountOutOfItsRangeIsRefusedAndTheRestOfTheCollectionStays) {
    // The smallest int, a plain negative, and 2^32, which does not fit into 32 bits. Each must be
    // read as 0 while the other fields keep their stored values.
    for (const char* count : {"-2147483648", "-1", "4294967296"}) {
        Store().SetString("_stripUserData", fmt::format(R"({{"curStripId":"2","unlockStripData":{{"2":true}},)"
                                                        R"("stripLevelCount":{},"upGradeMagnifier":1}})",
                                                        count));
        Relaunch();
        EXPECT_EQ(Collection().stripLevelCount, 0) << count;
        EXPECT_EQ(Collection().curStripId, "2") << count;
        EXPECT_TRUE(Collection().unlockStripData.at("2")) << count;
        EXPECT_EQ(Collection().upGradeMagnifier, 1) << count;
        const int needed = StripFunction::Instance().GetStripConfigData("2")->needLevel;
        // With a count of 0 the distance to the picture is its full needLevel.
        EXPECT_EQ(SendQuery<GetStripLevelReachNeedLevelCountQuery>("2"), needed) << count;
    }
}

TEST_F(StripRules, TheFirstCompletionIsReportedOnceEvenAcrossARelaunch) {
    // The first round completes the picture for the first time and expects two reports; the
    // second, after the relaunch, expects a single different one.
    for (const auto& expected : {std::vector{4, 5}, std::vector{6}}) {
        const auto& reports = Record<WebStripReportEvent>();
        Play("2");
        SendCommand<CompleteStripLevelCommand>();
        std::vector<int> types;
        for (const auto& report : reports) types.push_back(static_cast<int>(report.type));
        EXPECT_EQ(types, expected);
        Relaunch();
        EXPECT_TRUE(SendQuery<IsStripCompleteQuery>("2"));
        EXPECT_FALSE(Collection().curStripId);
    }
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
