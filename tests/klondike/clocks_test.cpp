/*
 * Moves time forward with Wait() and checks the play clock, the idle gaps and the timed reveal of
 * the table. The clocks are driven by commands alone, and the reveal depends on the play clock
 * running.
 */
#include "app/storage_keys.h"
#include "klondike/timer_commands.h"
#include "rules_fixture.h"

namespace Tovrin::Klondike::Testing {
namespace {

class Clocks : public RulesTest {
protected:
    // Stands for a player's action: it restarts the idle countdown and lets a stopped play clock
    // go on.
    void Act() {
        SendCommand<ResetCountDownShowAdTimerDurationCommand>();
        SendCommand<ContinueCorePlayTimerCommand>();
    }
};

TEST_F(Clocks, StartingAPausedClockCountsEachSecondOnce) {
    SendCommand<StartCorePlayTimerCommand>();
    Wait(3);
    SendCommand<PauseCorePlayTimerCommand>();
    Wait(10);
    // The second start must reuse or replace the first timer. Two running at once would give 3 + 2
    // * 4 = 11 instead of 3 + 4 = 7.
    SendCommand<StartCorePlayTimerCommand>();
    Wait(4);
    EXPECT_EQ(Hall().firstDayPlayedTime, 7);
    Relaunch();
    EXPECT_EQ(Game().TimeCount.Value(), 7);
}

TEST_F(Clocks, APlayTimeStoredAsAWholeNumberIsKept) {
    Store().SetInt(StorageKeys::GameTime, 80);
    Relaunch();
    EXPECT_EQ(Game().TimeCount.Value(), 80);
}

TEST_F(Clocks, IdleGapsAreRecordedAndALongOneStopsThePlayClock) {
    SendCommand<StartCorePlayTimerCommand>();
    // A gap of 4 seconds is too short to record and 5 is just enough. The 200-second gap is
    // recorded as about 90, because the play clock stops then, and the last Act() starts it again.
    for (const int gap : {4, 5, 200}) {
        Wait(gap);
        Act();
    }
    EXPECT_EQ(Game().OverTimeNoMoveTimePoint.size(), 2u);
    EXPECT_EQ(Game().OverTimeNoMoveTimePoint.at(0), 5);
    // Both timers tick in the frame of the pause, in either order.
    EXPECT_NEAR(Game().OverTimeNoMoveTimePoint.at(1), 90.5, 0.5);
    const auto before = PlayClockSeconds();
    Wait(2);
    EXPECT_EQ(PlayClockSeconds(), before + 2);
}

TEST_F(Clocks, TheRevealCountsDownWithThePlayClockAndEndsOnce) {
    const auto& starts = Record<LookAllTableCardsEvent>();
    const auto& ticks = Record<UpdatePerspectiveTimeEvent>();
    const auto& ends = Record<UnLookAllTableCardsEvent>();
    SendCommand<StartCorePlayTimerCommand>();
    SendCommand<StartPerspectiveTimerCommand>();
    Wait(20);
    SendCommand<PauseCorePlayTimerCommand>();
    Wait(60);
    SendCommand<ContinueCorePlayTimerCommand>();
    // 20 + 25 makes 45 seconds of play, as the paused 60 do not count, and the end has not been
    // raised yet. The extra 10 show that it comes once and that ticks stop at 0.
    Wait(25);
    EXPECT_TRUE(ends.empty());
    Wait(10);
    ASSERT_EQ(ticks.size(), 45u);
    EXPECT_EQ(ticks.front().time + " " + ticks.back().time, "44 0");
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
