/*
 * Plays the journey from the start scene by tapping named nodes and sending table events, then
 * checks which panels are open, what they show and what the model holds. A test first unlocks the
 * journey with a win, opens the map from the menu and starts a level there; victories are
 * announced by event instead of being earned card by card. Where later progress is needed, the
 * completed count is written into the user data, and some tests relaunch to see what the store
 * brings back. Waits between the steps let flights, result panels and ads come and go before the
 * next check.
 */
#include <functional>

#include "../ui/start_fixture.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "app/user_model.h"
#include "engine/ui/image.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_commands.h"
#include "journey/push_map_image_load_manager.h"
#include "journey/views/push_map_album_panel.h"
#include "journey/views/push_map_level.h"
#include "journey/views/push_map_panel.h"
#include "klondike/game_model.h"
#include "sdk/ads.h"

namespace Tovrin::Common::Testing {
namespace {

using PrefabRes::PREFAB_PUSH_MAP_ALBUM_PANEL;
using PrefabRes::PREFAB_PUSH_NEW_PHOTO_PANEL;
using PrefabRes::PUSH_MAP_LEVEL_SUCCESS_PANEL;
using PrefabRes::PUSH_MAP_PANEL;

constexpr const char* kMenu = "common/prefab/prefab_game_menu.prefab";
/// Long enough for the top bar's caption and for every flight and fill of the map.
constexpr float kCaption = 4;
constexpr float kMapAnimations = 3;
// The polling step where something may turn up on any frame, such as an ad; a single long wait
// could not react to it in between.
constexpr float kFrame = 1.0f / 60;

/// The journey as a player meets it, from the start scene, through touches.
class JourneyPanelsTest : public StartTest {
protected:
    void SetUp() override {
        // The stored need of 1 leaves one win to the unlock. It has to be in the store at launch,
        // and UnlockByWinning relies on it when it sends a single GameWinEvent.
        Launch({{StorageKeys::PrivacyCheck, 1}, {StorageKeys::TotalLevels, 10}, {"UnlockPushMapNeedLevel", 1}});
        ASSERT_TRUE(WaitForGame());
    }

    /// The sixth win; its result panel, which these tests skip, would have shown the unlock tip.
    void UnlockByWinning() {
        // The win event alone must bring the unlock and raise the tip flag. The flag is lowered by
        // hand afterwards, so that the tip does not get in the way of the taps that follow.
        SendEvent<GameWinEvent>();
        ASSERT_TRUE(Journey().IsPushMapUnlocked());
        ASSERT_TRUE(Journey().needShowPushMapUnlockTip.Value());
        Journey().needShowPushMapUnlockTip = false;
    }

    PushMapActivityModel& Journey() { return GetModel<PushMapActivityModel>(); }
    PushMapPanel& Map() { return *UIKit::GetPanel<PushMapPanel>(PUSH_MAP_PANEL); }

    void TapShown(std::string_view panel, std::string_view name) {
        Node* node = Find(panel, name);
        // A fatal assertion leaves only this helper, not the calling test. It keeps a missing node
        // from being dereferenced, while the test goes on to its next step.
        ASSERT_NE(node, nullptr) << name << " is not shown in " << panel;
        Tap(*node);
    }

    /// Plays the next level from the map and wins it the way the table does when the target is met.
    void PlayAndWin() {
        // Needs the map open with its play button in view. The check after it makes sure that the
        // victory counts for a journey level and not for an ordinary game.
        TapShown(PUSH_MAP_PANEL, "play");
        ASSERT_TRUE(GetModel<GameModel>().IsPushMapLevel());
        SendEvent<GameVictoryEvent>();
        Wait(kCaption);
        // The win's interstitial comes with the panel.
        for (float waited = 0; waited < kCaption; waited += kFrame) {
            // The ad may come up on any frame, so it is looked for over about 240 of them (4
            // seconds at 60 a second) and closed as soon as it shows. Left open, it would stay
            // over the result panel that the caller taps next.
            if (sdk::Ads().Showing()) sdk::Ads().CloseShowing();
            Wait(kFrame);
        }
        ASSERT_TRUE(IsPanelOpen(PUSH_MAP_LEVEL_SUCCESS_PANEL));
    }

    /// The map takes touches: nothing covers it.
    bool MapIsUsable() { return IsPanelOpen(PUSH_MAP_PANEL) && !Map().ctn_blockClick->IsActive(); }
};

// Follows one player from the locked entrance through the first photo, an ordinary level and a
// photo level to the album, then relaunches to see that the progress was kept.
TEST_F(JourneyPanelsTest, TheWinThatUnlocksItOpensTheMapWherePhotosAreWonAndKept) {
    TapShown(kMenu, "btn_pushMap");
    EXPECT_FALSE(IsPanelOpen(PUSH_MAP_PANEL)) << "still locked: the tap only tells how many wins are missing";
    Wait(0.4f);
    Shot("journey_locked_entrance");
    UnlockByWinning();

    TapShown(kMenu, "btn_pushMap");
    ASSERT_TRUE(IsPanelOpen(PUSH_MAP_PANEL));
    ASSERT_TRUE(IsPanelOpen(PREFAB_PUSH_NEW_PHOTO_PANEL)) << "the first photo is presented";
    // While the new photo is presented the map's click blocker is up. It has to be gone again once
    // the photo is dismissed and the animations have run, which MapIsUsable checks.
    EXPECT_TRUE(Map().ctn_blockClick->IsActive());
    TapShown(PREFAB_PUSH_NEW_PHOTO_PANEL, "continue");
    Wait(kMapAnimations);
    EXPECT_TRUE(MapIsUsable());
    EXPECT_EQ(Journey().waitShowPhoto.Value(), "");
    EXPECT_EQ(TextOf(PUSH_MAP_PANEL, "text_spot"), "Level 1");

    PlayAndWin();
    EXPECT_TRUE(IsShown(PUSH_MAP_LEVEL_SUCCESS_PANEL, "next"));
    Shot("journey_success");
    TapShown(PUSH_MAP_LEVEL_SUCCESS_PANEL, "map");
    Wait(kMapAnimations);
    EXPECT_TRUE(MapIsUsable());
    EXPECT_EQ(TextOf(PUSH_MAP_PANEL, "text_spot"), "Level 2");

    // Straight to the fifth win, so that the next level is the first to award a photo.
    Journey().pushMapUserData->completeLevel = 5;
    // With 5 levels recorded as complete, the win that follows makes 6. That is why the map then
    // reads Level 7 and the relaunched game reports 6.
    Journey().SaveUserData();
    PlayAndWin();
    EXPECT_FALSE(IsShown(PUSH_MAP_LEVEL_SUCCESS_PANEL, "next")) << "a photo level only goes on to the map";
    TapShown(PUSH_MAP_LEVEL_SUCCESS_PANEL, "continue");
    ASSERT_TRUE(IsPanelOpen(PREFAB_PUSH_NEW_PHOTO_PANEL));
    Wait(kMapAnimations);
    TapShown(PREFAB_PUSH_NEW_PHOTO_PANEL, "continue");
    Wait(kMapAnimations);
    EXPECT_TRUE(MapIsUsable());
    // The first photo came with the unlock and the second with this win. The newest one also
    // becomes the current background.
    EXPECT_EQ(Journey().unlockImgIds, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Journey().GetCurBgOrBackImgId(), "2");
    EXPECT_EQ(TextOf(PUSH_MAP_PANEL, "text_spot"), "Level 7");
    Shot("journey_map_after_photo");

    Tap(*Map().allLevelCtn.at(6)->PhotoFrame().Find("btn_photo"));
    ASSERT_TRUE(IsPanelOpen(PREFAB_PUSH_MAP_ALBUM_PANEL));
    EXPECT_TRUE(IsShown(PREFAB_PUSH_MAP_ALBUM_PANEL, "img_border")) << "the album frames the tapped photo";

    Relaunch();
    ASSERT_TRUE(WaitForGame());
    EXPECT_EQ(Journey().CompleteLevel(), 6);
    EXPECT_EQ(Journey().unlockImgIds, (std::vector<std::string>{"1", "2"}));
    // The flag that asks for the progress animation must be stored as lowered too, or the map
    // would play the same advance again after a relaunch.
    EXPECT_FALSE(Journey().needShowTweenCompleteLevel.Value()) << "the map showed the progress once";
}

/// These runs have no server, as offline: photos from the fifth on never arrive, and their enlarged view keeps its
/// loading picture.
TEST_F(JourneyPanelsTest, TheAlbumOffersAPhotoAsBackgroundOnlyOnceTheEnlargedPhotoIsShown) {
    UnlockByWinning();
    // Drops the photo waiting since the unlock. Otherwise its panel would open together with the
    // map, as in the first test, and cover the buttons tapped below.
    Journey().ClearWaitShowPhoto();
    Journey().pushMapUserData->completeLevel = 24;
    Journey().SaveUserData();
    Relaunch();
    ASSERT_TRUE(WaitForGame());
    // Only the count of 24 was written by the test; the five photo ids come from the relaunch. The
    // checks below need both photo 5, which has to be downloaded, and photo 4, which is built in.
    ASSERT_EQ(Journey().unlockImgIds, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    TapShown(kMenu, "btn_pushMap");
    Wait(kMapAnimations);
    TapShown(PUSH_MAP_PANEL, "btn_album");
    ASSERT_TRUE(IsPanelOpen(PREFAB_PUSH_MAP_ALBUM_PANEL));
    auto& album = *UIKit::GetPanel<PushMapAlbumPanel>(PREFAB_PUSH_MAP_ALBUM_PANEL);
    Wait(1);
    Shot("album_offline");

    Tap(*album.allPhoto.at("5")->Find("btn_photo"));
    Wait(2);
    ASSERT_TRUE(album.ctn_showPhoto->IsActive());
    // The picture is compared by its sprite, so this holds only while the loading picture itself
    // is still in place. Photo 4 is checked the opposite way further down.
    EXPECT_EQ(album.img_photo->Get<Image>()->Sprite,
              ResLoad::Instance().GetAssetCache<Sprite>(PushMapImageLoadManager::kBgLoading));
    EXPECT_FALSE(album.btn_video->IsActive()) << "no ad for a photo that is not there";
    Shot("album_photo_offline");
    Tap(*album.ctn_showPhoto->Find("close"));
    EXPECT_FALSE(album.ctn_showPhoto->IsActive());

    Tap(*album.allPhoto.at("4")->Find("btn_photo"));
    Wait(0.5f);
    EXPECT_NE(album.img_photo->Get<Image>()->Sprite,
              ResLoad::Instance().GetAssetCache<Sprite>(PushMapImageLoadManager::kBgLoading));
    EXPECT_TRUE(album.btn_video->IsActive()) << "a built-in photo is shown, and offered";
    Shot("album_photo_shown");
}

TEST_F(JourneyPanelsTest, AfterTheLastLevelTheMapStaysUsableAndOffersToAskForMore) {
    UnlockByWinning();
    Journey().ClearWaitShowPhoto();
    // One level short of the end, so the single win below completes the path.
    Journey().pushMapUserData->completeLevel = Journey().maxPushMapLevel - 1;
    Journey().SaveUserData();
    TapShown(kMenu, "btn_pushMap");
    PlayAndWin();
    TapShown(PUSH_MAP_LEVEL_SUCCESS_PANEL, "continue");
    Wait(kMapAnimations);
    // Whether the last level awards a photo depends on the path's configuration, so the panel is
    // dismissed only if it came up.
    if (IsPanelOpen(PREFAB_PUSH_NEW_PHOTO_PANEL)) {
        TapShown(PREFAB_PUSH_NEW_PHOTO_PANEL, "continue");
        Wait(kMapAnimations);
    }
    EXPECT_TRUE(MapIsUsable());
    EXPECT_TRUE(Journey().IsAllLevelComplete());
    EXPECT_FALSE(Map().ctn_pointOut->IsActive()) << "no level is left to point at";
    TapShown(PUSH_MAP_PANEL, "btn_requestUpdate");
    EXPECT_TRUE(IsPanelOpen(PrefabRes::PREFAB_COMMON_QUESTION_TIP));
}

TEST_F(JourneyPanelsTest, AJourneyLevelOutlivesARelaunchAndLeavingItBringsDrawThreeBack) {
    UnlockByWinning();
    Journey().ClearWaitShowPhoto();
    // Set before the level starts, so that there is a draw-three choice to suspend and later to
    // restore.
    GetModel<HallModel>().DrawThreeState = true;
    TapShown(kMenu, "btn_pushMap");
    TapShown(PUSH_MAP_PANEL, "play");
    ASSERT_TRUE(GetModel<GameModel>().IsPushMapLevel());
    EXPECT_FALSE(GetModel<HallModel>().DrawThreeState) << "journey levels are dealt one at a time";

    Relaunch();
    ASSERT_TRUE(WaitForGame());
    ASSERT_TRUE(GetModel<GameModel>().IsPushMapLevel()) << "the level is still on the table";
    // The level is already on the table after the relaunch, so the victory is sent directly.
    // PlayAndWin would first look for the map's play button.
    SendEvent<GameVictoryEvent>();
    for (float waited = 0; waited < kCaption; waited += kFrame) {
        if (sdk::Ads().Showing()) sdk::Ads().CloseShowing();
        Wait(kFrame);
    }
    TapShown(PUSH_MAP_LEVEL_SUCCESS_PANEL, "map");
    Wait(kMapAnimations);
    TapShown(PUSH_MAP_PANEL, "close");
    EXPECT_FALSE(GetModel<GameModel>().IsPushMapLevel());
    // The state was switched off before the relaunch and comes back after it, so the player's
    // choice must outlast the run and not live in memory alone.
    EXPECT_TRUE(GetModel<HallModel>().DrawThreeState) << "a run later, too";
    EXPECT_EQ(Journey().CompleteLevel(), 1);
}

TEST_F(JourneyPanelsTest, ALimitRunsOutThreeAdsExtendItAndTheFourthTimeItFails) {
    using PrefabRes::PUSH_MAP_FAIL_PROP_PANEL;
    using PrefabRes::PUSH_MAP_LEVEL_FAIL_PANEL;
    using Limit = PushMapTaskLimitType;
    UnlockByWinning();
    Journey().ClearWaitShowPhoto();
    auto& game = GetModel<GameModel>();
    // Moves fail on reaching the allowance, seconds only beyond it.
    const struct {
        Limit kind;
        // What one watched ad adds to the allowance, in moves or in seconds.
        int extra;
        const char* shown;
        // Sets the game's counter so that the same argument fails both kinds of limit. For an
        // allowance of 100, spend(100) writes 100 moves or 101 seconds, and spend(99) writes 99
        // moves or 100 seconds, which still pass.
        std::function<void(int)> spend;
    } limits[] = {
        {Limit::StepLimit, PushMapActivityModel::StepLimitVideoRewardCount, "+30",
         [&](int used) { game.Moves = used; }},
        {Limit::TimeLimit, PushMapActivityModel::TimeLimitVideoRewardCount, "+45s",
         [&](int used) { game.TimeCount = used + 1; }},
    };
    for (const auto& limit : limits) {
        SCOPED_TRACE(static_cast<int>(limit.kind));
        const auto& types = Journey().pushMapLevelConfig.type;
        // Finds the first configured level with this kind of limit. The first number of a type is
        // the limit and the second the target, here held to 0 through 11.
        const auto level = std::ranges::find_if(types, [&](const auto& type) {
            return type[0] == static_cast<int>(limit.kind) && type[1] >= 0 && type[1] <= 11;
        });
        // The number of completed levels is also the index of the next one, so storing the found
        // index makes play start exactly that level.
        Journey().pushMapUserData->completeLevel = static_cast<int>(level - types.begin());
        // On the second pass the map is already open, because the first pass ends by opening it.
        if (!IsPanelOpen(PUSH_MAP_PANEL)) TapShown(kMenu, "btn_pushMap");
        TapShown(PUSH_MAP_PANEL, "play");
        ASSERT_EQ(Journey().GetLimitType(), limit.kind);
        // The first parameter of a level is its allowance; the target's own parameters come after
        // it.
        const int allowed = Journey().GetNowPushMapLevelTaskParam().at(0);

        for (int extension = 1; extension <= PushMapActivityModel::MaxFailCount; ++extension) {
            SCOPED_TRACE(extension);
            // Each extension moves the mark by one reward. With 100 moves and 30 more for an ad,
            // the tries are 99 and 100, then 129 and 130, then 159 and 160: the first of a pair
            // must pass and the second must fail.
            limit.spend(allowed + (extension - 1) * limit.extra - 1);
            Wait(kFrame);
            EXPECT_FALSE(Journey().IsTaskEnd.Value()) << "a move or a second is left";
            limit.spend(allowed + (extension - 1) * limit.extra);
            Wait(kCaption);
            ASSERT_TRUE(IsPanelOpen(PUSH_MAP_FAIL_PROP_PANEL));
            EXPECT_EQ(TextOf(PUSH_MAP_FAIL_PROP_PANEL, "numText"), limit.shown);
            if (extension == 1) Shot("journey_extension");
            TapShown(PUSH_MAP_FAIL_PROP_PANEL, "video");
            ASSERT_TRUE(sdk::Ads().Showing());
            clock += 4;
            sdk::Ads().CloseShowing();
            Wait(1);
            EXPECT_FALSE(IsPanelOpen(PUSH_MAP_FAIL_PROP_PANEL));
            // Each watched ad adds one to the fail count and reopens the task, so the next round
            // can fail again at the higher mark.
            EXPECT_EQ(Journey().NowLevelFailCount.Value(), extension);
            EXPECT_FALSE(Journey().IsTaskEnd.Value());
        }
        // All extensions are used up here. In the example of 100 moves and three times 30, this
        // spends 190, and the failure panel comes instead of another offer.
        limit.spend(allowed + PushMapActivityModel::MaxFailCount * limit.extra);
        Wait(kCaption);
        ASSERT_TRUE(IsPanelOpen(PUSH_MAP_LEVEL_FAIL_PANEL)) << "no fourth extension";
        Shot("journey_failed");
        TapShown(PUSH_MAP_LEVEL_FAIL_PANEL, "retry");
        Wait(1);
        // A retry starts from nothing: extensions, task state and moves are all reset, while the
        // level index stays, since a failed level does not count as completed.
        EXPECT_EQ(Journey().NowLevelFailCount.Value(), 0);
        EXPECT_FALSE(Journey().IsTaskEnd.Value());
        EXPECT_EQ(Journey().GetCurPushMapLevelIndex(), level - types.begin()) << "the same level again";
        EXPECT_EQ(game.Moves.Value(), 0);
        // From a journey game the map opens through the game's pop-up menu.
        UIKit::OpenPanel(PUSH_MAP_PANEL, {.Action = PanelOpenAction::Normal});
    }
}

}  // namespace
}  // namespace Tovrin::Common::Testing
