/*
 * Checks the journey's rules on the models and commands alone, with no panels. A test sets up a
 * short path or a one-level table, sends commands and then reads the model or the events recorded
 * meanwhile. Values placed in the store take effect through a relaunch, after which the path has
 * to be set up again where a check depends on it. The targets are judged separately, on a fixed
 * table of cards.
 */
#include "../klondike/rules_fixture.h"
#include "app/user_model.h"
#include "framework/utils/json_utils.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "klondike/level_file_commands.h"

namespace Tovrin::Klondike::Testing {
namespace {

using enum PilesType;
using Target = PushMapTaskTargetType;

class JourneyRules : public RulesTest {
protected:
    PushMapActivityModel& Journey() { return GetModel<PushMapActivityModel>(); }

    // Gives a path of three levels on which level 2 awards photo 7, short enough to be walked past
    // its end in a few wins.
    void UsePathOfThreeLevels() {
        Journey().InitPushMapConfigData(JsonUtils::FormJson<PushMapConfigData>(
            R"({"actData":{"m":{"id":"m","lt":9,"levelGroup":[{"levelCount":3,"imgLevel":[2],"imgIds":["7"]}]}}})"));
    }

    // Replaces the level table with a single level and makes it current. The type holds the limit
    // and then the target, and the first parameter is the allowance: {1, 0} with {100} is a limit
    // of 100 moves.
    void PlayLevel(std::vector<int> type, std::vector<int> param) {
        Journey().pushMapLevelConfig = {{"1", {kOrderedDeal}}, {type}, {param}, {0}};
        SendCommand<GetPushMapLevelCommand>();
    }
};

TEST(JourneyTargets, EachKindIsMetExactlyAtItsMark) {
    // Cards before the bar lie face down and those after it face up. Qs, Qc and 9h are therefore
    // hidden, and the flip targets must not count them.
    const auto cards = Table(
        {{Foundation1, "Ac 2c"}, {Foundation2, "Ah"}, {Table1, "Qs | Qh"}, {Waste, "Qc | Qd 5h"}, {Stock, "9h |"}});
    const struct {
        Target kind;
        // The leading 0 is the unused allowance. The two lists differ just enough to cross the
        // mark: two queens are face up, so {0, 2, 12} is met and {0, 3, 12} is not. Likewise
        // hearts has three cards face up, Ah, Qh and 5h, because 9h is still hidden.
        std::vector<int> met, missed;
    } cases[] = {
        {Target::NumToFoundation, {0, 2, 1}, {0, 2, 2}},
        {Target::CardToFoundation, {0, Card("2c")}, {0, Card("Qh")}},
        {Target::ColorToFoundation, {0, 1, 1, 1}, {0, 1, 1, 2}},
        {Target::NumToFlip, {0, 2, 12}, {0, 3, 12}},
        {Target::CardToFlip, {0, Card("Qd")}, {0, Card("Qc")}},
        {Target::ColorToFlip, {0, 2, 1, 12}, {0, 1, 0, 12}},
        {Target::TwoCardsToFoundation, {0, Card("Ac"), Card("Ah")}, {0, Card("Ac"), Card("5h")}},
        {Target::CountToFoundation, {0, 3}, {0, 4}},
        {Target::CountColorToFoundation, {0, 2, 0}, {0, 2, 1}},
        {Target::ClearTableColumn, {0, 2}, {0, 1}},
        {Target::SuitToFlip, {0, 3, 1}, {0, 4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_TRUE(PushMapTargetTask(c.kind, c.met).CheckSuccess(cards));
        EXPECT_FALSE(PushMapTargetTask(c.kind, c.missed).CheckSuccess(cards));
        // With no cards at all no target may be met, not even the cleared column, which an empty
        // table would otherwise satisfy.
        EXPECT_FALSE(PushMapTargetTask(c.kind, c.met).CheckSuccess({}));
    }
}

TEST_F(JourneyRules, SixWinsUnlockItAndThePathAwardsItsPhotoAndEndsOnce) {
    UsePathOfThreeLevels();
    const auto& reports = Record<WebJourneyReportEvent>();
    // Goes one win past the unlock, to see that the journey stays unlocked after its count has run
    // out.
    for (int win = 1; win <= 7; ++win) {
        SendCommand<ReduceUnlockPushMapNeedLevelCommand>();
        EXPECT_EQ(Journey().IsPushMapUnlocked(), win >= 6);
    }
    // The path has three levels, so the fourth win has nothing left to complete. It still raises
    // the real win count to 4, while the completed count stays at 3.
    for (int win = 1; win <= 4; ++win) SendCommand<CurPushMapLevelCompleteCommand>();
    std::vector<int> types;
    for (const auto& report : reports) types.push_back(static_cast<int>(report.type));
    EXPECT_EQ(types, (std::vector{7, 1, 7, 8}));

    // An unreadable list of photo ids must not cost the player the album: after the relaunch the
    // ids are back, in line with the stored progress.
    Store().SetString("UNLOCK_IMG_IDS", "[");
    Relaunch();
    UsePathOfThreeLevels();
    EXPECT_EQ(Journey().unlockImgIds, (std::vector<std::string>{"1", "7"}));
    EXPECT_EQ(Journey().CompleteLevel(), 3);
    EXPECT_EQ(Journey().GetRealPushMapWinLevelCount(), 4);
}

TEST_F(JourneyRules, APlayerFromTheOldJourneyGetsTheShiftedAlbum) {
    GetModel<UserModel>().RegisterVersionCode = std::string("1.3.0");
    Store().SetInt("NowJourneyState", 1);
    UsePathOfThreeLevels();
    // The album is rotated, not shortened: it starts at 26, wraps round to 1 and ends with 25.
    // Level 6 thus gives 27, level 270 gives 1 and level 414 the last entry.
    EXPECT_EQ(Journey().allImgs.front() + " " + Journey().allImgs.back(), "26 25");
    EXPECT_EQ(Journey().GetLevelImg(6), "27");
    EXPECT_EQ(Journey().GetLevelImg(270), "1");
    EXPECT_EQ(Journey().GetLevelImg(414), "25");
}

TEST_F(JourneyRules, MovesFailAtTheLimitSecondsBeyondItAndEachOnlyOnce) {
    const auto& tips = Record<ShowPushMapEndTipEvent>();
    // Runs the check once and returns how many tips there have been so far, so an unchanged number
    // means that this check raised none.
    const auto failures = [&] {
        SendCommand<CheckPushMapTaskFailedCommand>();
        return tips.size();
    };
    PlayLevel({1, 0}, {100});
    Game().Moves = 99;
    EXPECT_EQ(failures(), 0u);
    Game().Moves = 100;
    EXPECT_EQ(failures(), 1u);
    EXPECT_EQ(failures(), 1u);

    PlayLevel({2, 0}, {300});
    // Three extensions of 45 seconds raise the allowance of 300 to 435. That second still passes,
    // and 436 fails.
    Journey().NowLevelFailCount = 3;
    Game().TimeCount = 435;
    EXPECT_EQ(failures(), 1u);
    Game().TimeCount = 436;
    ASSERT_EQ(failures(), 2u);
    // The tip carries the kind of limit while an extension can still be offered, and NoLimit once
    // all three are used.
    EXPECT_EQ(tips[0].Type, PushMapTaskLimitType::StepLimit);
    EXPECT_EQ(tips[1].Type, PushMapTaskLimitType::NoLimit);

    const auto& newDeals = Record<NewDealGameEvent>();
    SendCommand<CheckRecoverCardsCommand>(false);
    EXPECT_EQ(newDeals.at(0).gameMode, ENUM_GAME_MODE::pushMap);
}

TEST_F(JourneyRules, StoredAndDownloadedValuesOutsideTheirRangeAreHeldToIt) {
    EXPECT_EQ(Journey().GetRealPushMapWinLevelCount(), 0) << "no record before the unlock";
    Store().SetString("PUSH_MAP_USER_DATA", R"({"completeLevel":-4,"noLimitLevel":-4})");
    Relaunch();
    // A negative count is held to zero, since it serves as an index into the levels.
    EXPECT_EQ(Journey().CompleteLevel(), 0);

    // A shorter path than the progress: the player has cleared it, and a win moves nothing on.
    Store().SetString("PUSH_MAP_USER_DATA", R"({"completeLevel":9,"noLimitLevel":9})");
    Relaunch();
    UsePathOfThreeLevels();
    EXPECT_TRUE(Journey().IsAllLevelComplete());
    // The target level is held to the path's length of 3, while the stored 9 is kept as it is. A
    // further win only moves the real count, from 9 to 10.
    EXPECT_EQ(Journey().GetCurTargetLevel(), 3);
    SendCommand<CurPushMapLevelCompleteCommand>();
    EXPECT_EQ(Journey().CompleteLevel(), 9);
    EXPECT_EQ(Journey().GetRealPushMapWinLevelCount(), 10);

    PlayLevel({7, static_cast<int>(Target::CountToFoundation)}, {0, 3});
    EXPECT_EQ(Journey().GetLimitType(), PushMapTaskLimitType::NoLimit) << "an unknown limit is none";

    const auto before = Journey().pushMapLevelConfig.data;
    const std::string deal = R"(")" + std::string(kOrderedDeal) + R"(")";
    for (const char* target : {"[[0, 10]], \"param\": [[0, 9]]", "[[0, 2]], \"param\": [[0, 52]]",
                               "[[0, 11]], \"param\": [[0, 1, 4]]", "[[1, 0]], \"param\": [[-5]]"}) {
        SCOPED_TRACE(target);
        SendCommand<UpdatePushMapLevelCommands>(R"({"version": "2", "data": [)" + deal + R"(], "type": )" + target +
                                                R"(, "sign": [0]})");
        EXPECT_EQ(Journey().pushMapLevelConfig.data, before) << "the level table in use stays";
    }
    // The same target kind with a column that exists, 7, is accepted, and the version moves from 1
    // to 2.
    SendCommand<UpdatePushMapLevelCommands>(R"({"version": "2", "data": [)" + deal +
                                            R"(], "type": [[0, 10]], "param": [[0, 7]], "sign": [0]})");
    EXPECT_EQ(Journey().pushMapLevelConfig.version, "2") << "while a sound one is taken";
    // A bundle name that climbs out of its folder is refused while the reply is being parsed, so
    // no configuration holding it comes into being.
    EXPECT_ANY_THROW(JsonUtils::FormJson<PhotoConfig>(
        R"({"data": {"2": {"id": "2", "photoAbName": "../../store", "bgAbName": "b", "bgAssetPath": "b/b.png"}}})"));
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
