/*
 * Checks how the game controller answers two events: a change in the number of full-window panels,
 * which moves the table and hides the menus, and ad revenue, which it adds to the level's sums.
 */
#include "services/game_controller.h"

#include "app/hall_model.h"
#include "framework/ui/ui_root.h"
#include "services/ads_fixture.h"

namespace Tovrin::Klondike::Testing {
namespace {

TEST_F(AdsTest, NestedFullWindowPanelsMoveTheTableAwayOnceAndBack) {
    Node& table = GameController::Instance().GetNode();
    const Vec2 home = table.Position();
    const Node& menus = *UIRoot::Instance().Menu;
    // The count runs 1, 2, 1, so a panel is still open after each step and the table must stay
    // away. The last -1 brings it to 0.
    for (const int delta : {1, 1, -1}) {
        SendEvent(ChangeFullWindowCount{delta});
        EXPECT_GT(glm::distance(table.Position(), home), 50.0f);
        EXPECT_EQ(menus.Scale().x, 0.0f);
    }
    SendEvent(ChangeFullWindowCount{-1});
    EXPECT_LT(glm::distance(table.Position(), home), 0.001f);
    EXPECT_EQ(menus.Scale().x, 1.0f);
}

TEST_F(AdsTest, OnlyTheLevelsOwnPlacementsAddToItsRevenue) {
    auto& hall = GetModel<HallModel>();
    const auto paid = [&](ENUM_AD_LOCATION location, double revenue) {
        SendEvent(AdSdkDef::AdRevenueEvent{ENUM_AD_TYPE::Reward, revenue, location});
    };
    paid(ENUM_AD_LOCATION::HallPerspectiveRewardAd, 0.02);
    paid(ENUM_AD_LOCATION::StripModeFlyBeeMagicWandRewardAd, 0.5);
    paid(ENUM_AD_LOCATION::PushMapClickBee, 0.01);
    // 0.02 and 0.01 are summed and the 0.5 is left out.
    EXPECT_FLOAT_EQ(hall.curLevelRevenue, 0.03f);
    EXPECT_FLOAT_EQ(hall.curLevelRevealRevenue, 0.02f);
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
