/*
 * Taps every switch of the settings panel and checks that the table follows, first in the same run
 * and then after a relaunch on the same folder. A tap flips a switch, so the expected values
 * depend on the state in which a new player starts. The draw mode is checked last, on a new deal,
 * because it does not touch the current one.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "play/table_hand.h"
#include "play/table_snapshot.h"

namespace play {
namespace {

constexpr auto kSettings = "common/prefab/prefab_game_settings.prefab";
// The two stock places mirror each other on the 720 pixel wide screen: 720 - 663 = 57.
constexpr int kRightStockX = 663;
constexpr int kLeftStockX = 57;
constexpr int kTopRowY = 197;

/// The rows of the settings panel, from the top, with where a finger taps each switch.
struct Row {
    // Must equal the text on the panel, since the expected map is keyed by it.
    const char* Label;
    int Y;
};
// Rows lie 80 apart: the fifth, "Left-handed", is at 232 + 4 * 80 = 552. A row added in between
// shifts those below it.
constexpr Row kAds{"Ads", 232}, kSound{"Sound", 312}, kDrawThree{"Draw 3 cards", 392},
    kTimeAndMoves{"Time and moves", 472}, kLeftHanded{"Left-handed", 552}, kQuickPlay{"Quick play", 632},
    kAutoHints{"Automatic hints", 712}, kLargerNumbers{"Larger numbers", 792};

/// Each switch's label and the "On" or "Off" after it.
std::map<std::string, std::string> SwitchesShown(DriverProcess& driver) {
    TapButton(driver, "settings");
    driver.Send("wait 1");
    const auto scene = driver.Send("scene");
    std::vector<std::string> texts;
    for (const auto& text : scene.at("texts")) {
        if (text.at("panel") == kSettings) texts.push_back(text.at("text"));
    }
    TapButton(driver, "close");
    driver.Send("wait 1");
    std::map<std::string, std::string> switches;
    // Takes neighbouring pairs whose second text is a state: "Ads", "Off", "Sound", "On" gives Ads
    // and Sound, while the pair "Off", "Sound" is passed over. Writing the bound as i + 1 also
    // keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i + 1] == "On" || texts[i + 1] == "Off") switches[texts[i]] = texts[i + 1];
    }
    return switches;
}

/// Sound off, the bar without time and moves, and the stock on the left.
void ExpectTheChangedTable(DriverProcess& driver) {
    // Draws from the stock, so each call changes the deal. "Score" must still show, which tells a
    // bar without moves from a missing bar.
    auto scene = driver.Send("scene");
    EXPECT_FALSE(ShowsText(scene, "Moves"));
    EXPECT_TRUE(ShowsText(scene, "Score"));
    const auto* stock = StockTop(scene);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->at("x"), kLeftStockX);
    driver.Send(fmt::format("tap {} {}", kLeftStockX, kTopRowY));
    driver.Send("wait 1");
    EXPECT_EQ(driver.Send("scene").at("sounds"), nlohmann::json::array()) << "a draw makes no sound";
}

TEST(Settings, EverySwitchTakesEffectAndSurvivesARelaunch) {
    // The process id keeps runs at the same time out of each other's folder, and stays the same
    // for both launches of this test.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("klondike-settings-test-{}", getpid());
    std::filesystem::remove_all(folder);
    const std::vector<std::string> flags{"--data-dir", folder.string(), "--server",
                                         "none",       "--device-id",   "0123456789abcdef"};
    const std::map<std::string, std::string> changed{
        {kAds.Label, "Off"},       {kSound.Label, "Off"},    {kDrawThree.Label, "On"},  {kTimeAndMoves.Label, "Off"},
        {kLeftHanded.Label, "On"}, {kQuickPlay.Label, "On"}, {kAutoHints.Label, "Off"}, {kLargerNumbers.Label, "On"}};
    {
        DriverProcess driver(flags);
        StartFirstDeal(driver);  // which turns quick play off
        driver.Send(fmt::format("tap {} {}", kRightStockX, kTopRowY));
        driver.Send("wait 1");
        // The counterpart of the later silence: the same draw is heard while sound is on.
        EXPECT_NE(driver.Send("scene").at("sounds"), nlohmann::json::array()) << "a draw makes a sound";
        TapButton(driver, "settings");
        driver.Send("wait 1");
        for (const Row& row : {kAds, kSound, kTimeAndMoves, kLeftHanded, kQuickPlay, kAutoHints, kLargerNumbers}) {
            driver.Send(fmt::format("tap 360 {}", row.Y));
            driver.Send("wait 0.6");
        }
        // Kept out of the loop because this switch is followed by a question, answered with
        // "later" before the panel is closed.
        driver.Send(fmt::format("tap 360 {}", kDrawThree.Y));
        driver.Send("wait 1");
        TapButton(driver, "later");  // the new draw mode waits for the next deal
        driver.Send("wait 1");
        TapButton(driver, "close");
        driver.Send("wait 1");
        ExpectTheChangedTable(driver);
        EXPECT_EQ(driver.Finish(), 0);
    }
    DriverProcess driver(flags);
    driver.Send("wait 6");
    EXPECT_EQ(SwitchesShown(driver), changed);
    ExpectTheChangedTable(driver);
    TapButton(driver, "game");
    driver.Send("wait 1");
    TapButton(driver, "newDeal");
    driver.Send("wait 6");
    // Counted after the new deal, so the difference below comes from a single tap.
    const auto before = driver.Send("scene");
    driver.Send(fmt::format("tap {} {}", kLeftStockX, kTopRowY));
    driver.Send("wait 1");
    EXPECT_EQ(CountIn(driver.Send("scene"), kWastePile) - CountIn(before, kWastePile), 3) << "a new deal draws three";
    EXPECT_EQ(driver.Send("scene").at("faults"), nlohmann::json::array());
    driver.Finish();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace play
