/*
 * Adapts two ad networks to the callbacks of AdCallbackData. LoadAd hands the base class a set of
 * events that turn a network's news into load, open and revenue reports. GoogleMobileAdsSdk takes
 * revenue from the paid event, while BigoAdsSdk works it out from the bid in OnLoaded and reports
 * it in OnShown, so the price has to be stored before the ad shows.
 */
#include "services/ads/ad_adapters.h"

#include "app/deployment.h"
#include "engine/core/time.h"
#include "sdk/phone_host.h"
#include "services/platform.h"

namespace Sdk::Ad {
namespace {

using enum ENUM_AD_TYPE;

// Paid amounts arrive in millionths: 2500 micros are 0.0025.
constexpr double kMicros = 1e6;
// A bid is a price for a thousand impressions, so a bid of 4.5 books 0.0045 for one.
constexpr double kImpressionsPerBid = 1000;
constexpr float kUpdateBannerTime = 20;

}  // namespace

GoogleMobileAdsSdk::GoogleMobileAdsSdk(AdCallbackData& callbacks) : BaseAdSdk(callbacks) {
    SlotOf(Banner).Retries = false;
}

void GoogleMobileAdsSdk::Init(const AdUids& adTypeToAdUid, bool setHasUserConsent) {
    // Consent is set ahead of Start, so the answer is in place before the network begins.
    SetNetworkHasUserConsent(setHasUserConsent);
    sdk::Ads().TestDevices.assign(GoogleAdsConfig::TestDevices.begin(), GoogleAdsConfig::TestDevices.end());
    Start(sdk::AdNetwork::Mediating, adTypeToAdUid);
}

void GoogleMobileAdsSdk::SetNetworkHasUserConsent(bool flag) {
    if (!flag) return;
    const auto status = static_cast<sdk::ConsentStatus>(Platform::Instance().GetGoogleCmpConsentStatus());
    // NotRequired is passed over like Unknown, so PartnerConsent keeps its former value instead of
    // turning into a refusal.
    if (status != sdk::ConsentStatus::Required && status != sdk::ConsentStatus::Obtained) return;
    sdk::Ads().PartnerConsent = status == sdk::ConsentStatus::Obtained;
}

void GoogleMobileAdsSdk::LoadAd(ENUM_AD_TYPE type) {
    sdk::AdEvents events;
    // The response id is read when the event fires, so the slot must still hold the ad by then.
    events.Loaded = [this, type] { adCallbackData.OnAdLoaded(type, SlotOf(type).Ad->ResponseId()); };
    events.Paid = [this, type](std::int64_t micros, const std::string& currency, const std::string& precision) {
        adCallbackData.OnAdRevenue(
            {type, sdk::Ad::kAdapterName, micros / kMicros, currency, precision, GetAdTypeAdUis(type)});
    };
    if (type == Banner) {
        events.Shown = [this] { adCallbackData.OnAdOpened(Banner); };
        // Loading counts as showing, so a later SetBannerViewActive(true) sees no change and makes
        // no call.
        isBannerViewShowing_ = true;
    } else {
        Log::Info("GoogleMobileAdSdk {} Ad Id {}", type == Reward ? "reward" : "interstitial", GetAdTypeAdUis(type));
    }
    adCallbackData.OnAdLoadStart(type);
    Load(sdk::AdNetwork::Mediating, type, std::move(events));
}

void GoogleMobileAdsSdk::SetBannerViewActive(bool show) {
    const auto& banner = SlotOf(Banner).Ad;
    if (!banner) {
        if (show) LoadAd(Banner);
    } else if (std::exchange(isBannerViewShowing_, show) != show) {
        show ? banner->Show() : banner->Hide();
    }
}

void BigoAdsSdk::Init(const AdUids& adTypeToAdUid, bool /*setHasUserConsent*/) {
    Start(sdk::AdNetwork::Bidding, adTypeToAdUid);
}

void BigoAdsSdk::LoadAd(ENUM_AD_TYPE type) {
    // Stops the refresh timer while the new banner loads; OnShown starts it again.
    if (type == Banner) showBanner_ = false;
    Load(sdk::AdNetwork::Bidding, type,
         {.Loaded = [this, type] { OnLoaded(type); }, .Shown = [this, type] { OnShown(type); }});
}

void BigoAdsSdk::OnLoaded(ENUM_AD_TYPE type) {
    // Held by a handle because OnAdLoaded sends events whose listeners may drop or replace the ad,
    // which is why it is tested again afterwards.
    const Handle<sdk::Ad> ad = SlotOf(type).Ad.get();
    if (type == Banner) ad->Show();
    adCallbackData.OnAdLoaded(type, {});
    if (!ad || !ad->BidPrice()) return;
    adPrices_[type] = *ad->BidPrice() / kImpressionsPerBid;
    ad->NotifyBidWon(*ad->BidPrice());
}

void BigoAdsSdk::OnShown(ENUM_AD_TYPE type) {
    if (type == Banner) {
        showBanner_ = true;
        adCallbackData.OnAdOpened(Banner);
    }
    // A type that never had a bid gets a price of 0 from the index, so its impression is reported
    // as worth nothing.
    adCallbackData.OnAdRevenue({type, "Bigo", adPrices_[type], "USD", {}, GetAdTypeAdUis(type)});
}

void BigoAdsSdk::SetBannerViewActive(bool show) {
    if (show) return LoadAd(Banner);
    Slot& banner = SlotOf(Banner);
    banner.Ad.reset();
    banner.Loading = false;
    banner.LoadFailed = false;  // Or the retry would bring back a banner that the player turned off.
    showBanner_ = false;
}

void BigoAdsSdk::OnUpdateLoopCheckBannerAd() {
    if (!showBanner_) return;
    // Hiding pauses this sum and does not clear it: 12 seconds before hiding and 8 after make up
    // the full 20.
    bannerShowTime_ += Time().Delta;
    if (bannerShowTime_ < kUpdateBannerTime) return;
    LoadAd(Banner);
    bannerShowTime_ = 0;
}

}  // namespace Sdk::Ad
