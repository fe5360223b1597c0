/*
 * Checks tweens by stepping the scene's time and comparing where the node stands with values
 * worked out by hand.
 */
#include "scene_fixture.h"

namespace engine {
namespace {

class TweenTest : public SceneFixture {
protected:
    Node& node_ = Node::Create("node");
};

// The start is read at 0.5 s, when x is already 4. At 1 s the move is halfway, where easing out
// has covered 0.75 of the way: 4 + 4 * 0.75 = 7. Killing the ended tween must not complete it
// twice.
TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEasesOutByDefault) {
    int completions = 0;
    const Tween move = tween::MoveX(node_, 8, 1).Delay(0.5f).OnComplete([&] { ++completions; });
    Seconds(0.25f);
    node_.SetPosition({4, 1});
    Seconds(0.75f);
    EXPECT_THAT(node_.Position(), IsAt(7, 1));
    Seconds(0.5f);
    EXPECT_FALSE(move);
    move.Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TheLaterOfTwoWinsAndKillingSparesChildren) {
    Node& child = Node::Create("child", &node_);
    tween::MoveX(node_, 10, 1).Ease(Ease::Linear);
    tween::MoveX(node_, -10, 1).Ease(Ease::Linear);
    const Tween spared = tween::Scale(child, 2.0f, 1);
    Seconds(0.5f);
    // One frame of the first tween gives 10 / 60 = 0.167, and halfway from there to -10 is -4.917.
    EXPECT_THAT(node_.Position(), IsAt(-4.917f, 0)) << "it starts from where the first one put the node";
    tween::Kill(node_, true);
    EXPECT_THAT(node_.Position(), IsAt(-10, 0));
    EXPECT_TRUE(spared);
}

TEST_F(TweenTest, ALoopedSequenceRunsItsCallbacksInOrderEvenWhenCompletedEarly) {
    std::string diary;
    const Tween sequence = tween::MakeSequence(node_)
                               .Append(tween::MoveX(node_, 2, 1).Ease(Ease::Linear))
                               .AppendCallback([&] { diary += fmt::format("at {} ", node_.Position().x); })
                               .Append(tween::MoveX(node_, 6, 1))
                               .Loops(2)
                               .OnComplete([&] { diary += "end"; });
    Seconds(2.5f);
    // A pass takes 2 s, so 2.5 s is halfway through the first move of the second pass, which
    // begins at 0 again.
    EXPECT_THAT(node_.Position(), IsAt(1, 0));
    sequence.Kill(true);
    EXPECT_EQ(diary, "at 2 at 2 end");
    EXPECT_THAT(node_.Position(), IsAt(6, 0));
}

TEST_F(TweenTest, SpeedSeekAndYoyo) {
    const Tween move = tween::MoveX(node_, 4, 1).Ease(Ease::Linear).Loops(Tween::kForever, LoopType::Yoyo).Speed(0);
    // At speed 0 only the seek moves it: 0.25 s into the way back from 4 gives 3. At double speed,
    // 0.25 s then covers 0.5 s and gives 1.
    move.Seek(1.25f);
    Seconds(1);
    EXPECT_THAT(node_.Position(), IsAt(3, 0));
    move.Speed(2);
    Seconds(0.25f);
    EXPECT_THAT(node_.Position(), IsAt(1, 0));
}

TEST_F(TweenTest, PathsKeepTheirSpeedAndTurnsTakeTheWayAskedFor) {
    // The path is 1 + 7 = 8 long, so half of it ends 3 up the second leg.
    tween::Path(node_, {{1, 0}, {1, 7}}, 1).Ease(Ease::Linear).Seek(0.5f).Kill();
    EXPECT_THAT(node_.Position(), IsAt(1, 3));

    // From 10, the ways are -20, +340 and +350 degrees.
    for (const auto& [turn, halfway] :
         {std::pair{tween::Turn::Shortest, 0.0f}, {tween::Turn::Beyond360, 180.0f}, {tween::Turn::Add, 185.0f}}) {
        node_.SetRotation(10);
        tween::Rotate(node_, 350, 1, turn).Ease(Ease::Linear).Seek(0.5f).Kill();
        EXPECT_NEAR(node_.Rotation(), halfway, 1e-3f);
    }
}

}  // namespace
}  // namespace engine
