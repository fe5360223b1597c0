#pragma once

#include "services/ads/base_ad_sdk.h"

namespace Sdk::Ad {

/// The first network, for everybody outside the area "RU". Its banner refreshes itself and is not retried.
class GoogleMobileAdsSdk final : public BaseAdSdk {
public:
    explicit GoogleMobileAdsSdk(AdCallbackData& callbacks);

    AdSdkDef::AD_SDK_TYPE GetSDKType() const override { return AdSdkDef::AD_SDK_TYPE::GoogleAdmob; }
    bool CanSetUid() const override { return true; }
    void Init(const AdUids& adTypeToAdUid, bool setHasUserConsent) override;
    /// Nothing when `flag` is false or the player has not answered yet.
    void SetNetworkHasUserConsent(bool flag) override;
    void LoadAd(ENUM_AD_TYPE type) override;
    void SetBannerViewActive(bool show) override;

private:
    bool isBannerViewShowing_ = false;
};

/// The second network. It learns an impression's value from the bid of its load, and replaces its banner on a timer.
class BigoAdsSdk final : public BaseAdSdk {
public:
    using BaseAdSdk::BaseAdSdk;

    AdSdkDef::AD_SDK_TYPE GetSDKType() const override { return AdSdkDef::AD_SDK_TYPE::BigoSdk; }
    bool CanSetUid() const override { return false; }
    void Init(const AdUids& adTypeToAdUid, bool setHasUserConsent) override;
    void LoadAd(ENUM_AD_TYPE type) override;
    /// Showing loads a new banner; hiding destroys it.
    void SetBannerViewActive(bool show) override;
    void OnUpdateLoopCheckBannerAd() override;

private:
    void OnLoaded(ENUM_AD_TYPE type);
    void OnShown(ENUM_AD_TYPE type);

    std::map<ENUM_AD_TYPE, double> adPrices_;
    bool showBanner_ = false;
    float bannerShowTime_ = 0;
};

}  // namespace Sdk::Ad
