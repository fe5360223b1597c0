#include <gtest/gtest.h>

#include "app/resource_tables.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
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

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensTest, testing::Values(Vec2{720, 1280}, Vec2{1080, 2340}, Vec2{1536, 2048}));

}  // namespace
}  // namespace Tovrin::Common::Testing
