#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "engine/store/store_file.h"
#include "play/driver_process.h"
#include "play/recording_server.h"
#include "play/table_hand.h"

namespace play {
namespace {

using Values = engine::KeyValueStore::Values;

constexpr auto kResultPanel = "common/prefab/prefab_game_result.prefab";
constexpr auto kJourneyResult = "common/prefab/prefab_game_push_map_result.prefab";
constexpr auto kJourneyUnlockTip = "common/prefab/pushMap/prefab_push_map_tip_panel.prefab";
/// The top bar's word of victory.
constexpr auto kVictoryWord = "You win!";
/// A rewarded ad pays after its countdown.
constexpr double kAdSeconds = 4;
/// Long enough for a resumed table to settle, and for a journey level's tip, which takes touches, to go.
constexpr double kResumeSeconds = 4;
/// Past the victory show, which ends in the result panel after 5 s, and past the wand's flight before it.
constexpr double kPastTheShow = 9;
/// A kill straight after the frame that wins, and one a few frames later.
constexpr double kNoWait = 0;
constexpr double kFrames = 0.05;

/// Everything that a win earns in the store: the statistics, the best score, the journey's and the picture
/// activity's progress, the record of passes and wins, and the daily challenge's record.
constexpr const char* kWinKeys[] = {
    "StaGamePlayed1",
    "StaGameWon1",
    "StaWinRate1",
    "StaFastestWin1",
    "StaAvgTime1",
    "StaTotalTimeToWin1",
    "StaFewestMoves1",
    "StaAvgMoves1",
    "StaTotalMoves1",
    "StaScore1",
    "UnlockPushMapNeedLevel",
    "_stripUserData",
    "GameVictoryRecord",
    "PassLevel",
    "DailyChallengeList",
    "DailyPassCount",
    "ChallengeTimeToWinDrew1",
    "ChallengeMoveToWinDrew1",
    "PUSH_MAP_USER_DATA",
    "UNLOCK_IMG_IDS",
};

/// A device id whose plan offers no wand.
constexpr auto kPlainDevice = "0123456789abcdef";

std::vector<std::string> Flags(const std::filesystem::path& folder, const char* device = kPlainDevice) {
    return {"--data-dir", folder.string(), "--server", "none", "--now", "2024-03-05T10:00:00", "--device-id", device};
}

/// The keys of kWinKeys that a store holds, as text.
std::map<std::string, std::string> WinIn(const std::filesystem::path& folder) {
    const Values stored = engine::StoreFile(folder / "store.db").Read();
    std::map<std::string, std::string> win;
    for (const char* key : kWinKeys) {
        if (const auto value = stored.find(key); value != stored.end()) {
            win[key] = std::visit([](const auto& v) { return fmt::format("{}", v); }, value->second);
        }
    }
    return win;
}

/// How the deal comes to the table, and how its last card goes up.
enum class DealKind { normal, daily, journey };
enum class LastMove { touch, autoComplete, wand };

struct WinCase {
    const char* Name;
    DealKind Deal;
    LastMove Move;
    const char* ResultPanel;
    const char* Device = kPlainDevice;
    /// A wait on the resumed table before the move, which sets where the play clock's ticks fall in what follows.
    double SecondsBeforeMove = 0;
};

void PrintTo(const WinCase& win, std::ostream* out) {
    *out << win.Name;
}

/// Watches an ad that shows to its end.
void CloseAd(DriverProcess& driver) {
    if (driver.Send("scene").at("ad").is_null()) return;
    driver.Send(fmt::format("wait {}", kAdSeconds));
    TapButton(driver, "close");
    driver.Send("wait 1");
}

/// Opens the daily challenge of the day from the game menu.
void PlayTodaysDaily(DriverProcess& driver) {
    TapButton(driver, "game");
    driver.Send("wait 1");
    TapButton(driver, "daily");
    driver.Send("wait 1");
    TapButton(driver, "play");
    driver.Send("wait 5");
}

/// Opens the journey as six wins do, and plays its first level from the map.
void PlayTheFirstJourneyLevel(const std::filesystem::path& folder) {
    {
        engine::StoreFile file(folder / "store.db");
        const nlohmann::json record{
            {"completeLevel", 0},           {"noLimitLevel", 0},         {"curMapId", "1"},
            {"unlockImgs", nullptr},        {"curMapStartTimePoint", 0}, {"curMapEndTimePoint", 0},
            {"mapToCompleteLevel", nullptr}};
        file.Read();  // which opens it
        file.Write({"UnlockPushMapNeedLevel", "PUSH_MAP_USER_DATA"},
                   {{"UnlockPushMapNeedLevel", 0}, {"PUSH_MAP_USER_DATA", record.dump()}});
    }
    DriverProcess driver(Flags(folder));
    driver.Send(fmt::format("wait {}", kResumeSeconds));
    TapButton(driver, "btn_pushMap");
    driver.Send("wait 3");
    TapButton(driver, "play");
    driver.Send("wait 3");
    CloseAd(driver);
    ASSERT_EQ(driver.Finish(), 0);
}

/// The deal on the table of a folder and its shipped line.
std::pair<nlohmann::json, std::string> StoredDeal(const std::filesystem::path& folder, DealKind deal) {
    const Values stored = engine::StoreFile(folder / "store.db").Read();
    const auto level = nlohmann::json::parse(std::get<std::string>(stored.at("CurLevel")));
    const std::string& cards = level.at("CurLevel");
    return {level, deal == DealKind::journey ? ShippedSolutionIn("journey.txt", cards) : ShippedSolution(cards, false)};
}

/// The step of a line that wins, found on a copy of the folder. A journey level ends at its target.
int WinningStep(const std::filesystem::path& folder, const std::string& solution, DealKind deal) {
    const int last = SolutionLength(solution) - 1;
    if (deal != DealKind::journey) return last;
    const auto copy = folder.string() + "-trial";
    std::filesystem::copy(folder, copy);
    DriverProcess driver(Flags(copy));
    driver.Send(fmt::format("wait {}", kResumeSeconds));
    int step = 0;
    for (; step < last; ++step) {
        PlaySolution(driver, solution, step, step + 1);
        if (ShowsText(driver.Send("scene"), kVictoryWord)) break;
    }
    driver.Kill();
    std::filesystem::remove_all(copy);
    return step;
}

/// A data folder whose table needs one more step of its line to win; gives the line and that step.
std::pair<std::string, int> PrepareTheLastMove(const std::filesystem::path& folder, DealKind deal,
                                               const char* device = kPlainDevice) {
    {
        DriverProcess driver(Flags(folder, device));
        StartFirstDeal(driver);
        if (deal == DealKind::daily) PlayTodaysDaily(driver);
        EXPECT_EQ(driver.Finish(), 0);
    }
    if (deal == DealKind::journey) PlayTheFirstJourneyLevel(folder);
    const auto [level, solution] = StoredDeal(folder, deal);
    EXPECT_EQ(level.at("IsDaily"), deal == DealKind::daily);
    EXPECT_FALSE(solution.empty()) << "no line ships for " << level.dump();
    if (solution.empty()) return {};
    const int winning = WinningStep(folder, solution, deal);
    DriverProcess driver(Flags(folder, device));
    driver.Send(fmt::format("wait {}", kResumeSeconds));
    PlaySolution(driver, solution, 0, winning);
    EXPECT_EQ(driver.Finish(), 0);
    return {solution, winning};
}

/// Resumes the table of a prepared folder and makes the winning move.
void Win(DriverProcess& driver, LastMove move, const std::string& solution, int step, double secondsBefore = 0) {
    driver.Send(fmt::format("wait {}", kResumeSeconds + secondsBefore));
    if (move == LastMove::autoComplete) return TapButton(driver, "auto");
    if (move == LastMove::wand) {
        UseTheWand(driver);
        // The ad pays once it has closed, and the wand moves its card then.
        driver.Send(fmt::format("wait {}", kFrames));
        return;
    }
    TouchStep(driver, solution, step);
}

/// Launches the game on a killed one's folder and lets it do what it does at the start; a win that the kill cut off
/// before it was counted plays its show again.
void Relaunch(const std::filesystem::path& folder, const char* device = kPlainDevice) {
    DriverProcess driver(Flags(folder, device));
    driver.Send(fmt::format("wait {}", kPastTheShow));
    EXPECT_EQ(driver.Send("scene").at("faults"), nlohmann::json::array());
    EXPECT_EQ(driver.Finish(), 0);
}

class WinKilled : public testing::TestWithParam<WinCase> {
protected:
    void SetUp() override { std::filesystem::remove_all(base_); }
    void TearDown() override { std::filesystem::remove_all(base_); }

    std::filesystem::path base_ =
        std::filesystem::temp_directory_path() / fmt::format("klondike-win-{}-{}", getpid(), GetParam().Name);
};

/// A game killed at any moment of its victory show comes back with all that the win earns, as one that showed its
/// result: only the show is lost.
TEST_P(WinKilled, AtAnyMomentOfTheShowKeepsAllThatTheWinEarns) {
    const WinCase& win = GetParam();
    const auto prepared = base_ / "prepared";
    const auto [solution, step] = PrepareTheLastMove(prepared, win.Deal, win.Device);
    ASSERT_FALSE(HasFailure());
    const auto before = WinIn(prepared);

    const auto shown = base_ / "shown";
    std::filesystem::copy(prepared, shown);
    {
        DriverProcess driver(Flags(shown, win.Device));
        Win(driver, win.Move, solution, step, win.SecondsBeforeMove);
        driver.Send(fmt::format("wait {}", kPastTheShow));
        ASSERT_TRUE(ShowsPanel(driver.Send("scene"), win.ResultPanel));
        EXPECT_EQ(driver.Finish(), 0);
    }
    Relaunch(shown, win.Device);
    const auto expected = WinIn(shown);
    ASSERT_NE(expected, before) << "the win earns nothing";

    for (const double seconds : {kNoWait, kFrames, 1.0, 4.0}) {
        SCOPED_TRACE(fmt::format("killed {} s after the winning move", seconds));
        const auto killed = base_ / fmt::format("killed-{}", seconds);
        std::filesystem::copy(prepared, killed);
        {
            DriverProcess driver(Flags(killed, win.Device));
            Win(driver, win.Move, solution, step, win.SecondsBeforeMove);
            if (seconds > 0) driver.Send(fmt::format("wait {}", seconds));
            driver.Kill();
        }
        Relaunch(killed, win.Device);
        EXPECT_EQ(WinIn(killed), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , WinKilled,
    testing::Values(WinCase{"ByAMove", DealKind::normal, LastMove::touch, kResultPanel},
                    WinCase{"ByAutoComplete", DealKind::normal, LastMove::autoComplete, kResultPanel},
                    // The clock ticks between the last card's going up and the win.
                    WinCase{"ByAutoCompleteAcrossATick", DealKind::normal, LastMove::autoComplete, kResultPanel,
                            kPlainDevice, 0.3},
                    WinCase{"ByTheWand", DealKind::normal, LastMove::wand, kResultPanel, kWandPlayerDevice},
                    WinCase{"Daily", DealKind::daily, LastMove::touch, kResultPanel},
                    WinCase{"Journey", DealKind::journey, LastMove::touch, kJourneyResult}),
    [](const auto& info) { return std::string(info.param.Name); });

/// A data folder whose table needs one more step of its line to win, a win that opens the journey.
std::pair<std::string, int> PrepareTheWinThatOpensTheJourney(const std::filesystem::path& folder) {
    auto prepared = PrepareTheLastMove(folder, DealKind::normal);
    engine::StoreFile file(folder / "store.db");
    file.Read();  // which opens it
    file.Write({"UnlockPushMapNeedLevel"}, {{"UnlockPushMapNeedLevel", 1}});
    return prepared;
}

/// How a win's show ends: it plays out, or the game is killed or quit during it.
enum class ShowEnd { playsOut, kill, quit };

/// The win that opens the journey brings its unlock tip once: at the end of its show, or at the next launch when a
/// kill or a quit cut the show short.
TEST(JourneyUnlockingWin, ShowsTheUnlockTipOnceWhereverItsShowEnds) {
    const auto base = std::filesystem::temp_directory_path() / fmt::format("klondike-unlock-{}", getpid());
    std::filesystem::remove_all(base);
    const auto prepared = base / "prepared";
    const auto [solution, step] = PrepareTheWinThatOpensTheJourney(prepared);
    ASSERT_FALSE(HasFailure());
    for (const auto& [end, name] : {std::pair{ShowEnd::playsOut, "plays out"}, std::pair{ShowEnd::kill, "killed"},
                                    std::pair{ShowEnd::quit, "quit"}}) {
        SCOPED_TRACE(fmt::format("the show {}", name));
        const auto folder = base / name;
        std::filesystem::copy(prepared, folder);
        int tips = 0;
        {
            DriverProcess driver(Flags(folder));
            Win(driver, LastMove::touch, solution, step);
            driver.Send(fmt::format("wait {}", end == ShowEnd::playsOut ? kPastTheShow : 1.0));
            tips += ShowsPanel(driver.Send("scene"), kJourneyUnlockTip);
            if (end == ShowEnd::kill) {
                driver.Kill();
            } else {
                EXPECT_EQ(driver.Finish(), 0);
            }
        }
        DriverProcess driver(Flags(folder));
        driver.Send(fmt::format("wait {}", kResumeSeconds));
        const nlohmann::json scene = driver.Send("scene");
        tips += ShowsPanel(scene, kJourneyUnlockTip);
        EXPECT_EQ(scene.at("faults"), nlohmann::json::array());
        EXPECT_EQ(driver.Finish(), 0);
        EXPECT_EQ(tips, 1);
        EXPECT_EQ(engine::StoreFile(folder / "store.db").Read().at("needShowPushMapUnlockTip"),
                  engine::KeyValueStore::Value(0))
            << "the tip is not left to the next win";
    }
    std::filesystem::remove_all(base);
}

/// The reports of the win that opens the journey and a picture: the level's end as won, and the two unlocks.
struct WinReport {
    const char* Path;
    const char* Field;
    const char* Value;
};
constexpr WinReport kWinReports[] = {
    {"/level/report/end/", "result", "1"},
    {"/journey/report", "type", "1"},
    {"/strip/report", "type", "3"},
};

/// A kill in the first frames after the winning one comes before the win's reports have their answer; the relaunch
/// sends them. One that reached the server before the kill may reach it twice, but none is lost.
TEST(WinKilledInItsFirstFrames, LeavesItsReportsToTheRelaunch) {
    const auto base = std::filesystem::temp_directory_path() / fmt::format("klondike-win-reports-{}", getpid());
    std::filesystem::remove_all(base);
    const auto prepared = base / "prepared";
    const auto [solution, step] = PrepareTheWinThatOpensTheJourney(prepared);
    ASSERT_FALSE(HasFailure());
    for (const double seconds : {kNoWait, kFrames}) {
        SCOPED_TRACE(fmt::format("killed {} s after the winning move", seconds));
        const auto folder = base / fmt::format("killed-{}", seconds);
        std::filesystem::copy(prepared, folder);
        RecordingServer server;
        std::vector<std::string> flags = Flags(folder);
        flags.at(3) = server.BaseUrl();
        {
            DriverProcess driver(flags);
            Win(driver, LastMove::touch, solution, step);
            if (seconds > 0) driver.Send(fmt::format("wait {}", seconds));
            driver.Kill();
        }
        DriverProcess driver(flags);
        driver.Send(fmt::format("wait {}", kResumeSeconds));
        for (const WinReport& report : kWinReports) {
            const auto sent = server.AwaitRequests(report.Path, 1, [&driver] { driver.Send("wait 0.1"); });
            EXPECT_GE(
                std::ranges::count_if(
                    sent, [&report](const auto& request) { return FieldOf(request, report.Field) == report.Value; }),
                1)
                << report.Path;
        }
        EXPECT_EQ(driver.Finish(), 0);
        EXPECT_FALSE(engine::StoreFile(folder / "store.db").Read().contains("UnsentReports"))
            << "every report has had its answer";
    }
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace play
