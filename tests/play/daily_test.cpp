/*
 * Plays the game as a separate process and judges it by the JSON that the command "scene" returns,
 * with a wait after each tap so that the panel it opens or closes is there to read. The daily test
 * spans two processes: the game's progress passes between them through a shared data folder, the
 * test's through the solution and the point where it was cut. The solution-button tests differ in
 * the server they give the game: none at all, or a local one whose solution reply is of no use.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/file.h"
#include "net/serving.h"
#include "play/recording_server.h"
#include "play/table_hand.h"

namespace play {
namespace {

constexpr auto kCalendar = "common/prefab/prefab_daily_panel.prefab";

/// The texts of one panel, in the order of its tree.
std::vector<std::string> TextsOf(const nlohmann::json& scene, const std::string& panel) {
    std::vector<std::string> texts;
    for (const auto& text : scene.at("texts")) {
        if (text.at("panel") == panel) texts.push_back(text.at("text"));
    }
    return texts;
}

// Needs the table on screen, as the way to the calendar starts at its "game" button. It does not
// check that the calendar opened; if it did not, TextsOf finds no texts and the caller's search
// for a day fails.
nlohmann::json OpenCalendar(DriverProcess& driver) {
    TapButton(driver, "game");
    driver.Send("wait 1");
    TapButton(driver, "daily");
    driver.Send("wait 1");
    return driver.Send("scene");
}

TEST(Daily, ADailyLeftInMidGameIsWonAfterARelaunchAndCrowned) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("klondike-daily-test-{}", getpid());
    std::filesystem::remove_all(folder);
    const RecordingServer server;
    // Both runs take the same flags: the folder carries the half-played deal over, and the fixed
    // clock keeps today the 5th, the number looked for in the calendar.
    const std::vector<std::string> flags{"--data-dir", folder.string(),       "--server",    server.BaseUrl(),
                                         "--now",      "2024-03-05T10:00:00", "--device-id", "0123456789abcdef"};
    std::string solution;
    int half = 0;
    {
        // The block ends this process before the next one starts, as a folder in use by one game
        // is refused to a second.
        DriverProcess driver(flags);
        StartFirstDeal(driver);
        const auto calendar = TextsOf(OpenCalendar(driver), kCalendar);
        EXPECT_NE(std::ranges::find(calendar, "5"), calendar.end()) << "today is not won yet";
        // The first deal is reported on the same path, so the count is taken before the tap;
        // without it, entries.back() could be the ordinary deal and its solution would not fit the
        // daily.
        const std::size_t dealsBefore = server.Requests("/level/report/entry/").size();
        TapButton(driver, "play");
        driver.Send("wait 5");
        const auto entries =
            server.AwaitRequests("/level/report/entry/", dealsBefore + 1, [&] { driver.Send("wait 0.05"); });
        ASSERT_GT(entries.size(), dealsBefore) << "the daily deal was not reported";
        solution = ShippedSolution(FieldOf(entries.back(), "levelid"), false);
        ASSERT_FALSE(solution.empty()) << "the daily deal is one of the shipped ones";
        // A length of 101 gives 50: this run stops there, and the next starts at 50 and plays to
        // the end.
        half = SolutionLength(solution) / 2;
        PlaySolution(driver, solution, 0, half);
        EXPECT_EQ(driver.Finish(), 0);
    }
    DriverProcess driver(flags);
    // No new deal is started here; the rest of the solution fits only if the game comes back to
    // the daily table by itself.
    driver.Send("wait 6");
    PlaySolution(driver, solution, half);
    driver.Send("wait 5");
    EXPECT_TRUE(ShowsText(driver.Send("scene"), "You win!"));
    TapButton(driver, "ok");  // which goes back to the calendar
    driver.Send("wait 3");
    const auto scene = driver.Send("scene");
    // Fatal, because without the panel the list of texts would be empty and the check that "5" is
    // gone would pass for nothing.
    ASSERT_TRUE(ShowsPanel(scene, kCalendar));
    const auto calendar = TextsOf(scene, kCalendar);
    EXPECT_EQ(std::ranges::find(calendar, "5"), calendar.end()) << "the crown takes the place of today's number";
    EXPECT_NE(std::ranges::find(calendar, "4"), calendar.end());
    EXPECT_NE(std::ranges::find(calendar, "Challenges won: 1"), calendar.end());
    EXPECT_EQ(scene.at("faults"), nlohmann::json::array());
    driver.Finish();
    std::filesystem::remove_all(folder);
}

TEST(Daily, OfflineTheSolutionButtonSaysThereIsNoNetwork) {
    DriverProcess driver({"--server", "none", "--device-id", "0123456789abcdef"});
    StartFirstDeal(driver);
    // Kept whole, so that the comparison at the end notices a change in any field of any card.
    const auto cards = driver.Send("scene").at("cards");
    TapButton(driver, "solution");
    driver.Send("wait 2");
    const auto scene = driver.Send("scene");
    EXPECT_TRUE(ShowsPanel(scene, "common/prefab/prefab_no_network.prefab"));
    EXPECT_TRUE(ShowsText(scene, "Could not connect. Check your connection and try again."));
    TapButton(driver, "ok");
    driver.Send("wait 1");
    const auto after = driver.Send("scene");
    EXPECT_FALSE(ShowsPanel(after, "common/prefab/prefab_no_network.prefab"));
    EXPECT_EQ(after.at("cards"), cards) << "the table is as it was";
    EXPECT_EQ(after.at("faults"), nlohmann::json::array());
}

// A server that gives no solution to replay, in each way it can: the solution button shows the no-network panel, and
// the log says so in one line.
TEST(Daily, ASolutionReplyWithoutStepsSaysThereIsNoNetwork) {
    // All three rounds log to this path, so the count of one in each also relies on the driver
    // starting the log afresh.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / fmt::format("klondike-solution-{}.log", getpid());
    // Two replies report success with code 0 but hold no playable steps; the third reports code 2
    // and has no data field.
    for (const std::string reply : {R"({"code":0,"reason":"","data":{"levelid":"x","solution":""}})",
                                    R"({"code":0,"reason":"","data":{"levelid":"x","solution":"12"}})",
                                    R"({"code":2,"reason":"no such deal"})"}) {
        SCOPED_TRACE(reply);
        httplib::Server server;
        // Other paths get a bare success, which leaves the solution as the one reply that varies
        // between rounds.
        const auto answer = [&reply](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.path == "/solution/klondike" ? reply : R"({"code":0})", "application/json");
        };
        server.Get(".*", answer);
        server.Post(".*", answer);
        // Declared after the server and its handlers, and before the driver, so that teardown runs
        // the other way: game, serving, server.
        const fixtures::Serving serving(server);
        DriverProcess driver({"--server", serving.BaseUrl(), "--device-id", "0123456789abcdef"}, log);
        StartFirstDeal(driver);
        TapButton(driver, "solution");
        driver.Send("wait 2");
        const auto scene = driver.Send("scene");
        EXPECT_TRUE(ShowsPanel(scene, "common/prefab/prefab_no_network.prefab"));
        EXPECT_EQ(scene.at("faults"), nlohmann::json::array());
        EXPECT_EQ(driver.Finish(), 0);
        const std::string logged = engine::ReadFile(log, SIZE_MAX).value_or("");
        std::size_t lines = 0;
        // Counts mentions of the path, so a single line that named it twice would fail too. A
        // missing log reads as empty and gives 0, which also fails.
        for (std::size_t at = logged.find("/solution/klondike"); at != std::string::npos;
             at = logged.find("/solution/klondike", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, 1u) << logged;
    }
    std::filesystem::remove(log);
}

}  // namespace
}  // namespace play
