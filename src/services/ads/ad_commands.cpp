/*
 * Decides when an ad may show and what is counted around it. InterstitialAdCommand passes the
 * queries before it asks AdSdk, and the closures given to AdSdk do the counting when an ad closes
 * or pays. Those counts feed back into the queries: closed interstitials raise InterstitialAdCount
 * until Interstitial2RewardQuery turns the next one into a rewarded ad, whose payout sets the
 * count back to 0.
 */
#include "services/ads/ad_commands.h"

#include "app/app_queries.h"
#include "app/config_model.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/time_utils.h"
#include "journey/push_map_activity_model.h"
#include "klondike/level_model.h"
#include "services/ads/ad_sdk.h"
#include "services/ads/bonus_time.h"
#include "services/platform.h"
#include "services/revenue_reports.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {
namespace {

// These two run long after their command has gone, so they hold on to the architecture only.

void CountClosedInterstitial(IArchitecture& game) {
    game.SendCommand(AFIInterstitialReportCommand());
    // This count leads to the swap for a rewarded ad; the command after it keeps the separate
    // count for the day.
    ++game.GetModel<UserModel>().InterstitialAdCount;
    game.SendCommand(AddCurDayInterstitialAdShowCountCommand());
}

void CountReward(IArchitecture& game, bool standsInForInterstitial, std::int64_t requestTime) {
    if (standsInForInterstitial) {
        game.GetModel<UserModel>().InterstitialAdCount = 0;
        // The rewarded ad took an interstitial's turn, so it starts the interstitial cool-down as
        // well. Otherwise a real interstitial could follow at once.
        AdSdk::Instance().SetCurTimeAsAdShowTime(ENUM_AD_TYPE::Interstitial);
    }
    // The interval runs from the request to the payout, so it includes the time the ad was on
    // screen.
    Platform::Instance().OnReportEvent(ReportEvent::RewardAdInterval, ReportKey::value,
                                       std::to_string(TimeUtils::GetCurTimeNum() - requestTime));
    game.SendCommand(AFRewardReportCommand());
}

void OpenAdLoadingPanel() {
    UIKit::OpenPanel(
        PrefabRes::AD_LOADING_PANEL,
        {.Level = UILevel::AlwayTop, .Action = PanelOpenAction::Normal, .OpenAudio = false, .CloseAudio = false});
}

void OpenNoAdsTip() {
    HintData tip;
    tip.TextID = "no_ads";
    UIKit::OpenPanel(PrefabRes::COMMON_TIP,
                     {.Level = UILevel::AlwayTop, .Action = PanelOpenAction::Normal, .Data = tip});
}

}  // namespace

void InterstitialAdCommand::HandleModelData() {
    if (!SendQuery<CheckPlayInterstitiaAds>()) return;
    auto& ads = AdSdk::Instance();
    // A BackInterstitial is never swapped, and a swap needs a rewarded ad that is already loaded.
    // Failing either, the interstitial is tried.
    if (adLocation != ENUM_AD_LOCATION::BackInterstitial && SendQuery<Interstitial2RewardQuery>() &&
        ads.IsAdLoaded(ENUM_AD_TYPE::Reward)) {
        // EndCall becomes the reward callback on this path, so it runs on payout and not straight
        // away.
        return SendCommand<ShowRewardAdCommand>(adLocation, EndCall, 1);
    }

    // EndCall is copied into the closure, which must not reach back to the command through this.
    const auto onClosed = [&game = GetArchitecture(), endCall = EndCall] {
        CountClosedInterstitial(game);
        if (endCall) endCall();
    };
    if (ads.ShowAd({ENUM_AD_TYPE::Interstitial, adLocation, onClosed})) OpenAdLoadingPanel();
    // Runs whether or not an ad was shown, so the game's flow does not wait for one. EndCall must
    // therefore bear being run twice.
    if (EndCall) EndCall();
}

void ShowRewardAdCommand::HandleModelData() {
    const auto onReward = [&game = GetArchitecture(), standsIn = Interstitial == 1,
                           requestTime = TimeUtils::GetCurTimeNum(), rewardCall = RewardCall] {
        CountReward(game, standsIn, requestTime);
        if (rewardCall) rewardCall();
    };
    if (AdSdk::Instance().ShowAd({ENUM_AD_TYPE::Reward, adLocation, {}, onReward})) {
        OpenAdLoadingPanel();
    } else {
        OpenNoAdsTip();
    }
}

void CheckLoadInterstitialAdCommand::HandleModelData() {
    auto& ads = AdSdk::Instance();
    // Once an interstitial exists, loading or not, the ad service keeps it filled.
    if (ads.IsSdkInit() && ads.IsAdIsNull(ENUM_AD_TYPE::Interstitial) && SendQuery<CheckPlayBannerAds>()) {
        ads.LoadAd(ENUM_AD_TYPE::Interstitial);
    }
}

void RefreshBannerShowCommand::HandleModelData() {
    // A false answer is passed on too, because RefreshBanner also has to hide a banner that is
    // already up.
    AdSdk::Instance().RefreshBanner(SendQuery<CheckPlayBannerAds>());
}

void AddCurDayInterstitialAdShowCountCommand::HandleModelData() {
    // Counted first, so that the bonus time checks below work with the new total.
    GetModel<HallModel>().CurDayShowInterstitialAdCountAdd();
    SendCommand<CheckEnterWaitActiveBonusTimeCommand>();
    SendCommand<CheckActivePlayGameEnterBonusTimeCommand>();
}

bool CheckPlayInterstitiaAds::OnDo() {
    // Whatever rules out a banner rules out an interstitial too.
    if (!SendQuery<CheckPlayBannerAds>()) return false;
    // With freeDealsAfterLaunch at 3, counts 0 to 2 are refused and 3 passes.
    if (std::cmp_less(GetModel<LevelModel>().PlayLevels_Dollar, GetModel<ConfigModel>().AdsConfig.freeDealsAfterLaunch))
        return false;
    // Bonus time holds interstitials back in plan B only; under another plan the cool-down alone
    // is left to decide.
    if (SendQuery<GetBonusTimeAbTestPlanQuery>() == DevicePlan::planB && SendQuery<CheckDurningBonusTimeQuery>())
        return false;
    return AdSdk::Instance().IsAdEndOfCooling(ENUM_AD_TYPE::Interstitial);
}

bool CheckPlayBannerAds::OnDo() {
    // Strictly greater: with freeDealsForNewUser at 5, a total of 5 still gives no ads and 6 does.
    return GetModel<HallModel>().ADSState && std::cmp_greater(GetModel<LevelModel>().TotalLevels_Dollar,
                                                              GetModel<ConfigModel>().AdsConfig.freeDealsForNewUser);
}

bool Interstitial2RewardQuery::OnDo() {
    const AdsConfig& config = GetModel<ConfigModel>().AdsConfig;
    // Zero turns the swap off. Without this test a count of 0 would already satisfy the last
    // comparison.
    if (config.Interstitial2RewardCount == 0) return false;
    const auto& hall = GetModel<HallModel>();
    const int wins = hall.GamesWon1 + hall.GamesWon3 + GetModel<PushMapActivityModel>().GetRealPushMapWinLevelCount();
    // Wins must exceed their limit, while closed interstitials need only reach theirs: with limits
    // of 10 and 3, it takes 11 wins and 3 closed interstitials.
    return std::cmp_greater(wins, config.protectI2RWonCount) &&
           std::cmp_greater_equal(GetModel<UserModel>().InterstitialAdCount, config.Interstitial2RewardCount);
}

bool CheckPlayAwardAds::OnDo() {
    // Free deals play no part here, unlike in CheckPlayBannerAds.
    return GetModel<HallModel>().ADSState;
}

bool CheckShowAppOpenAd::OnDo() {
    // Exactly 1 switches this on; any other number leaves it off.
    return GetModel<ConfigModel>().AdsConfig.showAppOpenAd == 1;
}

bool CheckNativeMixBannerQuery::OnDo() {
    return GetModel<ConfigModel>().AdsConfig.nativeBannerAd == 1;
}

}  // namespace Tovrin::Common
