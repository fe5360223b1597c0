/*
 * Runs the game's ads over one network adapter at a time, chosen by the player's area. ShowAd
 * stores the latest request for each ad type, and the adapter's callbacks look it up again for the
 * location to report and the closure to run. When a showing closes or fails, another ad of that
 * type is asked for. Banners are also governed by a count of blockers, and they stay hidden while
 * it is above 0. Until Init has created the adapter, showing and loading do nothing.
 */
#include "services/ads/ad_sdk.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/app_queries.h"
#include "app/deployment.h"
#include "app/events.h"
#include "app/stored_values.h"
#include "app/user_model.h"
#include "engine/core/device.h"
#include "engine/core/fault.h"
#include "framework/utils/text_utils.h"
#include "sdk/ads.h"
#include "sdk/attribution.h"
#include "services/ads/ad_adapters.h"
#include "services/ads/ad_sdk_manager.h"
#include "services/analytics_sdk.h"
#include "services/platform.h"
#include "services/revenue_reports.h"

namespace Sdk::Ad {
namespace {

using namespace AdSdkDef;
using enum ENUM_AD_TYPE;
using enum ENUM_AD_REPORT_TYPE;

// Ids saved under this key outlive a run, so a different key would leave them unread.
constexpr const char* kUidsKey = "adTypeToAdUidMap";

/// The detail of an `AD_PLAY_EARN` report.
struct AdsRevenueConfig {
    std::string Network, Revenue, RevenueCode, Precision, AdUnitId, AdType;

    JSON_FIELDS(Network, Revenue, RevenueCode, Precision, AdUnitId, AdType)
};

std::int64_t UtcSeconds() {
    // Taking the offset away gives UTC, so a change of time zone does not disturb the cool-downs:
    // 10:00 local at an offset of 7200 seconds is 8:00.
    return static_cast<std::int64_t>(Device().LocalTime()) - Device().UtcOffsetSeconds;
}

/// Takes a copy, because the callback may make a request that replaces it.
void RunIfSet(std::function<void()> callback) {  // NOLINT(performance-unnecessary-value-param)
    if (callback) Guarded("ad callback", callback);
}

}  // namespace

void AdSdk::Init() {
    // Further calls keep the adapter even if the area has changed; comparing the two is left to
    // InitCurAdSdk.
    if (!curAdSdk_) InitCurAdSdk();
}

void AdSdk::InitCurAdSdk() {
    const auto wanted =
        GetModel<UserModel>().AreaCode.Value() == "RU" ? AD_SDK_TYPE::BigoSdk : AD_SDK_TYPE::GoogleAdmob;
    // An adapter that still fits is kept together with its loaded ads. A change between RU and
    // another area builds a new one, and the old one is destroyed with its slots.
    if (curAdSdk_ && curAdSdk_->GetSDKType() == wanted) return;

    AdCallbackData& callbacks = *this;
    if (wanted == AD_SDK_TYPE::BigoSdk) {
        curAdSdk_ = std::make_unique<BigoAdsSdk>(callbacks);
    } else {
        curAdSdk_ = std::make_unique<GoogleMobileAdsSdk>(callbacks);
    }
    Log::Info("AdSdk uses the network {}", EnumName(wanted));
    // Has to come after curAdSdk_ is set, because GetAdUidsConfig asks the adapter for its type.
    curAdSdk_->Init(GetAdUidsConfig(), SendQuery<CheckShowGDPRQuery>());
}

void AdSdk::UpdateUserConsent() {
    if (curAdSdk_) curAdSdk_->SetNetworkHasUserConsent(SendQuery<CheckShowGDPRQuery>());
}

BaseAdSdk::AdUids AdSdk::GetAdUidsConfig() {
    if (curAdSdk_->GetSDKType() == AD_SDK_TYPE::BigoSdk) {
        return {{Reward, BigoAdsConfig::RewardID},
                {Interstitial, BigoAdsConfig::InsertID},
                {Banner, BigoAdsConfig::BannerID}};
    }
    // Kept in a member so that SetAdUid can add to the loaded map and save it whole, without
    // losing the ids of other types.
    storedUids_ = LoadJsonOrDefault<BaseAdSdk::AdUids>(GetUtility<StorageUtillity>(), kUidsKey);
    BaseAdSdk::AdUids uids{{Reward, GoogleAdsConfig::RewardID},
                           {Interstitial, GoogleAdsConfig::InsertID},
                           {Banner, GoogleAdsConfig::BannerID}};
    for (const auto& [type, uid] : storedUids_) {
        // Stored ids are laid over the built-in ones, and an empty one counts as absent, so the
        // built-in id stays.
        if (!uid.empty()) uids[type] = uid;
    }
    return uids;
}

void AdSdk::Update() {
    if (!curAdSdk_) return;
    curAdSdk_->OnUpdateLoopCheckReloadAd();
    curAdSdk_->OnUpdateLoopCheckBannerAd();
}

bool AdSdk::ShowAd(ShowAdData data) {
    // Type and location are copied out because data is moved into requests_ before their last use.
    const ENUM_AD_TYPE type = data.ad_TYPE;
    const ENUM_AD_LOCATION location = data.ad_LOCATION;
    // These refusals come before any report or stored request, so the type's earlier request stays
    // in force.
    if (!curAdSdk_ || !data.extraShowCondition || !IsAdEndOfCooling(type)) return false;
    if (type == Banner && blockBannerCount_ > 0) return false;

    auto& reports = AdSdkManager::Instance();
    // Reported ahead of the check for a loaded ad, so a request that fails for want of one still
    // counts as an ad that should have played.
    reports.OnReportAdEvent(AD_SHOULD_PLAY, type, location);
    // Stored before anything shows, since OnAdShow and the callbacks after it read the location
    // and the closures from here.
    requests_[type] = std::move(data);
    if (!curAdSdk_->IsAdLoaded(type)) {
        reports.OnReportAdEvent(AD_PLAY_FAILED, type, location, EnumName(ENUM_AD_PLAY_FAILED_CODE::NO_AD),
                                curAdSdk_->GetAdLoadErrorCode(type), curAdSdk_->GetAdLoadErrorMessage(type));
        return false;
    }
    if (type == Banner) {
        OnAdShow(Banner);
        // Looked at again because OnAdShow sends an event, and a listener may have blocked banners
        // in the meantime.
        if (blockBannerCount_ == 0) curAdSdk_->LoadAd(Banner);
    } else {
        curAdSdk_->ShowAd(type);
    }
    // True means that the request was passed on. A showing that fails afterwards is told through
    // OnAdShowFailed.
    return true;
}

void AdSdk::LoadAd(ENUM_AD_TYPE type) {
    // The built-in ids cover rewarded, interstitial and banner ads only, so requests for these two
    // types end here.
    if (curAdSdk_ && type != AppOpen && type != Native) curAdSdk_->LoadAd(type);
}

ENUM_AD_LOCATION AdSdk::GetCurAdLocation(ENUM_AD_TYPE type) const {
    // Reports about an ad take the location of the type's latest request; a default stands in
    // until there has been one.
    if (requests_.contains(type)) return requests_.at(type).ad_LOCATION;
    return type == Banner ? ENUM_AD_LOCATION::DefaultShowBanner : ENUM_AD_LOCATION::DefaultLoadAd;
}

bool AdSdk::IsAdEndOfCooling(ENUM_AD_TYPE type) const {
    // A type without a cool-down, or with no recorded showing, is ready at once.
    if (!cooldowns_.contains(type) || !lastShowTimes_.contains(type)) return true;
    // With a cool-down of 60 and a showing at 1000, 1059 is still too early and 1060 passes.
    return UtcSeconds() - lastShowTimes_.at(type) >= cooldowns_.at(type);
}

void AdSdk::SetCurTimeAsAdShowTime(ENUM_AD_TYPE type) {
    lastShowTimes_[type] = UtcSeconds();
}

void AdSdk::ChangeBlockBannerAdCount(int delta, bool canShowBanner) {
    // An unblock without a matching block ends here, before it can bring up a banner.
    if (delta < 0 && blockBannerCount_ == 0) return;
    // The clamp covers a delta larger than the count: 1 with a delta of -2 gives 0.
    blockBannerCount_ = std::max(0, blockBannerCount_ + delta);
    // Each block needs its own release: after two blocks, one release leaves the count at 1 and
    // the banner hidden.
    if (curAdSdk_) curAdSdk_->SetBannerViewActive(canShowBanner && blockBannerCount_ == 0);
}

void AdSdk::RefreshBanner(bool canShowBanner) {
    const bool show = canShowBanner && blockBannerCount_ == 0;
    // A banner that exists is only switched on or off, while a missing one goes through ShowAd,
    // which also records and reports the request.
    if (!IsAdIsNull(Banner)) {
        curAdSdk_->SetBannerViewActive(show);
    } else if (show) {
        ShowAd({Banner, ENUM_AD_LOCATION::DefaultShowBanner});
    }
}

void AdSdk::SetAdUid(ENUM_AD_TYPE type, const std::string& uid) {
    if (!curAdSdk_ || !curAdSdk_->CanSetUid()) return;
    curAdSdk_->SetAdUidByAdType(type, uid);
    // The running adapter uses the id from now on, and the saved copy lets GetAdUidsConfig find it
    // again in a later run.
    storedUids_[type] = uid;
    GetUtility<StorageUtillity>().SaveJson(kUidsKey, storedUids_);
    Log::Info("AdSdk 刷新了广告 id: {}  {}", EnumName(type), uid);
}

void AdSdk::OpenAdInspector(std::function<void(const std::string& error)> onError) const {
    sdk::Ads().OpenInspector(std::move(onError));
}

void AdSdk::OpenAdMediationTestSuite() const {
    sdk::Ads().OpenMediationTestSuite();
}

void AdSdk::OnSdkInitComplete() {
    SendEvent<AdSdkInitEvent>();
}

void AdSdk::OnAdLoadStart(ENUM_AD_TYPE type) {
    const auto& reports = AdSdkManager::Instance();
    // A load answers no particular request, so it is logged under the default location.
    const auto location = ENUM_AD_LOCATION::DefaultLoadAd;
    Log::Info("Loading an ad: {}, {}, successes {} and {}, last error {} {}", EnumName(type), EnumName(location),
              reports.GetAdTypePlaySuccessCount(type), reports.GetAdLocationPlaySuccessCount(location),
              curAdSdk_->GetAdLoadErrorCode(type), curAdSdk_->GetAdLoadErrorMessage(type));
}

void AdSdk::OnAdLoaded(ENUM_AD_TYPE type, const std::string& responseId) {
    SendEvent(AdLoadedEvent{type});
    // BigoAdsSdk passes an empty id, so its loads end here after the event.
    if (responseId.empty()) return;
    FireBaseSDK::Instance().FirebaseAdsLog(ToLower(EnumName(type)) + "_ad_response_id", responseId);
}

void AdSdk::OnAdLoadFailed(ENUM_AD_TYPE type) {
    Log::Info("Game Ad:广告加载失败{},{},{}", EnumName(type), curAdSdk_->GetAdLoadErrorCode(type),
              curAdSdk_->GetAdLoadErrorMessage(type));
}

void AdSdk::OnAdShow(ENUM_AD_TYPE type) {
    SendEvent(AdShowEvent{type});
    AdSdkManager::Instance().OnReportAdEvent(AD_PLAY_SUCCESS, type, GetCurAdLocation(type));
}

void AdSdk::OnAdOpened(ENUM_AD_TYPE type) {
    // The other types have their success reported by OnAdShow.
    if (type != Banner) return;
    // A banner may have been blocked while it was loading. It is then hidden on arrival, and no
    // success is reported.
    if (blockBannerCount_ > 0) return curAdSdk_->SetBannerViewActive(false);
    AdSdkManager::Instance().OnReportAdEvent(AD_PLAY_SUCCESS, type, GetCurAdLocation(type));
}

void AdSdk::OnAdShowFailed(ENUM_AD_TYPE type) {
    AdSdkManager::Instance().OnReportAdEvent(AD_PLAY_FAILED, type, GetCurAdLocation(type),
                                             EnumName(ENUM_AD_PLAY_FAILED_CODE::AD_SHOW_FAILED));
    SendEvent(AdShowFailedEvent{type});
    LoadAd(type);
}

void AdSdk::OnUserGetAdReward(ENUM_AD_TYPE type) {
    // The reward closure runs on payout and not on closing, so an ad closed without a payout gives
    // nothing.
    if (requests_.contains(type)) RunIfSet(requests_.at(type).rewardAdGetRewardCall);
}

void AdSdk::OnAdClosed(ENUM_AD_TYPE type) {
    if (type == Interstitial && requests_.contains(type)) RunIfSet(requests_.at(type).interstitialAdCloseCall);
    // The cool-down counts from the closing, so time spent watching the ad does not shorten it.
    SetCurTimeAsAdShowTime(type);
    SendEvent(AdClosedEvent{type});
    LoadAd(type);
}

void AdSdk::OnAdRevenue(const AdImpression& impression) {
    const auto& [type, network, revenue, currency, precision, unitId] = impression;
    const std::string typeName = EnumName(type);
    SendCommand<TryReportTaiChiTroasReportCommand>(revenue);
    const AdsRevenueConfig detail{
        network, Platform::Instance().LocalDecimal(fmt::to_string(revenue)), currency, precision, unitId, typeName};
    AdSdkManager::Instance().OnReportAdEvent(AD_PLAY_EARN, type, GetCurAdLocation(type), JsonUtils::ToJson(detail));
    // Takes the revenue as a number, while the detail above holds it as text. The source is the
    // same for both adapters, so the network field tells them apart, and the placement field
    // carries the ad type's name.
    sdk::Attribution().AdRevenues.push_back({"admob_sdk", revenue, currency, network, unitId, typeName});
    SendEvent(TryReportRevenueToAfEvent{revenue});
    if (type == Interstitial) SendEvent(AddFirstInterstitialRevenueEvent{revenue});
    SendEvent(AdRevenueEvent{type, revenue, GetCurAdLocation(type)});
}

}  // namespace Sdk::Ad
