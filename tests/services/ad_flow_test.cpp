/*
 * Exercises interstitial, rewarded and banner ads through the game's commands, on networks whose
 * fill, revenue and closing the tests control. A typical test starts the ads, sends a show
 * command, closes the ad through Networks and checks callbacks, models and reports. Pass moves
 * time on, and loads, shows and rewards are checked after such a step. Taking the reports also
 * clears them, so a test takes the earlier ones first when it counts those of a single ad.
 */
#include <gmock/gmock.h>

#include "app/app_queries.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "engine/text/text.h"
#include "framework/ui/ui_kit.h"
#include "klondike/game_model.h"
#include "ui/result/game_result.h"

#include "sdk/ad_script.h"
#include "services/ads/ad_commands.h"
#include "services/ads_fixture.h"

namespace Tovrin::Klondike::Testing {
namespace {

using ::testing::ElementsAre;
using enum ENUM_AD_TYPE;

// Report types in the order that a shown ad sends them. The first test checks the same ones as the
// strings "2", "3" and "5".
constexpr int kShouldPlay = 2, kSuccess = 3, kEarn = 5;

bool IsOpen(const char* panel) {
    return UIKit::GetPanel(panel) != nullptr;
}

/// What the full-screen ad's button says.
std::string CloseLabel() {
    // Without an ad or a label the result is an empty string, so a comparison fails with a message
    // instead of following a null pointer.
    const Node* close = CurrentScene().Root().Find("ad/close");
    const auto* label = close ? close->GetInChildren<engine::Text>() : nullptr;
    return label ? label->Value : std::string();
}

/// The full-screen ad's button holds its label within its own width.
bool CloseLabelFitsItsButton() {
    const Node* close = CurrentScene().Root().Find("ad/close");
    auto* label = close ? close->GetInChildren<engine::Text>() : nullptr;
    if (!label) return false;
    const Rect drawn = label->Bounds();
    // Label and button each have a local space of their own, so both pairs of edges are compared
    // in world coordinates.
    const float left = label->GetNode().LocalToWorld(drawn.Min).x, right = label->GetNode().LocalToWorld(drawn.Max).x;
    const Rect button = close->GetRect();
    return left >= close->LocalToWorld(button.Min).x && right <= close->LocalToWorld(button.Max).x;
}

TEST_F(AdsTest, AnInterstitialShowsReportsEndsTwiceAndThenCoolsDown) {
    AllowAds();
    StartAds();
    Networks().Revenue = 0.002;
    SendCommand<CheckLoadInterstitialAdCommand>();
    Pass(0.1f);
    ASSERT_TRUE(Ads().IsAdLoaded(Interstitial));
    TakeReports();

    int ends = 0;
    SendCommand<InterstitialAdCommand>(ENUM_AD_LOCATION::NewDealInterstitial, [&] { ++ends; });
    // The callback has run once by the time the command returns, before the ad shows, and runs
    // again after the close. Whatever is passed here must bear two calls.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(IsOpen(PrefabRes::AD_LOADING_PANEL));
    Pass(0.1f);
    EXPECT_EQ(Networks().Showing(), sdk::AdFormat::Interstitial);
    EXPECT_TRUE(Engine::Current().IsPaused());

    Networks().CloseShowing();
    Pass(0.1f);
    EXPECT_FALSE(Engine::Current().IsPaused());
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(GetModel<UserModel>().InterstitialAdCount, 1);
    EXPECT_EQ(GetModel<HallModel>().GetCurDayShowInterstitialAdCount(), 1);
    const auto reports = TakeReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].at("type"), "2");
    EXPECT_EQ(reports[1].at("type"), "3");
    EXPECT_EQ(reports[1].at("adlocation"), "201");
    EXPECT_EQ(reports[1].at("typecount"), "1");
    EXPECT_EQ(reports[1].at("locationcount"), "1");
    EXPECT_EQ(reports[2].at("type"), "5");
    EXPECT_THAT(reports[2].at("extra1"), ::testing::HasSubstr(R"("Revenue":"0.002")"));

    // The cool-down counts from the close: refused silently at 29 s, shown at 30 s.
    Pass(28.5f);
    SendCommand<InterstitialAdCommand>(ENUM_AD_LOCATION::RestartInterstitial, [&] { ++ends; });
    // A refusal in the cool-down neither runs the callback nor sends a report.
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(TakeReports().empty());
    // Only 28.6 s had gone at the refusal: 0.1 s after the close and then 28.5 s. This step brings
    // the total to 30.1 s, just past the limit.
    Pass(1.5f);
    SendCommand<InterstitialAdCommand>(ENUM_AD_LOCATION::RestartInterstitial);
    Pass(0.1f);
    Networks().CloseShowing();
    EXPECT_THAT(TakeSteps(), ElementsAre(kShouldPlay, kSuccess, kEarn));
}

TEST_F(AdsTest, AdsOffKeepInterstitialsAndBannerAwayButNotRewardedAds) {
    AllowAds();
    StartAds();
    GetModel<HallModel>().ADSState = false;
    int ends = 0;
    SendCommand<InterstitialAdCommand>(ENUM_AD_LOCATION::WinInterstitial, [&] { ++ends; });
    SendCommand<RefreshBannerShowCommand>();
    Pass(0.2f);
    // With ads off the callback does not run even once, so code that goes on only from it would
    // stop here.
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(Networks().IsBannerShowing());

    bool rewarded = false;
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::HallMagicWandRewardAd, [&] { rewarded = true; });
    Pass(0.1f);
    EXPECT_EQ(Networks().Showing(), sdk::AdFormat::Rewarded);
    // The whole countdown has to pass before the close, or the ad pays nothing.
    Pass(sdk::Ad::kRewardSeconds);
    Networks().CloseShowing();
    Pass(0.1f);
    EXPECT_TRUE(rewarded);
}

TEST_F(AdsTest, TheBeeRewardArrivesAfterItsPanelHasGoneAndASkippedAdGrantsNothing) {
    StartAds();
    Networks().Revenue = 0.01;
    int wands = 0;
    RegisterEvent<UseMagicWandEvent>([&](UseMagicWandEvent&) { ++wands; });

    UIKit::OpenPanel(PrefabRes::PUSH_MAP_FLYBEE_MAGIC_PANEL);
    Pass(0.5f);
    auto* watch = UIKit::GetPanel(PrefabRes::PUSH_MAP_FLYBEE_MAGIC_PANEL)->GetNode().Find("btn_watch");
    ASSERT_TRUE(watch && watch->IsActiveSelf());
    Tap(ScreenPosition(*watch));
    // The tap closes the panel before the ad shows, so the reward's callback cannot count on a
    // living panel.
    EXPECT_FALSE(IsOpen(PrefabRes::PUSH_MAP_FLYBEE_MAGIC_PANEL));
    Pass(0.1f);
    ASSERT_EQ(Networks().Showing(), sdk::AdFormat::Rewarded);
    EXPECT_EQ(CloseLabel(), "Close without reward");
    EXPECT_TRUE(CloseLabelFitsItsButton());
    Pass(sdk::Ad::kRewardSeconds);
    EXPECT_EQ(CloseLabel(), "Close");
    Networks().CloseShowing();
    Pass(0.2f);
    EXPECT_EQ(wands, 1);
    EXPECT_TRUE(Game().AlreadyGetFlyBeeReward);
    const auto reports = TakeReports();
    std::vector<std::string> seen;
    // Type and placement are joined into one word, so a single match checks the order of the
    // reports and that all carry the same placement.
    for (const auto& report : reports) seen.push_back(report.at("type") + "@" + report.at("adlocation"));
    // The panel's button reports its placement when it shows; outside a journey level that is the picture one.
    EXPECT_THAT(seen, ElementsAre("1@218", "2@218", "3@218", "5@218"));

    // Closed before the countdown ends: the player gets nothing.
    Pass(0.5f);
    // The next rewarded ad has loaded by now. Without this check, an ad that never showed would
    // also leave the count at 1, and the test would pass for the wrong reason.
    ASSERT_TRUE(Ads().IsAdLoaded(Reward));
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::HallMagicWandRewardAd, [&] { ++wands; });
    Pass(0.5f);
    Networks().CloseShowing();
    // Waiting out a full countdown after the close shows that the reward is withheld, not merely
    // late.
    Pass(sdk::Ad::kRewardSeconds);
    EXPECT_EQ(wands, 1);
}

TEST_F(AdsTest, ALosePanelsWandIsGrantedAfterThePanelHasGone) {
    StartAds();
    Pass(0.5f);
    int wands = 0;
    RegisterEvent<UseMagicWandEvent>([&](UseMagicWandEvent&) { ++wands; });
    GetModel<HallModel>().FreeMagic = true;  // the free one is used up
    UIKit::OpenPanel(PrefabRes::GAME_LOSE_PANEL);
    Pass(0.5f);
    auto* lose = UIKit::GetPanel<GameLosePanel>(PrefabRes::GAME_LOSE_PANEL);
    ASSERT_NE(lose, nullptr);
    lose->OnClickBtn(1);  // the wand
    Pass(0.1f);
    ASSERT_EQ(Networks().Showing(), sdk::AdFormat::Rewarded);
    // The panel goes while the ad is still showing, so the grant below has to arrive without it.
    UIKit::CloseAllPanel();
    Pass(sdk::Ad::kRewardSeconds);
    Networks().CloseShowing();
    Pass(0.2f);
    EXPECT_EQ(wands, 1);
}

TEST_F(AdsTest, WithoutFillTheRewardedPathSaysSoAndLoadsAreRetriedEveryFiveSeconds) {
    // Fill goes off before Init, so that the very first load already fails.
    Networks().Fill = false;
    Ads().Init();
    Pass(0.2f);
    ASSERT_TRUE(Ads().IsAdLoadFailed(Reward));
    bool rewarded = false;
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::HallPerspectiveRewardAd, [&] { rewarded = true; });
    const auto reports = TakeReports();
    ASSERT_EQ(reports.size(), 2u);
    // Type 4 stands where a shown ad would report 3, and extra1 carries the reason.
    EXPECT_EQ(reports[1].at("type"), "4");
    EXPECT_EQ(reports[1].at("extra1"), "NO_AD");
    EXPECT_EQ(reports[1].at("extra2"), "3");
    EXPECT_FALSE(reports[1].at("extra3").empty());

    const auto loads = Networks().Loads.size();
    // 5.1 s spans one retry but not two, hence exactly one more load.
    Pass(5.1f);
    EXPECT_EQ(Networks().Loads.size(), loads + 1);
    EXPECT_EQ(sdk::RunAdScript("fill 1"), "");
    Pass(5.1f);
    EXPECT_TRUE(Ads().IsAdLoaded(Reward));
    // The ad that loads late does not pay for the request that failed earlier.
    EXPECT_FALSE(rewarded);
}

TEST_F(AdsTest, TheScriptTakesWhatTheDriverSaysAndRefusesTheRest) {
    EXPECT_EQ(sdk::RunAdScript("fill 0"), "");
    EXPECT_FALSE(Networks().Fill);
    EXPECT_EQ(sdk::RunAdScript("revenue 0.015"), "");
    EXPECT_DOUBLE_EQ(Networks().Revenue, 0.015);
    // The cases cover a missing argument, a value out of range, a negative one, one that is no
    // number, trailing text, an unknown word and an argument too many.
    for (const char* bad : {"fill", "fill 2", "revenue -1", "revenue nan", "revenue 1x", "boost 1", "fill 1 1"}) {
        EXPECT_NE(sdk::RunAdScript(bad), "") << bad;
    }
    // A refused line must change nothing at all: "fill 1 1" would turn fill on here if its first
    // argument were applied before the rest was checked.
    EXPECT_FALSE(Networks().Fill);
    EXPECT_DOUBLE_EQ(Networks().Revenue, 0.015);
}

TEST_F(AdsTest, AreaCodeRUMovesToTheSecondNetworkAndTheFirstOneLeavesNothingBehind) {
    AllowAds();
    StartAds();
    SendCommand<RefreshBannerShowCommand>();
    Pass(0.2f);
    ASSERT_TRUE(Networks().IsBannerShowing());
    SendCommand<CheckLoadInterstitialAdCommand>();  // and switch while it loads
    TakeReports();

    // The price is fixed when the ad loads, so it has to be set before the switch below starts the
    // second network's loads.
    Networks().Revenue = 0.02;
    GetModel<UserModel>().AreaCode = "RU";
    Ads().InitCurAdSdk();
    EXPECT_FALSE(Networks().IsBannerShowing());
    // A second call for the same area must not start the network again: Started lists each network
    // once.
    Ads().InitCurAdSdk();
    Pass(0.2f);
    EXPECT_THAT(Networks().Started, ElementsAre(sdk::AdNetwork::Mediating, sdk::AdNetwork::Bidding));
    // The interstitial that was loading on the first network at the switch must not report
    // afterwards.
    EXPECT_TRUE(TakeReports().empty());
    ASSERT_TRUE(Ads().IsAdLoaded(Reward));

    // The bid of the load is the price of the impression, written as the device writes numbers.
    Device().Locale = "ru_RU";
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::UnlockThemeBg);
    Pass(0.1f);
    Networks().CloseShowing();
    Pass(0.1f);
    const auto reports = TakeReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_THAT(reports[2].at("extra1"), ::testing::HasSubstr(R"("Network":"Bigo","Revenue":"0,02")"));
    // A revenue of 0.02 comes back as a bid of 20, a thousand times as much. Each also accepts an
    // empty list, so the list is checked for being non-empty too.
    EXPECT_THAT(Networks().BidsWon, ::testing::AllOf(::testing::Not(::testing::IsEmpty()), ::testing::Each(20.0)));
    EXPECT_TRUE(Faults().empty());
}

TEST_F(AdsTest, TheBannerFollowsTheBlockAndStaysAwayOnceAdsAreOff) {
    AllowAds();
    GetModel<UserModel>().AreaCode = "RU";
    StartAds();
    SendCommand<RefreshBannerShowCommand>();
    Pass(0.2f);
    ASSERT_TRUE(Networks().IsBannerShowing());
    // The first argument is a change and not a total: the 1 that blocks the banner is taken back
    // by the -1 below.
    Ads().ChangeBlockBannerAdCount(1, true);
    EXPECT_FALSE(Networks().IsBannerShowing());
    EXPECT_FALSE(Ads().ShowAd({Banner, ENUM_AD_LOCATION::DefaultShowBanner}));
    Ads().ChangeBlockBannerAdCount(-1, true);
    Pass(0.2f);
    EXPECT_TRUE(Networks().IsBannerShowing());

    // A banner that failed to load is retried, unless ads have been turned off meanwhile.
    Networks().Fill = false;
    Pass(21);
    // 21 s is long enough for the banner on show to be loaded anew, and without fill that load
    // fails.
    EXPECT_TRUE(Ads().IsAdLoadFailed(Banner));
    Networks().Fill = true;
    GetModel<HallModel>().ADSState = false;
    SendCommand<RefreshBannerShowCommand>();
    // 6 s outlasts the five-second retry and fill is back, so only the ads being off can keep the
    // banner away.
    Pass(6);
    EXPECT_FALSE(Networks().IsBannerShowing());
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
