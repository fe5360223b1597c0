/*
 * Checks that singletons can still be reached while an engine is torn down, and how a list treats
 * positions outside its range. A witness component notes what it finds in its destroy hook. Its
 * findings are static, so they outlive the engine and are read once the inner block has ended.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "framework/audio/audio_kit.h"
#include "framework/utils/better_list.h"
#include "framework/utils/timer.h"

namespace Tovrin {
namespace {

constexpr auto kTimerType = TimerType::CountDownAdTimer;

/// Reaches for the singletons when its node goes, as panels and views do when the game quits.
struct QuitWitness : Component {
    static inline TimerMgr* Expected = nullptr;
    static inline std::vector<std::string> Seen;

    void OnDestroy() override {
        try {
            auto& timers = TimerMgr::Instance();
            // Comparing the address alone could be fooled by a new manager in the same place, so
            // the registered timer must be there too.
            Seen.emplace_back(&timers == Expected && timers.GetTimer(kTimerType) ? "same timers" : "other timers");
            // Asked for the first time while everything is being torn down.
            Seen.emplace_back(AudioKit::PlaySound("common/sound/Panel_Open.mp3") ? "sound" : "no sound");
        } catch (const std::exception& error) {
            // Noted as text, so that an error shows up in the final comparison and does not escape
            // into the teardown.
            Seen.emplace_back(error.what());
        }
    }
};

TEST(Singletons, StayReachableFromEveryDestroyHookWhileTheGameQuits) {
    QuitWitness::Seen.clear();
    {
        // The engine is local to this block and not part of a fixture, because its end is what is
        // being tested.
        Engine engine;
        // One witness is older than the timers and one is younger, so the result holds on either
        // side of the singleton's creation.
        Node::Create("made before").Add<QuitWitness>();
        auto& timers = TimerMgr::Instance();
        QuitWitness::Expected = &timers;
        timers.RegisterTimer(kTimerType, std::make_shared<Timer>());
        timers.StartTimer(kTimerType);
        Node::Create("made after").Add<QuitWitness>();
        engine.Step(1.0f / 60);
    }
    EXPECT_THAT(QuitWitness::Seen, ::testing::ElementsAre("same timers", "no sound", "same timers", "no sound"));
}

TEST(BetterList, ForgivesWritesOutsideItButNotReads) {
    BetterList<int> list;
    EXPECT_EQ(list.Pop(), 0);
    list.RemoveAt(0);
    // Inserting at 5 into an empty list and at -1 both append, giving 1, 3; the 2 then goes
    // between them. Removing at 3 or -1 changes nothing.
    list.Insert(5, 1);
    list.Insert(-1, 3);
    list.Insert(1, 2);
    list.RemoveAt(3);
    list.RemoveAt(-1);
    EXPECT_THAT(list.ToArray(), ::testing::ElementsAre(1, 2, 3));
    EXPECT_THROW(list[3], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
    // Unlike Insert, a range is refused when its position lies past the end.
    EXPECT_THROW(list.InsertRange(4, std::vector<int>{9}), std::out_of_range);
    EXPECT_FALSE(list.Remove(9));
    EXPECT_EQ(list.Pop(), 3);
    EXPECT_EQ(list.size(), 2);
}

}  // namespace
}  // namespace Tovrin
