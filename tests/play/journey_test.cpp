#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/file.h"
#include "engine/graphics/bitmap.h"
#include "engine/store/store_file.h"
#include "play/recording_server.h"
#include "play/table_hand.h"
#include "play/table_snapshot.h"

namespace play {
namespace {

constexpr auto kMap = "common/prefab/pushMap/prefab_push_map_panel.prefab";
constexpr auto kUnlockTip = "common/prefab/pushMap/prefab_push_map_tip_panel.prefab";
constexpr auto kNewPhoto = "common/prefab/pushMap/prefab_push_new_photo_panel.prefab";
constexpr auto kAlbum = "common/prefab/pushMap/prefab_push_map_album_panel.prefab";
constexpr auto kSuccess = "common/prefab/prefab_game_push_map_result.prefab";
constexpr auto kFailure = "common/prefab/prefab_game_push_map_fail.prefab";
constexpr auto kExtension = "common/prefab/prefab_push_map_fail_prop.prefab";
constexpr auto kQuestionTip = "common/prefab/prefab_common_question_tip.prefab";
constexpr auto kResult = "common/prefab/prefab_game_result.prefab";
constexpr auto kVictoryTip = "You win!";
constexpr auto kRateUs = "common/prefab/prefab_appreciate.prefab";
constexpr double kFrame = 1.0 / 60;
constexpr int kStockX = 663, kStockY = 197;
constexpr int kMiddleX = 360;
/// A strip down the map's left edge, between the title and the bottom bar, where the path never runs: only the
/// countryside shows there.
constexpr int kEdgeWidth = 16, kEdgeTop = 140, kEdgeBottom = 1080;
constexpr double kDrawSeconds = 0.3;
/// The settings row of the draw-three switch.
constexpr int kDrawThreeRowY = 392;
/// The album's second photo, on its first row.
constexpr int kSecondPhotoX = 347, kFirstRowY = 393;
constexpr auto kRecordKey = "PUSH_MAP_USER_DATA";
constexpr int kLevels = 414;
constexpr int kExtensions = 3;
/// A rewarded ad pays after its countdown.
constexpr double kRewardedAdSeconds = 4;
/// The top bar's word of victory, before the panel that follows it.
constexpr double kVictoryTipSeconds = 5;
constexpr int kMostInterruptions = 4;
/// Long enough for a deal's animation, a target's jumps and a panel's entrance.
constexpr double kSettleSeconds = 3;

using Values = engine::KeyValueStore::Values;

/// One player's phone: a data folder and a game server that outlive the launches of the game.
class Traveller {
public:
    Traveller()
        : folder_(std::filesystem::temp_directory_path() / fmt::format("klondike-journey-{}-{}", getpid(), made_++)) {
        std::filesystem::remove_all(folder_);
        Launch();
        StartFirstDeal(Driver());
    }
    Traveller(const Traveller&) = delete;
    ~Traveller() {
        driver_.reset();
        std::filesystem::remove_all(folder_);
    }

    DriverProcess& Driver() { return *driver_; }
    nlohmann::json Scene() { return driver_->Send("scene"); }
    void Wait(double seconds) { driver_->Send(fmt::format("wait {}", seconds)); }
    void Tap(const std::string& button) {
        TapButton(*driver_, button);
        Wait(kSettleSeconds);
    }

    /// Watches every ad on show to its end and puts off the prompts of an ordinary day: the rating, the note on
    /// automatic hints.
    void CloseAds() {
        for (int shown = 0; shown < kMostInterruptions; ++shown) {
            const auto scene = Scene();
            if (!scene.at("ad").is_null()) {
                Wait(kRewardedAdSeconds);
                Tap("close");
            } else if (ShowsPanel(scene, kRateUs)) {
                Tap("later");
            } else if (ShowsPanel(scene, kQuestionTip)) {
                Tap("close");
            } else {
                return;
            }
        }
    }

    /// Ends the run in order; what it stored is then readable.
    void Quit() {
        EXPECT_EQ(driver_->Finish(), 0);
        driver_.reset();
    }
    void Launch() {
        driver_.emplace(std::vector<std::string>{"--data-dir", folder_.string(), "--server", server_.BaseUrl(),
                                                 "--device-id", "0123456789abcdfe"});
        Wait(6);
    }
    void Relaunch() {
        Quit();
        Launch();
    }
    /// What the screen shows now.
    engine::Bitmap Shot() { return Screenshot(*driver_, folder_.string() + ".png"); }
    /// A finger pulling from one height of the screen to another, a frame a step.
    void Pull(int fromY, int toY) {
        constexpr int kSteps = 8;
        driver_->Send(fmt::format("down {} {}", kMiddleX, fromY));
        for (int step = 1; step <= kSteps; ++step) {
            driver_->Send(fmt::format("move {} {}", kMiddleX, fromY + (toY - fromY) * step / kSteps));
        }
    }
    /// Only between runs.
    Values Stored() const { return engine::StoreFile(folder_ / "store.db").Read(); }
    /// Sets values as a tester does between runs.
    void Store(const Values& values) {
        std::set<std::string> keys;
        for (const auto& [key, value] : values) keys.insert(key);
        engine::StoreFile file(folder_ / "store.db");
        file.Read();  // which opens it
        file.Write(keys, values);
    }
    /// A journey that is open, at `complete` levels won.
    void StartJourneyAt(int complete) {
        Quit();
        const nlohmann::json record{
            {"completeLevel", complete},    {"noLimitLevel", complete},  {"curMapId", "1"},
            {"unlockImgs", nullptr},        {"curMapStartTimePoint", 0}, {"curMapEndTimePoint", 0},
            {"mapToCompleteLevel", nullptr}};
        Store({{"UnlockPushMapNeedLevel", 0}, {kRecordKey, record.dump()}});
        Launch();
    }

    const RecordingServer& Server() const { return server_; }
    /// The last deal reported to the server.
    std::string Deal() const {
        const auto entries = server_.Requests("/level/report/entry/");
        return entries.empty() ? "" : FieldOf(entries.back(), "levelid");
    }
    /// The journey reports sent so far, in order, as "type:extra".
    std::vector<std::string> JourneyReports() const {
        std::vector<std::string> reports;
        for (const auto& report : server_.Requests("/journey/report")) {
            reports.push_back(FieldOf(report, "type") + ":" + FieldOf(report, "extra"));
        }
        return reports;
    }

    /// From the table: the map, then its Play.
    void PlayNextLevel() {
        const std::size_t dealsBefore = server_.Requests("/level/report/entry/").size();
        Tap("btn_pushMap");
        ASSERT_TRUE(ShowsPanel(Scene(), kMap));
        Tap("play");
        CloseAds();
        const auto deals = server_.AwaitRequests("/level/report/entry/", dealsBefore + 1, [this] { Wait(kFrame); });
        ASSERT_GT(deals.size(), dealsBefore) << "the new deal was not reported";
    }
    /// Plays the journey level on the table to its target through touches. A line that wins the whole game goes on
    /// past the target, which ends the level before the line does.
    void ReachTarget() {
        const std::string solution = ShippedSolutionIn("journey.txt", Deal());
        ASSERT_FALSE(solution.empty()) << "no line ships for " << Deal();
        for (int step = 0; step < SolutionLength(solution) && !ShowsText(Scene(), kVictoryTip); ++step) {
            PlaySolution(*driver_, solution, step, step + 1);
        }
        Wait(kVictoryTipSeconds);
        CloseAds();
    }

private:
    static inline int made_ = 0;
    std::filesystem::path folder_;
    RecordingServer server_;
    std::optional<DriverProcess> driver_;
};

int CompleteLevelIn(const Values& stored) {
    const auto record = stored.find(kRecordKey);
    if (record == stored.end()) return -1;
    return nlohmann::json::parse(std::get<std::string>(record->second)).at("completeLevel");
}

/// The mode of the deal on the table, as its level report tells the server ("0" is draw three, "2" draw one).
bool CurrentDealIsDrawThree(const Traveller& player) {
    const auto entries = player.Server().Requests("/level/report/entry/");
    return !entries.empty() && FieldOf(entries.back(), "draw3") == "0";
}

bool HasButton(const nlohmann::json& scene, const std::string& name) {
    return std::ranges::any_of(scene.at("buttons"), [&](const auto& button) { return button.at("name") == name; });
}

/// The map's left edge strip, row by row.
std::vector<std::uint8_t> LeftEdge(const engine::Bitmap& shot) {
    std::vector<std::uint8_t> strip;
    if (shot.Width < kEdgeWidth || shot.Height < kEdgeBottom) return strip;
    for (int y = kEdgeTop; y < kEdgeBottom; ++y) strip.insert(strip.end(), shot.At(0, y), shot.At(kEdgeWidth, y));
    return strip;
}

template <class T>
T StoredAs(const Values& stored, const std::string& key, T fallback) {
    const auto value = stored.find(key);
    return value == stored.end() ? fallback : std::get<T>(value->second);
}

/// A pop-up over the result of a win, the unlock tip of the win that opened the journey or the request for a rating of
/// the fifth, hides what it covers from its first frame: a line of the result that lies under an empty band of the
/// pop-up as it grows, the players beaten under the tip and the time under the request, does not show through.
TEST(Journey, APopUpOverTheResultHidesItFromItsFirstFrame) {
    /// The line's ends, and the frames of the pop-up's growth in which its dialog spans the line.
    constexpr int kLineLeft = 190, kLineRight = 530;
    constexpr int kSpanningFrom = 4, kGrowthFrames = 21;
    constexpr int kMostFrames = 60 * 10;
    constexpr int kSameColour = 2;
    const struct {
        const char* Key;
        int Value;
        const char* PopUp;
        int LineY;
    } cases[] = {{"UnlockPushMapNeedLevel", 1, kUnlockTip, 757}, {"StaGameWon1", 4, kRateUs, 652}};
    for (const auto& [key, value, popUp, lineY] : cases) {
        SCOPED_TRACE(popUp);
        Traveller player;
        player.Quit();
        player.Store({{key, value}});
        player.Launch();
        const std::string solution = ShippedSolution(player.Deal(), false);
        ASSERT_FALSE(solution.empty());
        PlaySolution(player.Driver(), solution);
        for (int frame = 0; frame < kMostFrames && !ShowsPanel(player.Scene(), popUp); ++frame) player.Wait(kFrame);
        const auto scene = player.Scene();
        ASSERT_TRUE(ShowsPanel(scene, popUp));
        ASSERT_TRUE(ShowsPanel(scene, kResult));
        for (int frame = 0; frame < kGrowthFrames; ++frame) {
            if (frame >= kSpanningFrom) {
                EXPECT_LE(ColourSpread(player.Shot(), lineY, kLineLeft, kLineRight), kSameColour) << "frame " << frame;
            }
            player.Wait(kFrame);
        }
    }
}

/// Winning the sixth game opens the journey; its first level is played and won, and a relaunch keeps it all.
TEST(Journey, SixWinsOpenTheJourneyWhoseFirstLevelIsWonThroughTouches) {
    Traveller player;
    for (int win = 1; win <= 6; ++win) {
        const std::string solution = ShippedSolution(player.Deal(), false);
        ASSERT_FALSE(solution.empty()) << "win " << win;
        EXPECT_TRUE(ShowsText(player.Scene(), fmt::format("Wins to open the journey: {}", 7 - win)));
        PlaySolution(player.Driver(), solution);
        player.Wait(5);
        player.CloseAds();
        if (!ShowsPanel(player.Scene(), kUnlockTip)) {
            player.Tap("ok");
            player.CloseAds();
        }
        EXPECT_EQ(ShowsPanel(player.Scene(), kUnlockTip), win == 6) << "win " << win;
    }
    player.Wait(2);
    // Both leave in one frame, each on a connection of its own, so they may arrive in either order.
    EXPECT_THAT(player.JourneyReports(), testing::UnorderedElementsAre("7:1", "1:0")) << "photo 1 and the unlock";
    player.Tap("play");
    auto scene = player.Scene();
    ASSERT_TRUE(ShowsPanel(scene, kNewPhoto)) << "the first photo is presented";
    player.Tap("continue");
    scene = player.Scene();
    EXPECT_FALSE(ShowsPanel(scene, kNewPhoto));
    ASSERT_TRUE(ShowsPanel(scene, kMap));
    EXPECT_TRUE(ShowsText(scene, "Level 1"));
    player.Tap("play");
    EXPECT_TRUE(ShowsText(player.Scene(), "Move 5 cards to the foundations"));
    player.ReachTarget();
    scene = player.Scene();
    EXPECT_TRUE(ShowsPanel(scene, kSuccess));
    EXPECT_TRUE(ShowsText(scene, "Level 1 complete!"));
    EXPECT_EQ(scene.at("faults"), nlohmann::json::array());

    player.Quit();
    const Values stored = player.Stored();
    EXPECT_EQ(StoredAs<int>(stored, "UnlockPushMapNeedLevel", -1), 0);
    EXPECT_EQ(CompleteLevelIn(stored), 1);
    EXPECT_EQ(StoredAs<std::string>(stored, "UNLOCK_IMG_IDS", ""), R"(["1"])");
    player.Launch();
    scene = player.Scene();
    EXPECT_TRUE(ShowsText(scene, "Level 2")) << "the journey goes on where it was";
    EXPECT_TRUE(ShowsText(scene, "Move 4 cards to the foundations"));
}

struct TargetLevel {
    const char* target;
    int level;  ///< A level of that target, without a limit and without a photo.
};

/// Every kind of target is reached through touches, and the won level is kept across a relaunch.
TEST(Journey, EveryKindOfTargetIsWonThroughTouches) {
    const TargetLevel levels[] = {
        {"FinishGame", 93},       {"NumToFoundation", 5},
        {"CardToFoundation", 9},  {"ColorToFoundation", 13},
        {"NumToFlip", 16},        {"CardToFlip", 3},
        {"ColorToFlip", 19},      {"TwoCardsToFoundation", 21},
        {"CountToFoundation", 1}, {"CountColorToFoundation", 17},
        {"ClearTableColumn", 7},  {"SuitToFlip", 15},
    };
    Traveller player;
    for (const auto& [target, level] : levels) {
        SCOPED_TRACE(target);
        player.StartJourneyAt(level - 1);
        player.PlayNextLevel();
        player.ReachTarget();
        const auto scene = player.Scene();
        EXPECT_TRUE(ShowsPanel(scene, kSuccess));
        EXPECT_TRUE(ShowsText(scene, fmt::format("Level {} complete!", level)));
        EXPECT_EQ(scene.at("faults"), nlohmann::json::array());
        // Back to an ordinary game through the map.
        player.Tap("map");
        player.CloseAds();
        player.Tap("close");
        player.Quit();
        EXPECT_EQ(CompleteLevelIn(player.Stored()), level);
        player.Launch();
    }
}

/// Draws from the stock until the table takes no more; returns the draws it took. Each draw is a move.
int DrawsUntilTheLimit(Traveller& player, int most) {
    for (int draws = 0; draws <= most; ++draws) {
        const auto before = Cards(player.Scene());
        player.Driver().Send(fmt::format("tap {} {}", kStockX, kStockY));
        player.Wait(kDrawSeconds);
        if (Cards(player.Scene()) == before) return draws;
    }
    return -1;
}

/// A level of 45 moves fails at the 45th, is extended three times by 30 moves for an ad, then fails for good; its retry
/// starts afresh.
TEST(Journey, AStepLimitIsExtendedThreeTimesByAnAdAndThenFails) {
    constexpr int kStepLevel = 4, kMoves = 45, kMovesPerAd = 30;
    Traveller player;
    player.StartJourneyAt(kStepLevel - 1);
    player.PlayNextLevel();
    EXPECT_EQ(DrawsUntilTheLimit(player, kMoves), kMoves);
    for (int extension = 1; extension <= kExtensions; ++extension) {
        SCOPED_TRACE(extension);
        player.Wait(kSettleSeconds);
        ASSERT_TRUE(ShowsPanel(player.Scene(), kExtension));
        EXPECT_TRUE(ShowsText(player.Scene(), "Out of moves"));
        player.Tap("video");
        EXPECT_EQ(player.Scene().at("ad"), "rewarded");
        player.CloseAds();
        EXPECT_FALSE(ShowsPanel(player.Scene(), kExtension));
        EXPECT_EQ(DrawsUntilTheLimit(player, kMovesPerAd), kMovesPerAd);
    }
    player.Wait(kSettleSeconds);
    EXPECT_TRUE(ShowsPanel(player.Scene(), kFailure)) << "the fourth failure is final";
    EXPECT_TRUE(ShowsText(player.Scene(), "Level 4 not completed"));
    player.Tap("retry");
    player.CloseAds();
    EXPECT_EQ(DrawsUntilTheLimit(player, kMoves), kMoves) << "a retry has the whole allowance";
    player.Quit();
    EXPECT_EQ(CompleteLevelIn(player.Stored()), kStepLevel - 1);
}

/// Plays on for that long, drawing now and then: an idle player's clock stops.
void DrawFor(Traveller& player, double seconds) {
    constexpr double kBetweenDraws = 30;
    for (double left = seconds; left > 0; left -= kBetweenDraws) {
        player.Driver().Send(fmt::format("tap {} {}", kStockX, kStockY));
        player.Wait(std::min(left, kBetweenDraws));
    }
}

/// Four Aces in 195 seconds: the level still runs at 195 and fails after; each ad adds 45 seconds, and the fourth
/// failure is final.
TEST(Journey, ATimeLimitIsExtendedThreeTimesByAnAdAndThenFails) {
    constexpr int kTimeLevel = 35, kSeconds = 195, kSecondsPerAd = 45;
    constexpr double kMargin = 2;
    Traveller player;
    player.StartJourneyAt(kTimeLevel - 1);
    player.PlayNextLevel();
    double allowed = kSeconds;
    for (int extension = 0; extension <= kExtensions; ++extension) {
        SCOPED_TRACE(extension);
        DrawFor(player, allowed - kMargin);
        EXPECT_FALSE(ShowsText(player.Scene(), "Out of time!"));
        player.Wait(kMargin + kVictoryTipSeconds);
        const auto scene = player.Scene();
        if (extension == kExtensions) {
            EXPECT_TRUE(ShowsPanel(scene, kFailure));
            break;
        }
        ASSERT_TRUE(ShowsPanel(scene, kExtension));
        EXPECT_TRUE(ShowsText(scene, "Out of time!"));
        player.Tap("video");
        player.CloseAds();
        allowed = kSecondsPerAd - kVictoryTipSeconds;
    }
    EXPECT_EQ(player.Scene().at("faults"), nlohmann::json::array());
}

/// Level 6 awards its photo: the map presents it, and the album, for an ad, makes it the background and card back of
/// the journey's games. Leaving the journey brings draw three back.
TEST(Journey, TheSixthLevelsPhotoBecomesTheBackgroundAndCardBackThroughTheAlbum) {
    Traveller player;
    player.StartJourneyAt(5);
    player.Tap("settings");
    player.Driver().Send(fmt::format("tap 360 {}", kDrawThreeRowY));
    player.Wait(1);
    player.Tap("deal");  // a new deal, in draw three
    EXPECT_TRUE(CurrentDealIsDrawThree(player));
    player.PlayNextLevel();
    EXPECT_FALSE(CurrentDealIsDrawThree(player)) << "the journey deals draw one";
    player.ReachTarget();
    auto scene = player.Scene();
    ASSERT_TRUE(ShowsPanel(scene, kSuccess));
    EXPECT_FALSE(HasButton(scene, "next")) << "a photo level offers only the way on to the map";
    player.Tap("continue");
    player.CloseAds();
    scene = player.Scene();
    ASSERT_TRUE(ShowsPanel(scene, kNewPhoto));
    player.Tap("continue");
    scene = player.Scene();
    EXPECT_FALSE(ShowsPanel(scene, kNewPhoto));
    EXPECT_TRUE(ShowsText(scene, "Level 7"));
    player.Tap("btn_album");
    ASSERT_TRUE(ShowsPanel(player.Scene(), kAlbum));
    player.Driver().Send(fmt::format("tap {} {}", kSecondPhotoX, kFirstRowY));
    player.Wait(1);
    player.Tap("btn_video");
    EXPECT_EQ(player.Scene().at("ad"), "rewarded");
    player.CloseAds();
    EXPECT_FALSE(HasButton(player.Scene(), "btn_video")) << "the photo is the background now";
    player.Tap("close");  // the enlarged photo
    player.Tap("close");  // the album
    player.Tap("close");  // the map, which deals an ordinary game
    player.CloseAds();
    EXPECT_TRUE(HasButton(player.Scene(), "btn_pushMap"));
    EXPECT_EQ(player.Scene().at("faults"), nlohmann::json::array());
    EXPECT_TRUE(CurrentDealIsDrawThree(player)) << "draw three is back";
    player.Quit();
    const Values stored = player.Stored();
    EXPECT_EQ(CompleteLevelIn(stored), 6);
    EXPECT_EQ(StoredAs<std::string>(stored, "UNLOCK_IMG_IDS", ""), R"(["1","2"])");
    EXPECT_EQ(StoredAs<std::string>(stored, "PlayerTempPushMapBg", ""), "2");
    EXPECT_EQ(StoredAs<std::string>(stored, "waitShowPhoto", "none"), "") << "presented once";
}

/// A relaunch straight after the photo level's win keeps the win and the photo still to present; leaving the next
/// level through its exit reports the quit and comes back to an ordinary game.
TEST(Journey, APhotoWonJustBeforeARelaunchIsStillPresented) {
    Traveller player;
    player.StartJourneyAt(5);
    player.PlayNextLevel();
    player.ReachTarget();
    ASSERT_TRUE(ShowsPanel(player.Scene(), kSuccess));
    player.Relaunch();
    EXPECT_TRUE(ShowsText(player.Scene(), "Level 7")) << "the next level is dealt";
    player.Tap("exit");
    EXPECT_TRUE(ShowsPanel(player.Scene(), kQuestionTip));
    player.Tap("yes");
    player.CloseAds();
    player.Wait(2);
    const auto reports = player.JourneyReports();
    ASSERT_GE(reports.size(), 2u);
    // Sent in one frame on connections of their own, they may arrive in either order.
    const std::vector<std::string> lastTwo(reports.end() - 2, reports.end());
    EXPECT_THAT(lastTwo, testing::UnorderedElementsAre("5:4", "6:0")) << "the quit and the cut";
    player.Tap("btn_pushMap");
    auto scene = player.Scene();
    ASSERT_TRUE(ShowsPanel(scene, kNewPhoto)) << "the photo is presented after all";
    player.Tap("continue");
    EXPECT_TRUE(ShowsText(player.Scene(), "Level 7"));
    player.Quit();
    const Values stored = player.Stored();
    EXPECT_EQ(CompleteLevelIn(stored), 6);
    EXPECT_EQ(StoredAs<std::string>(stored, "waitShowPhoto", "none"), "");
}

/// Winning the last level leaves a map whose buttons all answer, with more levels to ask for and deals to go on with.
TEST(Journey, TheLastLevelLeavesTheMapUsable) {
    Traveller player;
    player.StartJourneyAt(kLevels - 1);
    player.PlayNextLevel();
    player.ReachTarget();
    ASSERT_TRUE(ShowsPanel(player.Scene(), kSuccess));
    player.Tap("continue");
    player.CloseAds();
    player.Tap("continue");  // the last photo
    auto scene = player.Scene();
    ASSERT_TRUE(ShowsPanel(scene, kMap));
    EXPECT_FALSE(ShowsPanel(scene, kNewPhoto));
    for (const char* button : {"play", "btn_album", "close", "btn_requestUpdate"}) {
        EXPECT_TRUE(HasButton(scene, button)) << button;
    }
    player.Tap("btn_requestUpdate");
    EXPECT_TRUE(ShowsText(player.Scene(), "Thank you! More levels are on their way."));
    player.Tap("yes");
    EXPECT_FALSE(ShowsPanel(player.Scene(), kQuestionTip));
    player.Tap("play");
    scene = player.Scene();
    EXPECT_FALSE(ShowsPanel(scene, kMap));
    EXPECT_TRUE(HasButton(scene, "exit")) << "a journey deal is on the table";
    EXPECT_EQ(scene.at("faults"), nlohmann::json::array());
    player.Quit();
    EXPECT_EQ(CompleteLevelIn(player.Stored()), kLevels);
}

/// Pulled past its top, the path stretches over a countryside that stands still, so no edge of it comes into view.
TEST(Journey, TheMapPulledPastItsTopShowsNoSeam) {
    Traveller player;
    player.StartJourneyAt(kLevels - 4);
    player.Tap("btn_pushMap");
    ASSERT_TRUE(ShowsPanel(player.Scene(), kMap));
    player.Pull(300, 1100);
    player.Driver().Send("up");
    player.Wait(kSettleSeconds);
    const auto atTop = LeftEdge(player.Shot());
    ASSERT_FALSE(atTop.empty());
    player.Pull(300, 1000);
    EXPECT_TRUE(LeftEdge(player.Shot()) == atTop) << "the countryside moved with the pull";
    player.Driver().Send("up");
    EXPECT_EQ(player.Scene().at("faults"), nlohmann::json::array());
}

}  // namespace
}  // namespace play
