#include "engine/core/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kRestingFrame = 1.0 / FramePacer::kRestingFrameRate;

/// Ends still frames for that long, at the pace that the pacer asks for; the answer is the moment after them.
double StillFrames(FramePacer& pacer, double from, double seconds) {
    double now = from;
    for (; now < from + seconds; now += pacer.FrameInterval(60)) pacer.FrameEnded(now, false, false);
    return now;
}

TEST(FramePacerTest, AStillScreenSlowsTheLoopAndInputBringsTheFullRateBack) {
    FramePacer pacer;
    pacer.FrameEnded(500.0, false, false);
    double now = StillFrames(pacer, 500.0 + kFrame, FramePacer::kStillBeforeResting - 0.1);
    EXPECT_FALSE(pacer.IsResting()) << "the first frame counts as a change";
    EXPECT_DOUBLE_EQ(pacer.FrameInterval(60), kFrame);

    now = StillFrames(pacer, now, 0.2);
    EXPECT_TRUE(pacer.IsResting());
    EXPECT_DOUBLE_EQ(pacer.FrameInterval(60), kRestingFrame);
    EXPECT_DOUBLE_EQ(pacer.FrameInterval(10), 0.1) << "never slower than the game asks for";
    EXPECT_DOUBLE_EQ(pacer.FrameInterval(0), 1.0) << "a rate of nought counts as one";

    pacer.FrameEnded(now, false, true);
    EXPECT_FALSE(pacer.IsResting()) << "a touch that changes nothing yet";
    StillFrames(pacer, now + kFrame, FramePacer::kStillBeforeResting + 0.1);
    EXPECT_TRUE(pacer.IsResting());
}

TEST(FramePacerTest, AClockTickKeepsTheRestButAnAnimationEndsIt) {
    FramePacer pacer;
    pacer.FrameEnded(0.0, true, false);
    double now = StillFrames(pacer, kFrame, 1.0);
    ASSERT_TRUE(pacer.IsResting());

    // A tick: one changed frame, then a look at the full rate that finds nothing more.
    pacer.FrameEnded(now, true, false);
    EXPECT_DOUBLE_EQ(pacer.FrameInterval(60), kFrame);
    pacer.FrameEnded(now + kFrame, false, false);
    EXPECT_TRUE(pacer.IsResting());
    now += kFrame + kRestingFrame;

    // An animation: two changed frames in a row.
    pacer.FrameEnded(now, true, false);
    pacer.FrameEnded(now + kFrame, true, false);
    EXPECT_FALSE(pacer.IsResting());
    StillFrames(pacer, now + 2 * kFrame, FramePacer::kStillBeforeResting - 0.1);
    EXPECT_FALSE(pacer.IsResting()) << "the full rate holds a while after the last change";
}

}  // namespace
}  // namespace engine
