#include <fmt/format.h>
#include <gtest/gtest.h>

#include "play/driver_process.h"
#include "play/table_hand.h"
#include "play/table_snapshot.h"

namespace play {
namespace {

constexpr int kDraws = 3;

TEST(Resume, AGameKilledInMidPlayComesBackWithItsUndoHistory) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "klondike-resume-test";
    std::filesystem::remove_all(folder);
    const std::vector<std::string> flags{"--data-dir", folder.string(), "--server", "none"};
    std::vector<CardAt> before;
    {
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
        ASSERT_GT(CountIn(scene, kWastePile), 0);
        before = Cards(scene);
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

}  // namespace
}  // namespace play
