#include <gtest/gtest.h>

#include <cmath>

#include "play/table_hand.h"

namespace play {
namespace {

using nlohmann::json;

constexpr auto kTopBar = "common/prefab/prefab_game_top_menu.prefab";
constexpr auto kBottomBar = "common/prefab/prefab_game_menu.prefab";
constexpr auto kSettings = "common/prefab/prefab_game_settings.prefab";
constexpr auto kStatistics = "common/prefab/prefab_statistics.prefab";
constexpr auto kQuit = "common/prefab/prefab_quit_tip.prefab";
constexpr auto kOpenSound = "common/sound/panel_open.mp3";
constexpr auto kCloseSound = "common/sound/panel_close.mp3";
/// The middle of the 720x1280 screen, from which a panel grows.
constexpr double kMiddleX = 360, kMiddleY = 640;
/// Long enough for any opening or closing effect to end.
constexpr auto kSettle = "wait 0.5";

double FromMiddle(const json& button) {
    return std::hypot(button.at("x").get<double>() - kMiddleX, button.at("y").get<double>() - kMiddleY);
}

/// Each press and what the player sees and hears after it: the bars, the panel in front, and the sounds.
struct Press {
    const char* Button;
    const char* Shown;
    std::vector<std::string> Sounds;
};

TEST(Panels, OpenStackAndGoBackGrowingFromTheMiddleWithTheirSounds) {
    DriverProcess driver({"--server", "none"});
    StartFirstDeal(driver);
    driver.Send("scene");
    const std::vector<Press> presses{
        {"settings", kSettings, {kOpenSound}},
        // The settings panel gives way to the statistics, and comes back when they close.
        {"statisticsBtn", kStatistics, {kCloseSound, kOpenSound}},
        {"close", kSettings, {kCloseSound, kOpenSound}},
        {"close", nullptr, {kCloseSound}},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.Button);
        TapButton(driver, press.Button);
        const json opening = driver.Send("scene");
        json panels{kTopBar, kBottomBar};
        if (press.Shown) panels.push_back(press.Shown);
        EXPECT_EQ(opening.at("panels"), panels);
        EXPECT_EQ(opening.at("sounds"), json(press.Sounds));
        driver.Send(kSettle);
        if (!press.Shown) continue;
        // The scale effect: the panel's close button starts near the middle and moves out to its place.
        const json settled = driver.Send("scene");
        EXPECT_LT(FromMiddle(FindButton(opening, "close")), FromMiddle(FindButton(settled, "close")) / 2);
        EXPECT_EQ(settled.at("panels"), panels);
        EXPECT_EQ(settled.at("sounds"), json::array());
    }
}

TEST(Panels, LeavingThroughTheQuitPanelPausesTheGameUntilItComesBack) {
    DriverProcess driver({"--server", "none"});
    StartFirstDeal(driver);
    EXPECT_EQ(driver.Send("scene").at("paused"), false);
    driver.Send("key escape");
    driver.Send(kSettle);
    ASSERT_TRUE(ShowsPanel(driver.Send("scene"), kQuit));
    TapButton(driver, "leave");
    driver.Send("wait 1");
    const json away = driver.Send("scene");
    EXPECT_EQ(away.at("paused"), true);
    EXPECT_FALSE(ShowsPanel(away, kQuit));
    driver.Send("background 5");
    EXPECT_EQ(driver.Send("scene").at("paused"), false);
}

}  // namespace
}  // namespace play
