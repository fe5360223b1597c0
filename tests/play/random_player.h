#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "play/driver_process.h"
#include "play/misbehaving_server.h"

namespace play {

/// The four ways to play, each reached through the buttons that lead to it.
enum class PlayMode { Normal, Daily, Journey, Strip };

/// The hostile soak's terms: every launch meets the misbehaving server doing these misdeeds, with a version record
/// that has the game fetch every configuration file, and the game must keep
/// each frame within its share of the main thread's CPU time, its memory within a bound, and answer every command
/// within a time. A driver past the memory or the time is ended at once.
struct SoakTerms {
    MisdeedWeights Misdeeds;
    /// The paths spoiled, a regular expression; empty for all.
    std::string Paths;
    double MostFrameCpuSeconds = 0;
    double MostMegabytes = 0;
    double MostCommandSeconds = 0;
};

/// One seeded run of the random player: which device, which mode it heads for, and how long it plays.
struct PlayPlan {
    std::string DeviceId;
    PlayMode Mode = PlayMode::Normal;
    std::uint32_t Seed = 0;
    int Actions = 0;
    std::optional<SoakTerms> Soak;
};

/// Plays the whole game through the driver as a careless player would: taps on whatever can be touched, drags from
/// card to card, the back key, undo, trips to the background, ads that fail. Each launch meets a server of its own
/// draw: the sound local one, one that misbehaves, one that refuses every connection, or none. After every step it
/// checks that nothing was caught, that no card is shown twice, that a stored table holds 52 distinct cards, and that
/// there is always something to touch a few seconds after the last input. A game that quits is launched again on the
/// same folder. Under a soak's terms it also holds the game to its frame time and memory, and ends a driver that
/// outgrows them or freezes.
class RandomPlayer {
public:
    explicit RandomPlayer(PlayPlan plan);
    RandomPlayer(const RandomPlayer&) = delete;
    ~RandomPlayer();

    /// Plays the planned number of actions, or up to the first fault. Returns the fault with the steps that led to
    /// it, or an empty text.
    std::string Play();
    /// Launches the game once more on the same folder, offline, reaches the table and taps a few cards: whatever the
    /// run met, the next launch plays. Returns the fault, or an empty text.
    std::string PlayOffline();

    /// What the run did and saw, for the test's log.
    int ActionsDone() const { return actionsDone_; }
    int Launches() const { return launches_; }
    /// How often the player had to bring the game back from the background to find something to touch.
    int Reopened() const { return reopened_; }
    const std::map<std::string, int>& PanelsSeen() const { return panelsSeen_; }
    /// How often each game mode was the stored one at a relaunch.
    const std::map<int, int>& ModesStored() const { return modesStored_; }
    /// How often each launch's server was drawn, and what the misbehaving one did.
    const std::map<std::string, int>& ServersUsed() const { return serversUsed_; }
    std::map<Misdeed, int> Misdeeds() const { return badServer_.Counts(); }
    std::vector<std::string> RecentMisdeeds() const { return badServer_.Recent(); }
    /// The worst frame's CPU time on the main thread, and the driver's peak memory, of a soak.
    double WorstFrameCpu() const { return worstFrameCpu_; }
    double PeakMegabytes() const { return peakMegabytes_; }

private:
    void Launch();
    /// The `--server` flag of the next launch, empty for the one inside the game.
    std::string DrawServer();
    /// Ends the driver in order; a non-zero exit, such as a sanitizer's report, is a fault.
    std::string Relaunch();
    std::string Act();
    std::string Check(const std::string& action);
    /// Holds a soak's frames since the last look to their CPU time, and notes the driver's memory.
    std::string CheckFrames(DriverProcess& driver, const std::string& action);
    void Watch(DriverProcess& driver) const;
    /// Waits, a second at a time, until the scene offers something to touch or the lock-up time has passed.
    void WaitForSomethingToTouch();
    nlohmann::json Scene();
    std::string Send(const std::string& command);

    std::string TapButton();
    std::string TapGoal();
    std::string TapCard();
    std::string Drag();
    std::string TapAnywhere();

    std::string History() const;
    template <class T>
    T Pick(const std::vector<T>& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random_)];
    }
    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

    PlayPlan plan_;
    std::filesystem::path dataDir_;
    std::mt19937 random_;
    MisbehavingServer badServer_;
    std::unique_ptr<DriverProcess> driver_;
    nlohmann::json scene_;
    std::deque<std::string> history_;
    std::ofstream trace_;
    int actionsDone_ = 0;
    int launches_ = 0;
    int reopened_ = 0;
    std::map<std::string, int> panelsSeen_;
    std::map<int, int> modesStored_;
    std::map<std::string, int> serversUsed_;
    double worstFrameCpu_ = 0;
    double peakMegabytes_ = 0;
};

/// The device ids whose last two characters pick each of the four device plans.
std::vector<std::string> DevicesOfEveryPlan();

}  // namespace play
