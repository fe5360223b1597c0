#include <fmt/format.h>
#include <gtest/gtest.h>

#include "play/driver_process.h"

namespace play {
namespace {

constexpr int kStock = 8;
constexpr int kWaste = 0;
constexpr int kDraws = 3;

struct CardAt {
    int Id, Pile;
    bool FaceUp;
    bool operator==(const CardAt&) const = default;
    friend void PrintTo(const CardAt& card, std::ostream* out) {
        *out << card.Id << (card.FaceUp ? "+" : "-") << "@" << card.Pile;
    }
};

/// The cards on show, in card order: the scene lists them in the order of its tree, which moves leave shuffled.
std::vector<CardAt> Cards(const nlohmann::json& scene) {
    std::vector<CardAt> cards;
    for (const auto& card : scene.at("cards")) cards.push_back({card.at("id"), card.at("pile"), card.at("faceUp")});
    std::ranges::sort(cards, {}, &CardAt::Id);
    return cards;
}

int CountIn(const nlohmann::json& scene, int pile) {
    return static_cast<int>(std::ranges::count(Cards(scene), pile, &CardAt::Pile));
}

nlohmann::json StockTop(const nlohmann::json& scene) {
    for (const auto& card : scene.at("cards")) {
        if (card.at("pile") == kStock) return card;
    }
    ADD_FAILURE() << "the stock is empty";
    return {{"x", 0}, {"y", 0}};
}

TEST(Resume, AGameKilledInMidPlayComesBackWithItsUndoHistory) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "klondike-resume-test";
    std::filesystem::remove_all(folder);
    const std::vector<std::string> flags{"--data-dir", folder.string(), "--server", "none"};
    std::vector<CardAt> before;
    {
        DriverProcess driver(flags);
        driver.Send("wait 0.5");
        TapButton(driver, "Toggle");
        TapButton(driver, "Start");
        driver.Send("wait 6");
        TapButton(driver, "close");  // the rules that greet a new player
        driver.Send("wait 1");
        for (int draw = 0; draw < kDraws; ++draw) {
            const auto top = StockTop(driver.Send("scene"));
            driver.Send(fmt::format("tap {} {}", top.at("x").get<int>(), top.at("y").get<int>()));
            driver.Send("wait 1");
        }
        const auto scene = driver.Send("scene");
        ASSERT_GT(CountIn(scene, kWaste), 0);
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
    EXPECT_EQ(CountIn(driver.Send("scene"), kWaste), 0) << "every draw is undone";
    driver.Finish();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace play
