/*
 * Plays journey levels on the real table to check how a win by collecting and a win by the magic
 * wand end a level. Both tests start from the same two-level journey, turn quick play on and wait
 * until the completed count moves. They then wait on, so that a second, unwanted completion would
 * show as a count of 2.
 */
#include "../table/table_fixture.h"
#include "journey/journey_commands.h"
#include "klondike/card_utillity.h"
#include "klondike/level_commands.h"

namespace Tovrin::Klondike::Testing {
namespace {

using Target = PushMapTaskTargetType;

class JourneyTableTest : public TableTest {
protected:
    PushMapActivityModel& Journey() { return GetModel<PushMapActivityModel>(); }

    /// A journey of two levels on the same deal: the first asks for the whole game, the second for one card on
    /// the foundations, which a table after the first win would meet at once.
    void PlayFirstOfTwoLevels() {
        SendCommand<InitPushMapCommand>();
        // One win is left to the unlock, and the next command uses it up.
        Journey().unlockPushMapNeedLevel = 1;
        SendCommand<ReduceUnlockPushMapNeedLevelCommand>();
        const std::string deal = SelfPlayingDeal();
        Journey().pushMapLevelConfig = {
            {"1", {deal, deal}},
            {{0, static_cast<int>(Target::FinishGame)}, {0, static_cast<int>(Target::CountToFoundation)}},
            {{0}, {0, 1}},
            {0, 0}};
        // Makes the first level current from the table just written; settling lets the deal finish
        // before a test touches the cards.
        SendCommand<GetPushMapLevelCommand>();
        Settle();
        ASSERT_TRUE(Game().IsPushMapLevel());
    }
};

TEST_F(JourneyTableTest, AWinByCollectingEndsTheLevelOnceAndJudgesNoCardByTheNextLevel) {
    PlayFirstOfTwoLevels();
    // Shared with the listener, so the counter lives as long as the listener does.
    const auto wins = std::make_shared<int>(0);
    RegisterEvent<GameWinEvent>([wins](const GameWinEvent&) { ++*wins; });
    SendEvent(SetQuickPlayEvent{true});
    Tap(Grip(Table().Pile(PilesType::Table7).GetLow()));
    // Stops at the first completion, and after 40 seconds at the latest, so a stuck table fails
    // the checks instead of hanging.
    for (int second = 0; second < 40 && Journey().CompleteLevel() == 0; ++second) Wait(1);
    Wait(3);
    EXPECT_EQ(Journey().CompleteLevel(), 1) << "the second level was not won on the first one's cards";
    EXPECT_EQ(*wins, 1);
    EXPECT_TRUE(Journey().IsTaskEnd.Value());
}

TEST_F(JourneyTableTest, AWandMoveThatMeetsAWholeGameTargetCollectsTheRest) {
    PlayFirstOfTwoLevels();
    SendEvent(SetQuickPlayEvent{true});
    for (int use = 0; use < 40 && Journey().CompleteLevel() == 0; ++use) {
        SendEvent<UseMagicWandEvent>();
        Wait(2);
    }
    Wait(3);
    EXPECT_EQ(Journey().CompleteLevel(), 1) << "touch was closed and nothing followed";
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
