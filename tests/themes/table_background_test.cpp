/*
 * Drives the "MainBg" prefab the way the game does: a test writes the wanted id into HallModel,
 * sends MainBgUpdate, steps frames with Wait and reads the prefab's nodes back. Underwater scenes
 * and downloaded themes appear as children of "animator", flat pictures as the texture of "Bg", so
 * most checks compare these two. Loading takes frames, and several tests change the choice before
 * those frames have passed to see which request wins. Another test feeds the download queue
 * directly, and the last one checks plain arithmetic without the fixture.
 */
#include <gmock/gmock.h>

#include <set>

#include "app/events.h"
#include "app/hall_model.h"
#include "engine/assets/resources.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/particles.h"
#include "engine/input/input.h"
#include "engine/store/key_value_store.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"
#include "themes/fish.h"
#include "themes/load_image_helper.h"
#include "themes/load_image_mgr.h"
#include "themes/table_background.h"
#include "themes/theme_commands.h"
#include "themes_fixture.h"

namespace Tovrin::Common::Testing {
namespace {

class TableBackgroundTest : public ThemesTest {
protected:
    // The catalogues go into the model first, and the completion listener is registered before the
    // prefab is instantiated, so a completion sent during instantiation would be counted too.
    TableBackgroundTest() {
        const auto text = [](const char* path) { return ResLoad::Instance().GetAssetCache<TextAsset>(path)->Text; };
        SendCommand<InitThemeBgCfgCommand>(text("config/ThemeBgConfig.json"), text("config/ThemeCardBackConfig.json"),
                                           text("config/ThemeCardFaceConfig.json"));
        RegisterEvent<MainBgUpdateComplete>([this](auto&) { ++completed; });
        background_ = Resources().Load<Template>("MainBg")->Instantiate();
    }

    // The event carries just the loading flag, so the id has to be in the model before it is sent.
    // No frame is stepped here: two calls in a row put two requests in flight.
    void Show(int id, bool loading = false) {
        GetModel<HallModel>().NowMainBgId = id;
        SendEvent(MainBgUpdate{loading});
    }
    Node& Animator() { return *background_->Find("animator"); }
    TexturePtr Picture() { return background_->Find("Bg")->Get<RawImage>()->Texture; }
    bool PictureShows() { return background_->Find("Bg")->IsActiveSelf(); }
    static TexturePtr BuiltIn(int id) {
        return ResLoad::Instance().GetAssetCache<Texture>(fmt::format("background/mainBg/big/bg{}.png", id));
    }

    // Counts the completions heard. The tests expect one for an update sent with loading set and
    // none for the others: Show(44), Show(63) and Show(43, true) together give 1.
    int completed = 0;

    Node* background_ = nullptr;
};

TEST_F(TableBackgroundTest, AnUnderwaterSceneLoadsTheFishFirstAndTheirLooksChangeHands) {
    Show(41, true);
    Wait(0.2f);
    EXPECT_TRUE(LoadImageMgr::Instance().bundleDic.contains(MainBgControl::FishBundlePath()));
    ASSERT_EQ(Animator().ChildCount(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(PictureShows()) << "the water covers the picture beneath it";

    auto* pool = Animator().GetInChildren<FishController>();
    const std::vector<Fish*> fish = Animator().GetAllInChildren<Fish>();
    // Looks holds the looks that no fish in view is wearing. Fish take from it and give back to
    // it, so it has to be at least as large as the shoal.
    ASSERT_GE(pool->Looks.size(), fish.size());
    int seen = 0;
    for (int second = 0; second < 180; ++second) {
        Wait(1);
        std::set<const SkeletonData*> worn;
        for (const Fish* each : fish) {
            const Vec2 place = each->GetNode().LocalPosition();
            // Positions are measured from the centre of a 720 x 1280 view, so half of each side is
            // the limit: x = 360 still counts, x = 361 does not. Fish outside may be changing
            // looks and are not held to the rule.
            if (std::abs(place.x) > 360 || std::abs(place.y) > 640) continue;
            ++seen;
            const auto& data = each->GetNode().Get<Skeleton>()->Data;
            ASSERT_NE(data, nullptr);
            // The set is new for each sampled second, so a look may pass from one fish to another
            // over time, but two fish cannot share it within one sample.
            EXPECT_TRUE(worn.insert(data.get()).second) << "two fish in view wear one look";
            EXPECT_EQ(std::ranges::count(pool->Looks, data), 0) << "a worn look is out of the pool";
        }
    }
    // Counts sightings, not different fish: five fish in view for 20 samples make 100, which is
    // still too few. Without this check the loop would pass even if no fish ever entered the view.
    EXPECT_GT(seen, 100) << "the fish swim through the view";

    Show(1);
    Wait(0.1f);
    EXPECT_EQ(Animator().ChildCount(), 0);
    EXPECT_EQ(Picture(), BuiltIn(1));
    EXPECT_TRUE(PictureShows());

    Show(38);
    Wait(0.2f);
    SendEvent(MainBgTempChangeEvent{"1"});
    Wait(0.5f);
    EXPECT_TRUE(PictureShows()) << "a journey photo in place of the water";
}

TEST_F(TableBackgroundTest, ALateDownloadNeverReplacesANewerChoice) {
    // No frame runs between the two choices, so the bundle for 44 can arrive only when 63 is
    // already the current id.
    Show(44);
    Show(63);
    Wait(0.5f);
    EXPECT_EQ(Animator().ChildCount(), 0) << "the bundle came after the built-in picture was chosen";
    EXPECT_EQ(Picture(), BuiltIn(63));

    Show(43, true);
    Wait(0.3f);
    // Picture 1 is the fallback for an unknown id, so a texture that differs from it shows that 43
    // did not end there.
    EXPECT_NE(Picture(), BuiltIn(1));
    EXPECT_EQ(completed, 1);

    Show(44);
    SendEvent(MainBgTempChangeEvent{"1"});
    Wait(0.5f);
    EXPECT_EQ(Animator().ChildCount(), 0) << "a journey photo replaces the theme";
    EXPECT_NE(Picture(), BuiltIn(1));

    // No Wait follows, so the fallback must have reached both the texture and the store by the
    // time the event returns.
    Show(99);
    EXPECT_EQ(Picture(), BuiltIn(1));
    EXPECT_EQ(Store().GetInt("NowMainBgId"), 1) << "an unknown background falls back to 1";
}

TEST_F(TableBackgroundTest, TheQueueAppliesBackgroundsInTheOrderAsked) {
    auto& queue = Owner().Add<LoadImageHelper>();
    std::vector<int> chosen;
    RegisterEvent<ThemeChoose>([&chosen](const ThemeChoose& e) { chosen.push_back(e.BgId); });
    queue.LoadImage(Themes("bg_2.png"), 2, {});
    // "page.png" is answered with HTML, so the transfer succeeds but holds no picture. Id 5 must
    // therefore be missing from the choices while 3, queued after it, still comes through.
    queue.LoadImage(Bad("page.png"), 5, {});
    queue.LoadImage(Themes("bg_3.png"), 3, {});
    Wait(0.5f);
    EXPECT_THAT(chosen, testing::ElementsAre(2, 3)) << "a failed download changes nothing and the queue goes on";
    EXPECT_EQ(GetModel<HallModel>().NowMainBgId, 3);
}

TEST_F(TableBackgroundTest, ATappedFishWagsFasterForAMomentAndBlowsBubbles) {
    Show(38);
    Fish* tapped = nullptr;
    // Waits up to 60 simulated seconds for a fish well inside the view. The limits of 250 and 500
    // are tighter than the half sides of 360 and 640, which keeps the tap away from the edges.
    for (int second = 0; second < 60 && !tapped; ++second) {
        Wait(1);
        for (Fish* fish : Animator().GetAllInChildren<Fish>()) {
            const Vec2 place = fish->GetNode().LocalPosition();
            if (std::abs(place.x) < 250 && std::abs(place.y) < 500) tapped = fish;
        }
    }
    ASSERT_NE(tapped, nullptr);
    const auto& skeleton = *tapped->GetNode().Get<Skeleton>();
    const Vec2 centre = ScreenPosition(tapped->GetNode());
    Input().FeedDown(centre);
    Input().FeedUp(centre);
    Wait(0.05f);
    EXPECT_GT(skeleton.TimeScale, tapped->oriWagRatio);
    EXPECT_LE(skeleton.TimeScale, tapped->wagUpRatio);
    // Searches the tree anew at each call, so the same lambda gives the count before and after the
    // bubbles are gone.
    const auto bubbles = [&] { return tapped->GetNode().GetAllInChildren<ParticleSystem>().size(); };
    EXPECT_EQ(bubbles(), 1u);
    Wait(tapped->speedUpTime + 0.5f);
    EXPECT_FLOAT_EQ(skeleton.TimeScale, tapped->oriWagRatio);
    EXPECT_EQ(bubbles(), 0u) << "the trail lasts two seconds";
}

TEST_F(TableBackgroundTest, TheBlurLayerShowsTheBackgroundCamerasBlurAndFadesIn) {
    Node& camera = UIKit::Root().BgCamera->GetNode();
    // The camera needs its blur effect before Output() can be compared with the layer's texture.
    camera.GetOrAdd<RapidBlurEffect>();
    auto* blur = background_->Find("BlurBg")->Get<RawImage>();
    EXPECT_EQ(blur->Texture, camera.Get<RapidBlurEffect>()->Output());
    SendEvent(AdjustBlurByAlphaEvent{0.4f});
    EXPECT_TRUE(blur->GetNode().IsActive());
    EXPECT_FLOAT_EQ(background_->Find("blur")->Get<CanvasGroup>()->Alpha, 0.4f);
    SendEvent<HideBlurBgEvent>();
    EXPECT_FALSE(blur->GetNode().IsActive());
}

/// Behind a panel that fills the window the background costs nothing to draw, and comes back, changes included, once
/// the last such panel has closed.
TEST_F(TableBackgroundTest, AFullWindowPanelLeavesTheBackgroundUndrawnUntilTheLastOneCloses) {
    // Records a fresh draw list and looks for a batch that uses the picture. It steps no frame, so
    // it shows the effect of an event sent just before it.
    const auto drawn = [](const TexturePtr& picture) {
        DrawList list;
        list.Record({720, 1280});
        return std::ranges::any_of(list.Batches(), [&](const auto& batch) { return batch.Shared.Picture == picture; });
    };
    Show(1);
    Wait(0.1f);
    ASSERT_TRUE(drawn(BuiltIn(1)));
    // The event carries a change, not a total: the count goes 0, 1, 2, then 1 and 0 again.
    // Background 63 is chosen while the count is 2 and must be drawn as soon as it is back at 0,
    // with no further update.
    SendEvent(ChangeFullWindowCount{1});
    SendEvent(ChangeFullWindowCount{1});
    Show(63);
    Wait(0.1f);
    EXPECT_FALSE(drawn(BuiltIn(1)));
    EXPECT_FALSE(drawn(BuiltIn(63)));
    SendEvent(ChangeFullWindowCount{-1});
    EXPECT_FALSE(drawn(BuiltIn(63))) << "one panel still fills the window";
    SendEvent(ChangeFullWindowCount{-1});
    EXPECT_TRUE(drawn(BuiltIn(63)));
}

// The factors are the screen's sides over 720 x 1280, rounded down but not below 1. For 1080 x
// 2340 they are 1.5 and 1.83, giving 1 and 1; for 480 x 800 they are 0.67 and 0.63, which rounding
// alone would turn into 0.
TEST(FishTest, SwimsAtWholeMultiplesOfTheScreenAndNeverAtNone) {
    EXPECT_EQ(Fish::ScaleFactors({720, 1280}), Vec2(1, 1));
    EXPECT_EQ(Fish::ScaleFactors({1080, 2340}), Vec2(1, 1));
    EXPECT_EQ(Fish::ScaleFactors({1440, 2560}), Vec2(2, 2));
    EXPECT_EQ(Fish::ScaleFactors({480, 800}), Vec2(1, 1));
}

}  // namespace
}  // namespace Tovrin::Common::Testing
