/*
 * Plays the game through a driver process with weighted random input drawn from one seeded
 * generator, and checks the game after each step. Play launches the process, then alternates Act,
 * which picks a command from the last scene, with Check, which fetches the next scene and looks
 * for faults. Both work on scene_, so Launch has to fill it before the first step. A fault travels
 * up as a text, and an empty text means that none was found. PlayOffline comes after Play on the
 * same folder, which lasts until the player is destroyed.
 */
#include "play/random_player.h"

#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>

#include "engine/store/store_file.h"
#include "play/table_snapshot.h"

namespace play {
namespace {

/// How long the screen may offer nothing to touch before it counts as locked up.
constexpr int kLockUpSeconds = 5;
/// The steps kept to describe a fault.
constexpr std::size_t kHistoryKept = 40;
/// An orderly quit and relaunch this often, so that the store and the sanitizers' exit checks are seen mid-run.
constexpr int kRelaunchEvery = 250;
/// A drag passes through this many points on its way.
constexpr int kDragSteps = 4;
/// Times away from the game, in seconds: a glance, a call, a lunch, a day.
const std::vector<int> kAbsences{2, 40, 700, 86400};
/// The servers a launch may meet, by weight; a closed port on this machine refuses every connection.
enum class Server { Inside, Misbehaving, Refusing, Offline };
// The weights add up to 9, so outside a soak about 4 launches in 9 meet the misbehaving server and
// 3 in 9 the one inside the game.
const std::vector<std::pair<Server, int>> kServerWeights{
    {Server::Inside, 3}, {Server::Misbehaving, 4}, {Server::Refusing, 1}, {Server::Offline, 1}};
constexpr const char* kRefusingServer = "http://127.0.0.1:9";
/// The cards tapped on the offline launch after a soak.
constexpr int kOfflineTaps = 3;
/// The logical screen the plays use.
constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;

/// The names or handlers of the buttons that lead towards each mode; the player prefers them now and then.
const std::map<PlayMode, std::vector<std::string>> kGoals{
    {PlayMode::Normal, {"OnClickNewDeal", "OnClickRandomGame"}},
    {PlayMode::Daily, {"OnClickGame", "OnClickDaily", "OnBtnPlay"}},
    {PlayMode::Journey, {"btn_pushMap", "OnClickPlay", "OnClickBtn"}},
    {PlayMode::Strip, {"strip_entrance", "OnViewOrPlayBtnClick"}},
};

/// The journey opens after a few wins, more than a random player makes; its runs start with it open.
constexpr const char* kJourneyLockKey = "UnlockPushMapNeedLevel";

// A match on either the name or the handler is enough, so a list in kGoals may mix both kinds.
// Whole texts are compared, not parts of them.
bool IsGoal(const nlohmann::json& button, const std::vector<std::string>& goals) {
    return std::ranges::any_of(goals, [&button](const std::string& goal) {
        return button.at("name") == goal || button.at("handler") == goal;
    });
}

/// What the player does, by weight.
enum class Action { Button, Goal, Card, Drag, Undo, Back, Away, Ads, Wait, Anywhere };
// The weights add up to 100 and so read as percentages: a drag is drawn at about 14 steps in 100.
// Only the ratios count, so raising one weight lowers the share of the others.
const std::vector<std::pair<Action, int>> kActionWeights{
    {Action::Button, 30}, {Action::Goal, 12}, {Action::Card, 20}, {Action::Drag, 14}, {Action::Undo, 5},
    {Action::Back, 5},    {Action::Away, 2},  {Action::Ads, 2},   {Action::Wait, 8},  {Action::Anywhere, 2},
};

// The process id keeps test processes running side by side apart, and the counter does so for
// players within one process. A folder left by an earlier process with the same id is removed, so
// a run starts without stored state. The path is returned without the folder being created.
std::filesystem::path NewPlayFolder() {
    static std::atomic<int> made = 0;
    auto dir = std::filesystem::temp_directory_path() / fmt::format("klondike-random-{}-{}", getpid(), made++);
    std::filesystem::remove_all(dir);
    return dir;
}

// Fractions are cut off rather than rounded: a middle at 359.8 is sent as 359.
std::string At(const nlohmann::json& item) {
    return fmt::format("{} {}", item.at("x").get<int>(), item.at("y").get<int>());
}

bool NothingToTouch(const nlohmann::json& scene) {
    return scene.at("buttons").empty() && scene.at("cards").empty();
}

}  // namespace

// In ASCII 'a' is 97 and 'b' is 98, so the last two characters run through odd-odd, odd-even,
// even-odd and even-even. Callers pick an id by its index, 0 to 3, so the order decides which
// device a numbered case plays.
std::vector<std::string> DevicesOfEveryPlan() {
    // A character of even code picks the first plan, an odd one the second.
    return {"5eed0000000000aa", "5eed0000000000ab", "5eed0000000000ba", "5eed0000000000bb"};
}

// Members are set up in the order the class declares them, so plan_ has taken over the plan before
// the folder, the generator and the server are made. They read plan_, because the parameter has
// been moved from by then.
RandomPlayer::RandomPlayer(PlayPlan plan)
    : plan_(std::move(plan)),
      dataDir_(NewPlayFolder()),
      random_(plan_.Seed),
      badServer_(plan_.Seed, plan_.Soak ? plan_.Soak->Misdeeds : MisdeedWeights{},
                 plan_.Soak ? plan_.Soak->Paths : std::string(), plan_.Soak.has_value()) {
    // KLONDIKE_PLAY_TRACE=FOLDER keeps each run's commands there, to be fed to the driver by hand.
    if (const char* folder = std::getenv("KLONDIKE_PLAY_TRACE")) {
        // The folder must exist already, since opening the stream creates the file but no
        // directories. A second run with the same seed overwrites the file of the first.
        trace_.open(std::filesystem::path(folder) / fmt::format("play-{}.txt", plan_.Seed));
    }
}

// The driver is let go before its folder is deleted, because its process was started on that
// folder.
RandomPlayer::~RandomPlayer() {
    driver_.reset();
    std::filesystem::remove_all(dataDir_);
}

// Each launch gets the same folder, device, seed and clock, so what differs between launches is
// the stored state and the server drawn. A former process must have been finished by now: the new
// one is started before the assignment to driver_ destroys the old object.
void RandomPlayer::Launch() {
    std::vector<std::string> flags{"--data-dir", dataDir_.string(),          "--device-id", plan_.DeviceId,
                                   "--seed",     std::to_string(plan_.Seed), "--now",       "2024-03-05T10:00:00"};
    // KLONDIKE_PLAY_LOG=info shows the game's own account of a failing run.
    if (const char* level = std::getenv("KLONDIKE_PLAY_LOG")) flags.insert(flags.end(), {"--log-level", level});
    if (const std::string server = DrawServer(); !server.empty()) flags.insert(flags.end(), {"--server", server});
    driver_ = std::make_unique<DriverProcess>(flags);
    Watch(*driver_);
    ++launches_;
    // Buttons and cards of a former process mean nothing in this one, and Check needs a fault
    // count from the same process to compare with.
    scene_ = Scene();
}

void RandomPlayer::Watch(DriverProcess& driver) const {
    if (plan_.Soak) driver.Watch(plan_.Soak->MostMegabytes, plan_.Soak->MostCommandSeconds);
}

// Expects a driver that has been told to quit or has quit on its own. The verdict is asked for
// before the exit code, so that a driver ended for breaking a bound is reported by that reason.
// The stored table is read once the process has ended and before the next launch can change it.
// With a fault there is no new launch, and driver_ stays the finished one.
std::string RandomPlayer::Relaunch() {
    peakMegabytes_ = std::max(peakMegabytes_, driver_->PeakMegabytes());
    const int code = driver_->Finish();
    if (const std::string verdict = driver_->Verdict(); !verdict.empty()) return verdict;
    if (code != 0) return fmt::format("the driver ended with code {}", code);
    if (std::string fault = StoredTableFault(dataDir_); !fault.empty()) return fault;
    ++modesStored_[StoredGameMode(dataDir_)];
    Launch();
    return {};
}

std::string RandomPlayer::DrawServer() {
    std::vector<int> weights;
    for (const auto& [server, weight] : kServerWeights) weights.push_back(weight);
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    // A soak meets the misbehaving server at every launch.
    const Server server = plan_.Soak ? Server::Misbehaving : kServerWeights[choose(random_)].first;
    // Indexed by the enum's value, so the names must keep the order in which Server declares its
    // values; kServerWeights may be in another order.
    constexpr std::array kNames{"inside", "misbehaving", "refusing", "offline"};
    ++serversUsed_[kNames[static_cast<int>(server)]];
    history_.push_back(fmt::format("# launch against the {} server", kNames[static_cast<int>(server)]));
    switch (server) {
        case Server::Inside:
            return {};
        case Server::Misbehaving:
            return badServer_.BaseUrl();
        case Server::Refusing:
            return kRefusingServer;
        case Server::Offline:
            return "none";
    }
    return {};
}

// Counts sightings, not openings: a panel that stays in front for ten scenes adds ten to its
// count.
nlohmann::json RandomPlayer::Scene() {
    nlohmann::json scene = driver_->Send("scene");
    for (const auto& panel : scene.at("panels")) ++panelsSeen_[panel.get<std::string>()];
    return scene;
}

// The trace gets a "scene" after each command because Check asks for one after each step. It is
// flushed before the command goes out, so a command that brings the driver down is still in the
// file. A refusal comes back as a fault, while an exception from the driver passes through to
// Play.
std::string RandomPlayer::Send(const std::string& command) {
    if (trace_) trace_ << command << "\nscene\n" << std::flush;
    history_.push_back(command);
    if (history_.size() > kHistoryKept) history_.pop_front();
    const nlohmann::json reply = driver_->Send(command);
    if (reply.at("ok") != true) return fmt::format("the driver refused {}: {}", command, reply.dump());
    return {};
}

std::string RandomPlayer::Play() {
    // The lock is written before the launch, so the game finds it in the store when it starts. The
    // folder has to be created here, as NewPlayFolder only names it.
    if (plan_.Mode == PlayMode::Journey) {
        std::filesystem::create_directories(dataDir_);
        engine::StoreFile store(dataDir_ / "store.db");
        store.Read();
        store.Write({kJourneyLockKey}, {{kJourneyLockKey, 0}});
    }
    Launch();
    for (; actionsDone_ < plan_.Actions; ++actionsDone_) {
        std::string fault;
        try {
            // With 600 actions this relaunches before steps 250 and 500; a run of 120 has no
            // planned relaunch. The frames are checked first, because the driver must still be
            // running to answer.
            if (actionsDone_ > 0 && actionsDone_ % kRelaunchEvery == 0) {
                fault = CheckFrames(*driver_, "the last steps");
                if (fault.empty()) {
                    history_.emplace_back("quit");
                    if (trace_) trace_ << "quit\n" << std::flush;
                    driver_->Send("quit");
                    fault = Relaunch();
                }
            }
            if (fault.empty()) fault = Act();
            // The last command sent names the step in a report; for a drag that is "up".
            if (fault.empty()) fault = Check(history_.empty() ? "" : history_.back());
        } catch (const std::exception& error) {
            // The game may quit on its own, from its exit button; anything else ending the driver is a fault.
            if (driver_->IsRunning()) {
                // Relaunch looks at the exit: code 0 with no verdict and a sound stored table lets
                // the play go on in a new process. It can throw as well, since it starts and
                // questions a driver, and that must end as a fault text too.
                try {
                    fault = Relaunch();
                } catch (const std::exception& again) {
                    fault = again.what();
                }
                // The loop still counts this step, so a game that quits at step 7 goes on with
                // step 8.
                if (fault.empty()) continue;
            } else {
                fault = error.what();
            }
        }
        if (!fault.empty())
            return fmt::format("step {} of seed {}: {}\nlast steps:\n{}", actionsDone_, plan_.Seed, fault, History());
    }
    try {
        // The run ends with two exits. Relaunch judges the first, checks the stored table and
        // opens the folder again, which shows that the game starts on what the run left behind.
        // The second exit is judged by its code and verdict alone.
        if (std::string fault = CheckFrames(*driver_, "the last steps"); !fault.empty()) {
            return fmt::format("at the end: {}", fault);
        }
        driver_->Send("quit");
        if (std::string fault = Relaunch(); !fault.empty()) return fmt::format("at the end: {}", fault);
        driver_->Send("quit");
        peakMegabytes_ = std::max(peakMegabytes_, driver_->PeakMegabytes());
        if (const int code = driver_->Finish(); code != 0 || !driver_->Verdict().empty()) {
            return fmt::format("at the end: {}", driver_->Verdict().empty()
                                                     ? fmt::format("the driver ended with code {}", code)
                                                     : driver_->Verdict());
        }
    } catch (const std::exception& error) {
        return fmt::format("at the end: {}", error.what());
    }
    return {};
}

// What cannot be done falls back to something simpler: a goal to a button, a button to a card, a
// card or a drag to a tap anywhere. So each draw sends at least one command, even on an empty
// scene.
std::string RandomPlayer::Act() {
    std::vector<int> weights;
    for (const auto& [action, weight] : kActionWeights) weights.push_back(weight);
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    switch (kActionWeights[choose(random_)].first) {
        case Action::Button:
            return TapButton();
        case Action::Goal:
            return TapGoal();
        case Action::Card:
            return TapCard();
        case Action::Drag:
            return Drag();
        case Action::Undo:
            return Send("key z");
        case Action::Back:
            return Send("key escape");
        case Action::Away:
            return Send(fmt::format("background {}", Pick(kAbsences)));
        case Action::Ads:
            // Two draws in three send 0 and one sends 1.
            return Send(fmt::format("ads fill {}", Pick(std::vector<int>{0, 0, 1})));
        case Action::Wait:
            return Send(fmt::format("wait {:.2f}", Between(0.2f, 4.0f)));
        case Action::Anywhere:
            return TapAnywhere();
    }
    return {};
}

std::string RandomPlayer::TapButton() {
    // Pick must not get an empty list, because its upper bound, size minus one, would wrap around
    // to a huge index.
    if (scene_.at("buttons").empty()) return TapCard();
    return Send("tap " +
                At(Pick(std::vector<nlohmann::json>(scene_.at("buttons").begin(), scene_.at("buttons").end()))));
}

std::string RandomPlayer::TapGoal() {
    std::vector<nlohmann::json> found;
    for (const auto& button : scene_.at("buttons")) {
        if (IsGoal(button, kGoals.at(plan_.Mode))) found.push_back(button);
    }
    if (found.empty()) return TapButton();
    return Send("tap " + At(Pick(found)));
}

std::string RandomPlayer::TapCard() {
    if (scene_.at("cards").empty()) return TapAnywhere();
    return Send("tap " + At(Pick(std::vector<nlohmann::json>(scene_.at("cards").begin(), scene_.at("cards").end()))));
}

// Both ends come from the scene before the press, as Send does not refresh scene_. The two picks
// are independent and may be the same card, which makes a press held in place. From x 100 to x 300
// the moves go to 150, 200, 250 and 300, so the last one lands on the target.
std::string RandomPlayer::Drag() {
    const std::vector<nlohmann::json> cards(scene_.at("cards").begin(), scene_.at("cards").end());
    if (cards.size() < 2) return TapAnywhere();
    const nlohmann::json from = Pick(cards);
    const nlohmann::json to = Pick(cards);
    if (std::string fault = Send("down " + At(from)); !fault.empty()) return fault;
    const float x0 = from.at("x"), y0 = from.at("y"), x1 = to.at("x"), y1 = to.at("y");
    for (int step = 1; step <= kDragSteps; ++step) {
        const float along = static_cast<float>(step) / kDragSteps;
        const std::string point = fmt::format("move {:.0f} {:.0f}", x0 + (x1 - x0) * along, y0 + (y1 - y0) * along);
        if (std::string fault = Send(point); !fault.empty()) return fault;
    }
    return Send("up");
}

std::string RandomPlayer::TapAnywhere() {
    // Both bounds are inclusive, hence the minus one: x runs from 0 to 719 and y from 0 to 1279.
    return Send(fmt::format("tap {} {}", std::uniform_int_distribution<int>(0, kScreenWidth - 1)(random_),
                            std::uniform_int_distribution<int>(0, kScreenHeight - 1)(random_)));
}

std::string RandomPlayer::Check(const std::string& action) {
    // The count is taken before scene_ is replaced. If the old scene had 2 faults and the new one
    // has 3, only the third is reported.
    const std::size_t faultsBefore = scene_.at("faults").size();
    scene_ = Scene();
    if (scene_.at("faults").size() > faultsBefore) {
        nlohmann::json fresh(scene_.at("faults").begin() + static_cast<std::ptrdiff_t>(faultsBefore),
                             scene_.at("faults").end());
        return fmt::format("after {}: new faults {}", action, fresh.dump());
    }
    if (std::string fault = CardViewFault(scene_); !fault.empty()) return fmt::format("after {}: {}", action, fault);
    if (std::string fault = CheckFrames(*driver_, action); !fault.empty()) return fault;
    WaitForSomethingToTouch();
    if (NothingToTouch(scene_)) {
        // The game may have sent itself to the background, as its leave button does; a player opens it again.
        driver_->Send("background 1");
        ++reopened_;
        scene_ = Scene();
        WaitForSomethingToTouch();
    }
    if (NothingToTouch(scene_)) {
        return fmt::format("after {}: nothing to touch {} s later, panels {}", action, kLockUpSeconds,
                           scene_.at("panels").dump());
    }
    return {};
}

// Takes the driver as a parameter because PlayOffline checks a process of its own. Outside a soak
// nothing is asked or noted. A frame exactly at the bound passes.
std::string RandomPlayer::CheckFrames(DriverProcess& driver, const std::string& action) {
    if (!plan_.Soak) return {};
    peakMegabytes_ = std::max(peakMegabytes_, driver.PeakMegabytes());
    const double worst = driver.Send("cpu").at("worst").get<double>();
    worstFrameCpu_ = std::max(worstFrameCpu_, worst);
    if (worst <= plan_.Soak->MostFrameCpuSeconds) return {};
    return fmt::format("after {}: one frame took {:.3f} s of the main thread's CPU time, over {:.3f} s", action, worst,
                       plan_.Soak->MostFrameCpuSeconds);
}

std::string RandomPlayer::PlayOffline() {
    try {
        // A run that stopped at a fault may leave its driver open, and two processes must not work
        // on one folder.
        if (driver_) {
            peakMegabytes_ = std::max(peakMegabytes_, driver_->PeakMegabytes());
            driver_->Finish();
            driver_.reset();
        }
        // The clock stands a day after that of the run's launches, so the game meets its stored
        // state on the next date.
        DriverProcess driver({"--data-dir", dataDir_.string(), "--device-id", plan_.DeviceId, "--seed",
                              std::to_string(plan_.Seed), "--now", "2024-03-06T10:00:00", "--server", "none"});
        Watch(driver);
        const nlohmann::json table = ReachTable(driver);
        const auto& buttons = table.at("buttons");
        const bool hasUndo =
            std::ranges::any_of(buttons, [](const auto& button) { return button.at("name") == "undo"; });
        if (table.at("cards").empty() || !hasUndo) {
            return fmt::format("the offline launch after the run shows no table: panels {}", table.at("panels").dump());
        }
        const std::vector<nlohmann::json> cards(table.at("cards").begin(), table.at("cards").end());
        // The cards are not read again between taps, so a later tap may hit a spot that its card
        // has left.
        for (int tap = 0; tap < kOfflineTaps; ++tap) {
            driver.Send("tap " + At(Pick(cards)));
            driver.Send("wait 0.5");
        }
        // The process is new, so a single fault counts here, with no earlier number to subtract.
        if (const nlohmann::json scene = driver.Send("scene"); !scene.at("faults").empty()) {
            return fmt::format("the offline launch after the run: faults {}", scene.at("faults").dump());
        }
        if (std::string fault = CheckFrames(driver, "the offline launch"); !fault.empty()) return fault;
        driver.Send("quit");
        peakMegabytes_ = std::max(peakMegabytes_, driver.PeakMegabytes());
        const int code = driver.Finish();
        if (const std::string verdict = driver.Verdict(); !verdict.empty()) {
            return "the offline launch after the run: " + verdict;
        }
        if (code != 0) return fmt::format("the offline launch after the run ended with code {}", code);
        return StoredTableFault(dataDir_);
    } catch (const std::exception& error) {
        return fmt::format("the offline launch after the run: {}", error.what());
    }
}

// Returns at once if the scene already offers something. Otherwise scene_ is left at the last
// look, which the next Act picks from.
void RandomPlayer::WaitForSomethingToTouch() {
    for (int second = 0; NothingToTouch(scene_) && second < kLockUpSeconds; ++second) {
        driver_->Send("wait 1");
        scene_ = Scene();
    }
}

std::string RandomPlayer::History() const {
    std::string text;
    for (const std::string& step : history_) text += "  " + step + "\n";
    return text;
}

}  // namespace play
