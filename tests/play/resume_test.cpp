/*
 * Plays deals in a driver process, ends it, and compares the table with what a new launch on the
 * same data folder shows. No server is used, so the folder is what links one launch to the next.
 * Each test empties its folders first and removes them at the end. The first test checks the cards
 * and the undo history, the second a wand move that is cut short.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "play/driver_process.h"
#include "play/table_hand.h"
#include "play/table_snapshot.h"

namespace play {
namespace {

constexpr int kDraws = 3;
constexpr auto kTopBar = "common/prefab/prefab_game_top_menu.prefab";
/// From the ad's end into the wand's show: the card has left its pile and not reached the next.
constexpr double kIntoTheWandsFlight = 1.5;
/// Long enough for the whole show.
constexpr double kWandShowSeconds = 5;

/// A player whose menu offers the wand, which the device id decides.
std::vector<std::string> WandPlayer(const std::filesystem::path& folder) {
    // Device id and start time are fixed, so two players made here differ only in their folder and
    // can be compared with each other.
    return {"--data-dir",  folder.string(),   "--server", "none",
            "--device-id", kWandPlayerDevice, "--now",    "2024-03-05T10:00:00"};
}

/// The number under a label of the top bar.
std::string TopBarValue(const nlohmann::json& scene, const std::string& label) {
    // The value is the text that follows the label in the scene's order: from "Score", "120",
    // "Moves", "7" the label "Moves" gives "7". An absent or last label gives "no Moves".
    std::vector<std::string> texts;
    for (const auto& text : scene.at("texts")) {
        if (text.at("panel") == kTopBar) texts.push_back(text.at("text"));
    }
    const auto found = std::ranges::find(texts, label);
    return found != texts.end() && found + 1 != texts.end() ? *(found + 1) : "no " + label;
}

/// What a relaunch on the folder shows of the deal.
struct Resumed {
    std::vector<CardAt> Cards;
    std::string Score;
    std::string Moves;
    bool operator==(const Resumed&) const = default;
    // GoogleTest prints this when a comparison fails. Cards appear as a count only, so two results
    // that print alike can still differ in where their cards lie.
    friend void PrintTo(const Resumed& resumed, std::ostream* out) {
        *out << "score " << resumed.Score << ", moves " << resumed.Moves << ", " << resumed.Cards.size() << " cards";
    }
};

Resumed Relaunch(const std::filesystem::path& folder) {
    DriverProcess driver(WandPlayer(folder));
    driver.Send("wait 6");
    const auto scene = driver.Send("scene");
    EXPECT_EQ(scene.at("faults"), nlohmann::json::array());
    EXPECT_EQ(driver.Finish(), 0);
    return {Cards(scene), TopBarValue(scene, "Score"), TopBarValue(scene, "Moves")};
}

TEST(Resume, AGameKilledInMidPlayComesBackWithItsUndoHistory) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "klondike-resume-test";
    std::filesystem::remove_all(folder);
    const std::vector<std::string> flags{"--data-dir", folder.string(), "--server", "none"};
    std::vector<CardAt> before;
    {
        // The inner block destroys this driver before the second launch opens the same folder.
        DriverProcess driver(flags);
        PassTheGreeting(driver);
        for (int draw = 0; draw < kDraws; ++draw) {
            const auto table = driver.Send("scene");
            const auto* top = StockTop(table);
            ASSERT_NE(top, nullptr) << "the stock is empty";
            driver.Send(fmt::format("tap {} {}", top->at("x").get<int>(), top->at("y").get<int>()));
            driver.Send("wait 1");
        }
        const auto scene = driver.Send("scene");
        // Had no draw taken effect, the waste would be empty from the start and the undo check at
        // the end would prove nothing.
        ASSERT_GT(CountIn(scene, kWastePile), 0);
        before = Cards(scene);
        // Ended by Kill and not Finish, so the next launch can find only what was stored during
        // play.
        driver.Kill();
    }
    DriverProcess driver(flags);
    driver.Send("wait 6");
    const auto resumed = driver.Send("scene");
    EXPECT_EQ(Cards(resumed), before);
    EXPECT_EQ(resumed.at("faults"), nlohmann::json::array());
    for (int undo = 0; undo < kDraws; ++undo) {
        driver.Send("key z");
        driver.Send("wait 1");
    }
    EXPECT_EQ(CountIn(driver.Send("scene"), kWastePile), 0) << "every draw is undone";
    driver.Finish();
    std::filesystem::remove_all(folder);
}

TEST(Resume, AWandMoveCutShortByAKillKeepsItsScoreAndMove) {
    const std::filesystem::path landed = std::filesystem::temp_directory_path() / "klondike-resume-wand-landed";
    const std::filesystem::path killed = std::filesystem::temp_directory_path() / "klondike-resume-wand-killed";
    // The first wand of this deal frees a column, the second plays an ace to its foundation.
    for (const auto& folder : {landed, killed}) {
        std::filesystem::remove_all(folder);
        DriverProcess driver(WandPlayer(folder));
        PassTheGreeting(driver);
        UseTheWand(driver);
        driver.Send(fmt::format("wait {}", kWandShowSeconds));
        UseTheWand(driver);
        // This folder is the reference: its second show runs to the end and the process exits
        // normally.
        if (folder == landed) {
            driver.Send(fmt::format("wait {}", kWandShowSeconds));
            EXPECT_EQ(driver.Finish(), 0);
            continue;
        }
        driver.Send(fmt::format("wait {}", kIntoTheWandsFlight));
        // Shows that the kill falls inside the flight. If the show's timing changes, the test
        // stops here and does not compare a kill from before or after the move.
        ASSERT_EQ(CountIn(driver.Send("scene"), -1), 1) << "the wand's card is in the air";
        driver.Kill();
    }
    const Resumed expected = Relaunch(landed);
    // A score of "0" would mean the wand moves earned nothing, and the comparison below would say
    // little.
    EXPECT_NE(expected.Score, "0");
    EXPECT_EQ(Relaunch(killed), expected);
    std::filesystem::remove_all(landed);
    std::filesystem::remove_all(killed);
}

}  // namespace
}  // namespace play
