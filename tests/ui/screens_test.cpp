#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "engine/graphics/camera.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "klondike/game_model.h"
#include "sdk/ads.h"
#include "start_fixture.h"
#include "ui/panel_data.h"
#include "ui/startup/update_panel.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common::Testing {
namespace {

/// Every screen of the start and every notice, on the screens of a small phone, a tall phone and a tablet. Each one
/// opens without a fault; with KLONDIKE_SHOTS set, each one is drawn for a look.
class ScreensTest : public StartTest, public testing::WithParamInterface<Vec2> {
protected:
    void Show(const char* name, const char* panel, UIData data, UILevel level = UILevel::Panel) {
        UIKit::OpenPanel(panel, {.Level = level, .Data = std::move(data)});
        Wait(0.6f);
        EXPECT_TRUE(IsPanelOpen(panel)) << name;
        Shot(name);
        UIKit::CloseAllPanel();
        Wait(0.1f);
    }
};

TEST_P(ScreensTest, AllScreensOpen) {
    screen = GetParam();
    Launch();
    Wait(0.5f);
    Shot("consent");
    Tap(*Find("prefab_loading", "Toggle"));
    Tap(*Find("prefab_loading", "Start"));
    Wait(0.05f);
    Shot("loading");
    ASSERT_TRUE(WaitForGame());
    UIKit::CloseAllPanel();
    Wait(0.1f);

    Show("update", PrefabRes::UPDATE_PANEL, UpdateInfo{.Priority = UpdatePriority::PromptUpdate}, UILevel::AlwayTop);
    Show("update_forced", PrefabRes::UPDATE_PANEL, UpdateInfo{.Priority = UpdatePriority::ForcedUpdate});
    Show("rules", PrefabRes::GAME_RULE, RulePanelData());
    Show("appreciate", PrefabRes::GAME_APPRECIATE, {}, UILevel::PopUI);
    Show("toast", PrefabRes::COMMON_TIP, HintData{.TextID = "no_ads"}, UILevel::AlwayTop);
    Show("waiting", PrefabRes::COMMON_LOADING, WaitingData{});
    Show("question", PrefabRes::PREFAB_COMMON_QUESTION_TIP,
         CommonQuestionTipPanelData{
             .des = Localization::GetString("quit_journey"), .yesAction = [] {}, .noAction = [] {}});
    Show("no_network", PrefabRes::NO_NETWORK_PANEL, NoNetworkData{.TipKey = "no_network_common_tip"});
    Show("download", PrefabRes::GAME_DOWNLOAD_TIP, DownloadTipData{.ResSize = 1.2f});
    Show("quit", PrefabRes::QUIT_TIP, {});
    Show("close_auto_hint", PrefabRes::CLOSE_AUTO_HINT, {});
}

/// Where a node's rectangle lies on the screen.
Rect ScreenRect(const Node& node) {
    const Camera* camera = Camera::Of(node.GetLayer());
    const Rect local = node.GetRect();
    Rect screen{Vec2{std::numeric_limits<float>::max()}, Vec2{std::numeric_limits<float>::lowest()}};
    for (const Vec2 corner : {local.Min, local.Max, Vec2{local.Min.x, local.Max.y}, Vec2{local.Max.x, local.Min.y}}) {
        const Vec2 world = node.LocalToWorld(corner);
        const Vec2 point = camera ? camera->WorldToScreen(world) : world;
        screen.Min = glm::min(screen.Min, point);
        screen.Max = glm::max(screen.Max, point);
    }
    return screen;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

/// The banner of a player past the free deals, with the game's own bars and captions kept clear of it.
class BannerRoomTest : public ScreensTest {
protected:
    const Node& Banner() {
        screen = GetParam();
        Launch({{StorageKeys::PrivacyCheck, 1}, {StorageKeys::TotalLevels, 10}});
        EXPECT_TRUE(WaitForGame());
        UIKit::ClosePanel(PrefabRes::GAME_RULE);
        Wait(1.5f);
        EXPECT_TRUE(sdk::Ads().IsBannerShowing());
        const Node* banner = Find("ad_banner", "strip");
        if (!banner) throw std::runtime_error("no banner");
        return *banner;
    }
};

TEST_P(BannerRoomTest, TheHintCaptionStandsClearOfTheBanner) {
    const Rect banner = ScreenRect(Banner());
    const Node* hint = Find(PrefabRes::GAME_MENU, "hint");
    ASSERT_NE(hint, nullptr);
    Tap(*hint);
    Wait(0.3f);
    const Node* caption = Find(PrefabRes::GAME_HINT_MENU, "toast");
    ASSERT_NE(caption, nullptr);
    Shot("hint_caption_banner");
    EXPECT_FALSE(Overlap(ScreenRect(*caption), banner));
}

/// The replay puts its own bar in the place of the bottom menu while the banner stays.
TEST_P(BannerRoomTest, TheSolutionReplayBarStandsClearOfTheBanner) {
    const Rect banner = ScreenRect(Banner());
    UIKit::OpenPanel(PrefabRes::GAME_SOLUTION_MENU, {.Level = UILevel::Menu,
                                                     .Action = PanelOpenAction::Normal,
                                                     .Data = GameSolutionData{.CurMoves = 3, .TotalMoves = 96}});
    Wait(0.3f);
    const Node* bar = Find(PrefabRes::GAME_SOLUTION_MENU, "bar");
    ASSERT_NE(bar, nullptr);
    Shot("solution_bar_banner");
    EXPECT_FALSE(Overlap(ScreenRect(*bar), banner));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BannerRoomTest, testing::Values(Vec2{720, 1280}, Vec2{1080, 2340}, Vec2{1536, 2048}));

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensTest, testing::Values(Vec2{720, 1280}, Vec2{1080, 2340}, Vec2{1536, 2048}));

/// The top bar keeps its margin under the header's upper edge, and the header reaches down past the notch.
TEST_F(StartTest, TheTopBarStandsBelowTheNotch) {
    constexpr float kBarHeight = 96, kBarMargin = 12, kHeaderHeight = 112;
    struct Phone {
        Vec2 Screen;
        float TopInset;
        float Scale;
        float Notch;  // design pixels, less the part that the bar's margin may overlap
    };
    for (const Phone& phone : {Phone{{720, 1280}, 0, 1, 0}, Phone{{1080, 2340}, 100, 1.5f, 100 / 1.5f - 20}}) {
        screen = phone.Screen;
        topInset = phone.TopInset;
        Launch({{StorageKeys::PrivacyCheck, 1}});
        ASSERT_TRUE(WaitForGame());
        UIKit::ClosePanel(PrefabRes::GAME_RULE);
        Wait(0.5f);
        const std::string name = fmt::format("top_bar_notch{}", phone.TopInset);
        Shot(name);
        const Node* bar = Find(PrefabRes::TOP_MENU, "top");
        const Node* header = Find(PrefabRes::TOP_MENU, "header");
        ASSERT_TRUE(bar && header) << name;
        EXPECT_NEAR(header->Size().y, kHeaderHeight + phone.Notch, 0.01f) << name;
        // The bar's pivot is its lower edge; the screen counts upwards.
        EXPECT_NEAR(phone.Screen.y - ScreenPosition(*bar).y, (phone.Notch + kBarMargin + kBarHeight) * phone.Scale,
                    0.5f)
            << name;
        TearDown();
    }
}

/// At a journey level's start the task title flies from the middle of the screen up to the task group on the top bar,
/// on a short screen as on a tall one, and ends a little above it as it fades out. The level starts as the journey's
/// map, which covers the whole screen and so shrinks the bars away, closes.
TEST_F(StartTest, TheTaskTitleFliesUpToTheTaskGroup) {
    constexpr float kRise = 32;
    constexpr float kWaitAndFlight = 3, kMapClosing = 0.5f;
    for (const Vec2 shape : {Vec2{720, 1280}, Vec2{720, 1560}}) {
        screen = shape;
        Launch({{StorageKeys::PrivacyCheck, 1}});
        ASSERT_TRUE(WaitForGame());
        UIKit::ClosePanel(PrefabRes::GAME_RULE);
        GetModel<GameModel>().SetMode(ENUM_GAME_MODE::pushMap);
        SendEvent(ChangeFullWindowCount{1});
        SendEvent<RefreshGameTopMenuEvent>();
        Wait(kMapClosing);
        SendEvent(ChangeFullWindowCount{-1});
        Wait(kWaitAndFlight - kMapClosing + 0.1f);
        const Node* title = Find(PrefabRes::TOP_MENU, "fly_tip");
        const Node* group = Find(PrefabRes::TOP_MENU, "task");
        ASSERT_TRUE(title && group);
        const Vec2 landing = ScreenPosition(*title), target = ScreenPosition(*group) + Vec2{0, kRise};
        EXPECT_NEAR(landing.x, target.x, 0.5f) << shape.y;
        EXPECT_NEAR(landing.y, target.y, 0.5f) << shape.y;
        TearDown();
    }
}

}  // namespace
}  // namespace Tovrin::Common::Testing
