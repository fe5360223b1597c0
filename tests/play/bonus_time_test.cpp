#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "play/recording_server.h"
#include "play/table_hand.h"

namespace play {
namespace {

constexpr auto kBonusTip = "common/prefab/prefab_bonus_time_tip.prefab";
constexpr auto kComingTip = "common/prefab/prefab_bonus_time_coming_tip.prefab";
constexpr auto kRateUs = "common/prefab/prefab_appreciate.prefab";
constexpr auto kQuestionTip = "common/prefab/prefab_common_question_tip.prefab";
constexpr auto kResult = "common/prefab/prefab_game_result.prefab";
constexpr double kAdSeconds = 4;
constexpr int kMaxPanelsAfterAWin = 4;

/// The shipped strategy, with ads from the first deal on, no cool-down and the bonus-time plan B, so that a day's
/// interstitials are counted in a handful of games.
nlohmann::json BonusConfig(int remindAt, int dayMax) {
    return {{"adstrategy",
             {{"cooldown", 0},
              {"freeDealsAfterLaunch", 0},
              {"bringToFrontThreshold", 10},
              {"freeDealsForNewUser", 0},
              {"Interstitial2RewardCount", 0},
              {"protectI2RWonCount", 30},
              {"showAppOpenAd", 0},
              {"nativeBannerAd", 0},
              {"nativeBannerAdCd", 10},
              {"serverBannerAdId", ""},
              {"inAdvanceRemindBounsTimeAdCount", remindAt},
              {"singleDayMaxInterstitialAdCount", dayMax},
              {"bonusTimeDuration", 18000},
              {"latestCanActivePlayGameEnterBonusTime", 20}}},
            {"update", 0},
            {"funs",
             {{"showBeautyBg", 1},
              {"bonusTest", 2},
              {"funTimeTest", 0},
              {"showGDPR", 0},
              {"defaultBgTest1", 0},
              {"defaultBgTest2", 0},
              {"journeyLevelTest140", 0},
              {"propTest140", 1}}}};
}

/// A plan-B player's day, from the first deal on.
class BonusTimeDay {
public:
    explicit BonusTimeDay(int remindAt, int dayMax)
        : server_(BonusConfig(remindAt, dayMax)),
          driver_({"--server", server_.BaseUrl(), "--now", "2024-03-05T10:00:00", "--device-id", "0123456789abcdef"}) {
        StartFirstDeal(driver_);
    }

    /// Wins the deal on the table and watches the interstitials that follow to their end, and `settle` seconds more;
    /// returns how many showed.
    int Win(double settle = 1) {
        const auto entries = server_.Requests("/level/report/entry/");
        if (entries.empty()) {
            ADD_FAILURE() << "no deal was reported";
            return 0;
        }
        const std::string solution = ShippedSolution(FieldOf(entries.back(), "levelid"), false);
        EXPECT_FALSE(solution.empty());
        PlaySolution(driver_, solution);
        driver_.Send("wait 4");
        return CloseAds(settle);
    }

    /// Leaves the result panel for the next deal; returns how many interstitials showed.
    int NewDeal() {
        TapButton(driver_, "ok");
        driver_.Send("wait 3");
        const int shown = CloseAds();
        // A later deal may bring the note on automatic hints.
        if (ShowsPanel(driver_.Send("scene"), kQuestionTip)) Tap("close");
        return shown;
    }

    nlohmann::json Scene() { return driver_.Send("scene"); }
    DriverProcess& Driver() { return driver_; }
    /// Taps a button of a tip; returns how many interstitials showed after it.
    int Tap(const std::string& button) {
        TapButton(driver_, button);
        driver_.Send("wait 3");
        return CloseAds();
    }
    const RecordingServer& Server() const { return server_; }

private:
    int CloseAds(double settle = 1) {
        int shown = 0;
        for (int i = 0; i < kMaxPanelsAfterAWin && !driver_.Send("scene").at("ad").is_null(); ++i, ++shown) {
            EXPECT_EQ(driver_.Send("scene").at("ad"), "interstitial");
            driver_.Send(fmt::format("wait {}", kAdSeconds));
            TapButton(driver_, "close");
            if (settle > 0) driver_.Send(fmt::format("wait {}", settle));
        }
        return shown;
    }

    RecordingServer server_;
    DriverProcess driver_;
};

/// The entry types of the bonus times that were reported.
std::vector<std::string> BonusTimesEntered(const RecordingServer& server) {
    std::vector<std::string> entries;
    for (const auto& report : server.Requests("/event/report/")) {
        if (FieldOf(report, "eventtype") == "UserEnterBonusTime") entries.push_back(FieldOf(report, "eventvalue"));
    }
    return entries;
}

TEST(BonusTime, TheDaysLastInterstitialGivesBonusTimeAtTheNextWin) {
    BonusTimeDay day(0, 2);
    EXPECT_EQ(day.Win(), 1);
    EXPECT_EQ(day.NewDeal(), 1);  // the day's second and last
    EXPECT_FALSE(ShowsPanel(day.Scene(), kBonusTip));
    EXPECT_EQ(day.Win(), 1) << "bonus time starts after this win's interstitial";
    const auto scene = day.Scene();
    EXPECT_TRUE(ShowsPanel(scene, kBonusTip));
    EXPECT_TRUE(ShowsText(scene, "Bonus time"));
    EXPECT_EQ(BonusTimesEntered(day.Server()), std::vector<std::string>{"2"}) << "through the day's maximum";
    EXPECT_EQ(day.Tap("btn_ok"), 0);
    EXPECT_EQ(day.NewDeal(), 0);
    EXPECT_EQ(day.Win(), 0);
    EXPECT_EQ(day.Scene().at("faults"), nlohmann::json::array());
}

TEST(BonusTime, ThePlayGameModeGivesBonusTimeAfterItsWins) {
    constexpr int kWinsNeeded = 3;  // the day's maximum less the interstitial that offers the mode
    BonusTimeDay day(1, 1 + kWinsNeeded);
    EXPECT_EQ(day.Win(), 1);  // the interstitial that offers the mode
    EXPECT_EQ(day.NewDeal(), 1);
    EXPECT_EQ(day.Win(), 1);
    EXPECT_TRUE(ShowsPanel(day.Scene(), kComingTip)) << "the mode starts at the win after the offer";
    EXPECT_EQ(day.Tap("btn_play"), 1) << "play now is a new deal";
    EXPECT_FALSE(ShowsPanel(day.Scene(), kComingTip));
    for (int win = 1; win <= kWinsNeeded; ++win) {
        if (win > 1) day.NewDeal();
        day.Win();
        EXPECT_FALSE(ShowsPanel(day.Scene(), kBonusTip)) << "win " << win << " in the mode";
    }
    // The fifth win of the run asks for a rating, which pushes the tip on to the start of the next deal.
    EXPECT_TRUE(ShowsPanel(day.Scene(), kRateUs));
    day.Tap("later");
    day.NewDeal();
    EXPECT_TRUE(ShowsPanel(day.Scene(), kBonusTip));
    EXPECT_EQ(BonusTimesEntered(day.Server()), std::vector<std::string>{"1"}) << "through the play-game mode";
    EXPECT_EQ(day.Tap("btn_ok"), 0);
    EXPECT_EQ(day.Win(), 0);
    EXPECT_EQ(day.Scene().at("faults"), nlohmann::json::array());
}

/// The bonus-time tips that follow a win's interstitial, the one that starts bonus time and the one that offers the
/// mode which leads to it, hide the result under them from their first frame: a line of the result under an empty band
/// of the tip as it grows does not show through.
TEST(BonusTime, ATipHidesTheResultUnderItFromItsFirstFrame) {
    /// The line's ends, and the frames of the tip's growth in which its dialog spans the line.
    constexpr int kLineLeft = 190, kLineRight = 530;
    constexpr int kSpanningFrom = 4, kGrowthFrames = 21;
    constexpr int kSameColour = 2;
    constexpr double kFrame = 1.0 / 60;
    const auto shot = std::filesystem::temp_directory_path() / fmt::format("klondike-bonus-{}.png", getpid());
    const struct {
        int RemindAt;
        int DayMax;
        const char* Tip;
        int LineY;
    } cases[] = {{0, 2, kBonusTip, 684}, {1, 4, kComingTip, 684}};
    for (const auto& [remindAt, dayMax, tip, lineY] : cases) {
        SCOPED_TRACE(tip);
        BonusTimeDay day(remindAt, dayMax);
        day.Win();
        day.NewDeal();
        day.Win(0);
        const auto scene = day.Scene();
        ASSERT_TRUE(ShowsPanel(scene, tip)) << "it opens as the interstitial closes";
        ASSERT_TRUE(ShowsPanel(scene, kResult));
        for (int frame = 0; frame < kGrowthFrames; ++frame) {
            if (frame >= kSpanningFrom) {
                EXPECT_LE(ColourSpread(Screenshot(day.Driver(), shot), lineY, kLineLeft, kLineRight), kSameColour)
                    << "frame " << frame;
            }
            day.Driver().Send(fmt::format("wait {}", kFrame));
        }
    }
}

}  // namespace
}  // namespace play
