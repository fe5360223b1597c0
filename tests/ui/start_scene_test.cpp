/*
 * Plays the start of the game as a player meets it, from the consent gate through loading to the
 * dealt table, by tapping nodes and pressing the back key. Further tests relaunch on the stored
 * values, send update events before and after the start, and pause the engine while the clock
 * moves. Most steps check the state both before and after an action, so their order matters.
 */
#include <gmock/gmock.h>

#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/ui/ui_kit.h"
#include "klondike/game_model.h"
#include "start_fixture.h"
#include "ui/startup/update_panel.h"

namespace Tovrin::Common::Testing {
namespace {

using testing::ElementsAre;

constexpr const char* kLoadingScreen = "prefab_loading";
const KeyValueStore::Values kConsented{{StorageKeys::PrivacyCheck, 1}};

TEST_F(StartTest, NewPlayerGoesThroughConsentToTheDealtTable) {
    Launch();
    Wait(1);
    EXPECT_TRUE(IsShown(kLoadingScreen, "Start"));
    EXPECT_FALSE(IsShown(kLoadingScreen, "Load"));
    EXPECT_FALSE(AssetBundleManager::Instance().IsAssetBundleLoaded("common.ab")) << "no bundle before consent";
    // Exactly one report, with an empty value; a second showing of the button would add another
    // element.
    EXPECT_THAT(Reported("ShowStartBtn"), ElementsAre(""));
    Input().FeedKey(Key::Escape);
    Wait(0.2f);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::QUIT_TIP)) << "the back key waits for the loading screen";

    Tap(*Find(kLoadingScreen, "Start"));
    EXPECT_TRUE(IsShown(kLoadingScreen, "Tip")) << "Start without the box ticked only asks for it";
    EXPECT_FALSE(Store().Has(StorageKeys::PrivacyCheck));
    Tap(*Find(kLoadingScreen, "Toggle"));
    EXPECT_FALSE(IsShown(kLoadingScreen, "Tip"));

    Tap(*Find(kLoadingScreen, "Start"));
    // Read before WaitForGame, so the consent has to be in the store by the time the tap's own
    // short wait is over.
    EXPECT_EQ(Store().GetInt(StorageKeys::PrivacyCheck), 1) << "stored before the start goes on";
    EXPECT_TRUE(IsShown(kLoadingScreen, "Load"));
    EXPECT_FALSE(IsShown(kLoadingScreen, "Start"));
    ASSERT_TRUE(WaitForGame());

    // WaitForGame accepts one entry or more and runs a second longer, so this is what rules out a
    // double entry.
    EXPECT_EQ(enteredGame, 1);
    EXPECT_EQ(Find(kLoadingScreen, "Load"), nullptr) << "the loading screen has gone";
    // The size counts piles, not cards: seven tableau piles, four foundations, the stock and the
    // waste make 13.
    EXPECT_EQ(GetModel<GameModel>().GameCards.size(), 13u) << "a deal is on the table";
    for (const char* bundle : {"config.ab", "language.ab", "card.ab", "common.ab"}) {
        EXPECT_TRUE(AssetBundleManager::Instance().IsAssetBundleResident(bundle)) << bundle;
    }
}

TEST_F(StartTest, ConsentIsAskedOnceAndTheGameResumesAfterARelaunch) {
    Launch(kConsented);
    EXPECT_FALSE(IsShown(kLoadingScreen, "Start"));
    ASSERT_TRUE(WaitForGame());
    // A copy, since it has to outlast the run it comes from. A fresh shuffle would hardly give the
    // same piles again, so equality later means the saved game was resumed.
    const auto dealt = GetModel<GameModel>().GameCards;

    Relaunch();
    EXPECT_FALSE(IsShown(kLoadingScreen, "Start"));
    ASSERT_TRUE(WaitForGame());
    EXPECT_EQ(GetModel<GameModel>().GameCards, dealt);
}

TEST_F(StartTest, UpdatePromptOpensOnlyOnceTheBundlesAreLoaded) {
    Launch();
    // Sent once, before consent. The prompt that opens after the start has to come from this
    // request being kept, as no other event is sent until then.
    SendEvent(ShowUpdatePanelEvent{UpdatePriority::PromptUpdate});
    Wait(1);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::UPDATE_PANEL)) << "not over the consent gate";
    Tap(*Find(kLoadingScreen, "Toggle"));
    Tap(*Find(kLoadingScreen, "Start"));
    ASSERT_TRUE(WaitForGame());
    ASSERT_TRUE(IsPanelOpen(PrefabRes::UPDATE_PANEL));
    EXPECT_TRUE(IsShown(PrefabRes::UPDATE_PANEL, "close"));
    EXPECT_TRUE(IsShown(PrefabRes::UPDATE_PANEL, "later"));
    Tap(*Find(PrefabRes::UPDATE_PANEL, "later"));
    Wait(0.5f);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::UPDATE_PANEL));

    SendEvent(ShowUpdatePanelEvent{UpdatePriority::NoUpdate});
    Wait(0.5f);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::UPDATE_PANEL));
    SendEvent(ShowUpdatePanelEvent{UpdatePriority::ForcedUpdate});
    Wait(0.5f);
    ASSERT_TRUE(IsPanelOpen(PrefabRes::UPDATE_PANEL)) << "a later reply opens it at once";
    EXPECT_FALSE(IsShown(PrefabRes::UPDATE_PANEL, "close"));
    EXPECT_FALSE(IsShown(PrefabRes::UPDATE_PANEL, "later"));
    Tap(*Find(PrefabRes::UPDATE_PANEL, "update"));
    EXPECT_TRUE(IsPanelOpen(PrefabRes::UPDATE_PANEL)) << "the store button leaves a forced prompt up";
}

TEST_F(StartTest, AForcedUpdatePromptKeepsItsPressesAndTheBackKeyFromTheTable) {
    Launch(kConsented);
    ASSERT_TRUE(WaitForGame());
    // Clears whatever opened on entering the game, so that nothing but the later prompt can stand
    // between the press and the table.
    UIKit::CloseAllPanel();
    Wait(0.5f);
    const auto wasteCount = [this] {
        const auto& cards = std::as_const(GetModel<GameModel>().GameCards);
        return cards[PilesType::Waste].GetTotalCount();
    };
    // Measured for the fixture's default screen of 720 by 1280. The press goes to a point and not
    // to a node, so it lands on whatever lies on top there.
    const Vec2 stock{663, 1280 - 197};
    const auto press = [&] {
        Input().FeedDown(stock);
        Input().FeedUp(stock);
        Wait(0.6f);
    };
    press();
    // Shows that the press reaches the stock while nothing covers it. Without this, an unchanged
    // count under the prompt could just mean a press that missed.
    ASSERT_EQ(wasteCount(), 1) << "the stock is where the press goes";

    SendEvent(ShowUpdatePanelEvent{UpdatePriority::ForcedUpdate});
    Wait(0.6f);
    press();
    EXPECT_EQ(wasteCount(), 1);
    Input().FeedKey(Key::Escape);
    Wait(0.6f);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::QUIT_TIP)) << "the quit panel would open beneath the prompt";
}

TEST_F(StartTest, ResumesReportTheReturnAndTheTimeAway) {
    clock = 1000;
    Launch(kConsented);
    ASSERT_TRUE(WaitForGame());
    std::vector<double> away;
    RegisterEvent<EnterGameFromBackgroundEvent>([&](const EnterGameFromBackgroundEvent& e) { away.push_back(e.Time); });

    for (const double seconds : {42.0, 3.5}) {
        Engine::Current().SetPaused(true);
        // The clock moves by hand between pause and resume: 1000 to 1042, then to 1045.5. No frame
        // runs before the checks, so the events have to come out of SetPaused itself.
        clock += seconds;
        Engine::Current().SetPaused(false);
    }
    EXPECT_THAT(Reported("AppOpen"), ElementsAre("0", "1"));
    EXPECT_THAT(away, ElementsAre(42.0, 3.5));
}

}  // namespace
}  // namespace Tovrin::Common::Testing
