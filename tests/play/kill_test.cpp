#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "play/driver_process.h"
#include "play/table_snapshot.h"

namespace play {
namespace {

/// Kills in the quick check; KLONDIKE_KILLS asks for more.
constexpr int kQuickKills = 12;
/// The longest real time a kill waits after its command went out; the driver steps a second of frames in less.
constexpr int kLongestKillDelayMicroseconds = 30000;
/// Moves between two kills, at most.
constexpr int kMostMovesBetweenKills = 3;
/// Time for a move's flight to end.
constexpr const char* kMoveTime = "wait 0.8";
/// The moves that one tap may make: the move itself and the quick moves it sets off.
constexpr int kLongestChain = 4;
/// Undo presses past the number of moves, before the undoing counts as stuck.
constexpr int kSpareUndos = 5;

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

/// A game in one data folder that is killed and launched again, over and over.
class KilledGame {
public:
    explicit KilledGame(std::uint32_t seed)
        : folder_(std::filesystem::temp_directory_path() / fmt::format("klondike-kill-{}-{}", getpid(), seed)),
          random_(seed) {
        std::filesystem::remove_all(folder_);
    }
    ~KilledGame() {
        driver_.reset();
        std::filesystem::remove_all(folder_);
    }

    /// Launches the game and taps its way past whatever stands before the table.
    nlohmann::json Launch() {
        driver_ = std::make_unique<DriverProcess>(std::vector<std::string>{
            "--data-dir", folder_.string(), "--device-id", "0123456789abcdef", "--now", "2024-03-05T10:00:00"});
        return ReachTable(*driver_);
    }

    /// A tap on a face-up card or on the stock, which the table answers with a move, a draw or nothing.
    std::string MoveCommand(const nlohmann::json& scene) {
        std::vector<nlohmann::json> cards;
        for (const auto& card : scene.at("cards")) {
            if (card.at("faceUp") == true || card.at("pile") == kStockPile) cards.push_back(card);
        }
        if (cards.empty()) return "wait 0.1";
        const auto& card = cards[std::uniform_int_distribution<std::size_t>(0, cards.size() - 1)(random_)];
        return fmt::format("tap {} {}", card.at("x").get<int>(), card.at("y").get<int>());
    }

    nlohmann::json Move() {
        driver_->Send(MoveCommand(driver_->Send("scene")));
        driver_->Send(kMoveTime);
        return driver_->Send("scene");
    }

    /// Sends a command and kills the game at a random moment while it runs.
    void KillDuring(const std::string& command) {
        driver_->Post(command);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, kLongestKillDelayMicroseconds)(random_)));
        driver_->Kill();
    }

    /// Presses undo until the table stops changing, at most the given number of times.
    nlohmann::json UndoAll(int presses) {
        nlohmann::json scene = driver_->Send("scene");
        for (int press = 0; press < presses; ++press) {
            driver_->Send("key z");
            driver_->Send(kMoveTime);
            const nlohmann::json after = driver_->Send("scene");
            if (Cards(after) == Cards(scene) && press > 0) break;
            scene = after;
        }
        return scene;
    }

    std::mt19937& Random() { return random_; }
    DriverProcess& Driver() { return *driver_; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::mt19937 random_;
    std::unique_ptr<DriverProcess> driver_;
};

TEST(Kill, EveryRelaunchResumesTheTableAndUndoesBackToTheDeal) {
    const auto seed = static_cast<std::uint32_t>(FromEnvironment("KLONDIKE_PLAY_SEED", 1));
    const int kills = FromEnvironment("KLONDIKE_KILLS", kQuickKills);
    KilledGame game(seed);
    const nlohmann::json dealt = game.Launch();
    ASSERT_FALSE(dealt.at("cards").empty()) << dealt.dump();
    int moves = 0;
    int keptMoves = 0;
    int awayFromTheDeal = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(fmt::format("kill {} of seed {}", kill, seed));
        nlohmann::json rest;
        const int movesNow = std::uniform_int_distribution<int>(1, kMostMovesBetweenKills)(game.Random());
        for (int move = 0; move < movesNow; ++move) rest = game.Move();
        moves += movesNow;
        const std::vector<CardAt> before = Cards(rest);
        // Half the kills land in a quiet wait, half in the middle of a move.
        const bool duringMove = std::bernoulli_distribution(0.5)(game.Random());
        game.KillDuring(duringMove ? game.MoveCommand(rest) + "\n" + kMoveTime : "wait 1");
        ASSERT_EQ(StoredTableFault(game.Folder()), "");

        const nlohmann::json resumed = game.Launch();
        ASSERT_EQ(resumed.at("faults"), nlohmann::json::array());
        if (Cards(rest) != Cards(dealt)) ++awayFromTheDeal;
        if (Cards(resumed) == before) continue;
        ++keptMoves;
        // The move under way when the kill came may have been kept, with the quick moves that followed it; undo
        // then takes them back.
        ASSERT_TRUE(duringMove) << "the table changed during a quiet wait: " << CardsDiff(before, Cards(resumed));
        nlohmann::json undone = resumed;
        for (int undo = 0; undo < kLongestChain && Cards(undone) != before; ++undo) {
            game.Driver().Send("key z");
            game.Driver().Send(kMoveTime);
            undone = game.Driver().Send("scene");
        }
        ASSERT_EQ(Cards(undone), before) << "undo does not lead back to the table before the kill: "
                                         << CardsDiff(before, Cards(undone)) << "\nresumed as "
                                         << CardsDiff(before, Cards(resumed));
    }
    std::cout << fmt::format("{} kills, {} away from the deal, {} kept the move under way\n", kills, awayFromTheDeal,
                             keptMoves);
    const nlohmann::json undone = game.UndoAll(moves * kLongestChain + kSpareUndos);
    EXPECT_EQ(Cards(undone), Cards(dealt));
    EXPECT_EQ(undone.at("faults"), nlohmann::json::array());
    EXPECT_EQ(game.Driver().Send("quit").at("ok"), true);
    EXPECT_EQ(game.Driver().Finish(), 0);
}

}  // namespace
}  // namespace play
