/*
 * Plays whole deals through events, taps and waited time, then checks what the victory shows, the
 * bee and the flying props do and leave behind. A base fixture wins a game and notes when a show
 * starts and stops; one fixture for the bee and one for prop flights build on it. Events carry
 * control both ways: tests send them to start things and listen to them to count results. The
 * bee's crossings hang on a play clock that starts with the first move, so those tests deal and
 * move before they wait.
 */
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "effects/fly_bee.h"
#include "effects/prop_fly.h"
#include "effects/victory_config.h"
#include "effects/victory_controller.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/json_utils.h"
#include "klondike/timer_commands.h"
#include "table/table_fixture.h"

namespace Tovrin::Klondike::Testing {
namespace {

class EffectsTest : public TableTest {
protected:
    EffectsTest() {
        RegisterEvent<VictoryAniStateChangeEvent>([this](const VictoryAniStateChangeEvent& e) { showing_ = e.play; });
    }

    // The listener holds its own pointer to the count, so the number stays valid whichever of the
    // two goes first. It is not reset between deals, so callers compare it with a running total.
    std::shared_ptr<int> CountResults() {
        auto results = std::make_shared<int>(0);
        RegisterEvent<GameWinEvent>([results](const GameWinEvent&) { ++*results; });
        return results;
    }

    /// Wins with the victory show of the given file, or with whatever the stored rotation holds.
    void WinWithShow(std::optional<int> show) {
        // A list of one number, such as "[3]" for show 3, leaves the rotation nothing else to
        // pick.
        if (show) Store().SetString(StorageKeys::CardCongratulationAnimList, fmt::format("[{}]", *show));
        Deal(SelfPlayingDeal());
        SendEvent(SetQuickPlayEvent{true});
        Tap(Grip(Table().Pile(PilesType::Table7).GetLow()));
        // Gives up quietly after 30 * 60 = 1800 frames, 30 seconds of game time, so a caller that
        // depends on the show has to check showing_ itself. A flag still true from an earlier show
        // would end the loop at once.
        for (int frames = 0; frames < 30 * 60 && !showing_; ++frames) Wait(1.0f / 60);
    }

    /// The next deal is dealt with the whole pack upright, opaque and unscaled by any show.
    void ExpectCleanNextDeal() {
        ClosePanels();
        SendEvent<RestartGameEvent>();
        Settle();
        ExpectViewsMatchModel();
        const auto cards = Table().GetNode().GetAllInChildren<CommonCard>();
        EXPECT_EQ(cards.size(), kDeckSize);
        for (const CommonCard* card : cards) {
            EXPECT_FLOAT_EQ(card->GetNode().Rotation(), 0);
            EXPECT_FLOAT_EQ(card->Alpha(), 1);
        }
        // The controller serves one deal after another, so a card, a turn or a shift left on its
        // node would carry over into the next show.
        const Node& parent = CardsCongratulationAnimController::Instance().GetNode();
        EXPECT_EQ(parent.ChildCount(), 0);
        EXPECT_FLOAT_EQ(parent.Rotation(), 0);
        EXPECT_EQ(parent.Position(), Vec2(0, 0));
    }

    FlyBee& Bee() { return *Table().GetNode().GetInChildren<FlyBee>(); }
    float BeeX() { return Bee().GetNode().LocalPosition().x; }

    bool showing_ = false;
};

TEST_F(EffectsTest, EveryShowSkippedAtAnyMomentGivesOneResultAndACleanNextDeal) {
    const auto results = CountResults();
    int wins = 0;
    // A failure stops the run at the end of the current show, since later shows would start from
    // whatever table it left.
    for (int show = 1; show <= CardsCongratulationAnimConfigUtility::kConfigCount && !HasFailure(); ++show) {
        for (const float moment : {0.05f, 0.7f, 2.5f, 4.5f}) {
            WinWithShow(show);
            ASSERT_TRUE(showing_) << "show " << show;
            Wait(moment);
            Tap({360, 640});
            Wait(1);
            // The total runs on across shows, so a missing result and a doubled one both fail
            // here. With four moments a show, the first skip of show 2 expects 5.
            EXPECT_EQ(*results, ++wins) << "show " << show << " skipped after " << moment << " s";
            EXPECT_FALSE(showing_);
            ExpectCleanNextDeal();
        }
    }
}

TEST_F(EffectsTest, ABadRotationOrAnUnplayableRecordStillSavesTheWinAndGivesTheResult) {
    const auto results = CountResults();
    for (const char* stored : {"[0, 99]", "{\"a\": 1}", "not json", "null", "[]"}) {
        Store().SetString(StorageKeys::CardCongratulationAnimList, stored);
        const int won = GetModel<HallModel>().GamesWon1;
        WinWithShow(std::nullopt);
        // Nothing taps the show away here; the wait lets it run through to its result.
        Wait(8);
        EXPECT_EQ(GetModel<HallModel>().GamesWon1, won + 1) << stored;
        const auto rest =
            JsonUtils::FormJson<std::vector<int>>(Store().GetString(StorageKeys::CardCongratulationAnimList));
        // An unusable list is filled anew and the show just played is taken out of it, so 15 of
        // the 16 files remain.
        EXPECT_EQ(rest.size(), CardsCongratulationAnimConfigUtility::kConfigCount - 1) << stored;
        ExpectCleanNextDeal();
    }
    EXPECT_EQ(*results, 5);

    // A record without the points or places its kind needs plays no figure and leaves the cards to be parked.
    auto& controller = CardsCongratulationAnimController::Instance();
    for (const auto type : {CardsCongratulationAnimType::PathAnim, CardsCongratulationAnimType::GroupLoopAnim,
                            CardsCongratulationAnimType::DropDownAnim, CardsCongratulationAnimType::ArrowHeart,
                            static_cast<CardsCongratulationAnimType>(40)}) {
        // No cards are passed and the record holds nothing but its type, so each kind meets empty
        // points and places.
        controller.DoAnim({}, {.animType = type});
        Wait(1);
        controller.StopAnim();
        EXPECT_EQ(controller.GetNode().ChildCount(), 0);
    }
}

TEST_F(EffectsTest, TheStoredRotationPlaysEachFileOnceARun) {
    auto& configs = GetUtility<CardsCongratulationAnimConfigUtility>();
    Store().SetString(StorageKeys::CardCongratulationAnimList, "");
    std::set<int> kinds;
    // Each call takes one file off the stored list, so as many calls as there are files leave it
    // at "[]". Sixteen files give 15 kinds because two of them share one.
    for (int win = 0; win < CardsCongratulationAnimConfigUtility::kConfigCount; ++win) {
        kinds.insert(static_cast<int>(configs.GetAnimData().animType));
    }
    EXPECT_EQ(Store().GetString(StorageKeys::CardCongratulationAnimList), "[]");
    EXPECT_EQ(kinds.size(), 15) << "the sixteen files cover every kind";
    // One call more finds the list used up, refills it and takes a file again, which leaves 15.
    configs.GetAnimData();
    EXPECT_EQ(JsonUtils::FormJson<std::vector<int>>(Store().GetString(StorageKeys::CardCongratulationAnimList)).size(),
              15);
}

class BeeTest : public EffectsTest {
protected:
    // The catalogue is emptied first, so background 7 is the one thing the bee can offer. The flag
    // decides whether its picture counts as already on the device.
    void OfferBackground(bool cached) {
        auto& catalogue = GetModel<HallModel>().ThemeBgCfg;
        catalogue.clear();
        catalogue[7] = {
            .id = 7, .url = "http://game.invalid/themes/bee_test.png", .isLocal = cached, .isAdRewardOnly = true};
    }

    /// Deals and makes the first move, which starts the play clock.
    void StartPlaying() {
        Deal(SelfPlayingDeal());
        Tap(Grip(Table().Pile(PilesType::Table7).GetLow()));
        Wait(0.5f);
    }
};

TEST_F(BeeTest, CrossesNinetySecondsAfterTheFirstMoveTurnsBackAndKeepsAwayOnceRewarded) {
    OfferBackground(true);
    StartPlaying();
    const float parked = BeeX();
    EXPECT_GT(parked, 3.6f);
    // With the half second spent in StartPlaying the clock stands at 89.5 s, just short of the
    // start; the next wait takes it to 91 s, just past it.
    Wait(89);
    EXPECT_FLOAT_EQ(BeeX(), parked);
    Wait(1.5f);
    EXPECT_LT(BeeX(), parked) << "right to left first";
    Wait(14);
    EXPECT_LT(BeeX(), -3.6f);
    Wait(91);
    EXPECT_GT(BeeX(), -3.6f) << "then left to right";

    // Either reward has to keep the bee parked for the rest of that deal. The restart at the end
    // clears the flag, so the second round begins unrewarded.
    for (const bool wand : {false, true}) {
        StartPlaying();
        if (wand) {
            SendEvent<FlyBeeUseMagicWndEvent>();
        } else {
            SendEvent(UnlockAdRewardThemeBgEvent{.unlockBgId = 7});
        }
        EXPECT_TRUE(Game().AlreadyGetFlyBeeReward.Value());
        // Long enough for two waits of ninety seconds, so a bee that was merely late would have
        // left its place.
        Wait(200);
        EXPECT_FLOAT_EQ(BeeX(), parked) << (wand ? "wand" : "background");
        SendEvent<RestartGameEvent>();
        EXPECT_FALSE(Game().AlreadyGetFlyBeeReward.Value());
    }
}

TEST_F(BeeTest, FliesOnUnseenWhileItsOfferIsUp) {
    OfferBackground(true);
    GetModel<HallModel>().ThemeBgCfg[7].sUrl = "http://game.invalid/themes/bee_test_small.png";
    StartPlaying();
    // At 95.5 s the bee is some five seconds into its crossing, in sight and open to a tap.
    Wait(95);
    ASSERT_TRUE(Bee().Figure->IsEnabled());
    Tap(ScreenPosition(Bee().GetNode()));
    ASSERT_TRUE(UIKit::GetPanel(PrefabRes::REWARD_BG_EVENT_PANEL));
    EXPECT_FALSE(Bee().Figure->IsEnabled()) << "neither through the dialog as it fades in nor beside it";
    const float tapped = BeeX();
    Wait(3);
    EXPECT_LT(BeeX(), tapped) << "the crossing goes on";
    EXPECT_FALSE(Bee().Figure->IsEnabled());

    UIKit::ClosePanel(PrefabRes::REWARD_BG_EVENT_PANEL);
    Wait(0.5f);
    EXPECT_TRUE(Bee().Figure->IsEnabled());
}

TEST_F(BeeTest, WaitsWhileTheOfferedBackgroundIsNotAtHand) {
    OfferBackground(false);
    StartPlaying();
    EXPECT_FALSE(Bee().isBgLoaded);
    const float parked = BeeX();
    // Past the ninety seconds at which a bee with its picture at hand would have set out.
    Wait(95);
    EXPECT_FLOAT_EQ(BeeX(), parked);
    // The idle hint has paused the play clock by now; playing on resumes it.
    SendCommand<ContinueCorePlayTimerCommand>();
    // The address has to equal the one in the catalogue, as that is how the finished download is
    // matched to the offer.
    SendEvent(ResDownloadEndEvent{"http://game.invalid/themes/bee_test.png"});
    EXPECT_TRUE(Bee().isBgLoaded);
    EXPECT_TRUE(Bee().inFlyState);
    Wait(91);
    EXPECT_LT(BeeX(), parked);
}

class PropFlyTest : public EffectsTest {
protected:
    /// Seconds from the start of the flight to its callback.
    float TimeToLand(PropFlyParam param) {
        // Shared with the callback, which may still run after this method has given up and
        // returned. The start value is negative because a callback that comes at once records 0,
        // which must count as landed.
        auto landed = std::make_shared<float>(-1);
        const double started = Time().Now;
        param.Callback = [landed, started] { *landed = static_cast<float>(Time().Now - started); };
        SendEvent(PropFlyEvent{std::move(param)});
        // Waits at most 300 frames, five seconds; a flight that has not landed by then returns -1,
        // which fails the callers' comparisons.
        for (int frame = 0; frame < 5 * 60 && *landed < 0; ++frame) Wait(1.0f / 60);
        return *landed;
    }
};

TEST_F(PropFlyTest, LandsAfterItsTimeWithOrWithoutThePopAndCleansUp) {
    Node& under = *UIKit::Root().AnimationUnder;
    // A flight time of 0 falls back to 0.8 s, and the pop adds another 0.8 s. The last case
    // expects 0.5 + 0.14 - 0.13 = 0.51 s: three icons leave two gaps of 0.07 s.
    for (const auto& [time, pop, icons, landing] :
         {std::tuple{0.0f, true, 1, 1.6f}, {0.0f, false, 1, 0.8f}, {0.5f, false, 3, 0.5f + 0.07f * 2 - 0.13f}}) {
        const float landed = TimeToLand(
            {.Start = {-2, 3}, .End = {2, -4}, .FlyTime = time, .FlyNum = icons, .Id = PropId::coin, .IsPop = pop});
        EXPECT_NEAR(landed, landing, 0.05f) << time << " " << pop << " " << icons;
    }
    Wait(1);
    EXPECT_EQ(under.ChildCount(), 0) << "icons and lights are gone";

    // A prop without an icon flies nothing but still calls back.
    EXPECT_NEAR(TimeToLand({.Id = PropId::cardFace}), 0, 0.02f);
    EXPECT_EQ(under.ChildCount(), 0);
}

TEST_F(PropFlyTest, BendsItsControlPointsTowardsTheTurn) {
    using Points = std::vector<Vec2>;
    // Going down, the first point keeps the start's x at half the height, and the second sits at
    // half the width on the end's y.
    EXPECT_EQ(PropFly::GetControlPosList({4, 8}, {0, 0}, 2, 2), (Points{{4, 4}, {2, 0}}));
    EXPECT_EQ(PropFly::GetControlPosList({0, 8}, {4, 0}, 2, 2), (Points{{0, 4}, {2, 0}}));
    // Going up, the order turns round: first half the width at the start's y, then the end's x at
    // half the height.
    EXPECT_EQ(PropFly::GetControlPosList({4, 0}, {0, 8}, 2, 2), (Points{{2, 0}, {0, 4}}));
    EXPECT_EQ(PropFly::GetControlPosList({0, 0}, {4, 8}, 2, 2), (Points{{2, 0}, {4, 4}}));
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
