#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/architecture/capabilities.h"
#include "framework/architecture/singleton.h"
#include "services/ads/base_ad_sdk.h"

namespace Sdk::Ad {

/// The one door to ads. It owns the adapter of the player's network, shows ads under a cool-down and the banner block,
/// reloads after each, and reports every step. Which placement may show what is decided in "ad_commands.h".
class AdSdk final : public MonoSingleton<AdSdk>, public ICanUseArchitecture, private AdCallbackData {
public:
    /// Starts a network unless one has been started.
    void Init();
    /// Starts the network that the area code calls for, in place of the other.
    void InitCurAdSdk();
    /// Whether a network has been started: the start routine starts the first, once the consent has been asked for.
    bool IsStarted() const { return curAdSdk_ != nullptr; }
    bool IsSdkInit() const { return curAdSdk_ && curAdSdk_->IsInit(); }
    /// Tells the started network the player's latest answer to the consent form.
    void UpdateUserConsent();

    /// True when the ad was handed to the network. Its callbacks go to the last accepted request of its type.
    bool ShowAd(AdSdkDef::ShowAdData data);
    void LoadAd(ENUM_AD_TYPE type);
    bool IsAdLoaded(ENUM_AD_TYPE type) const { return curAdSdk_ && curAdSdk_->IsAdLoaded(type); }
    bool IsAdLoading(ENUM_AD_TYPE type) const { return curAdSdk_ && curAdSdk_->IsAdLoading(type); }
    bool IsAdLoadFailed(ENUM_AD_TYPE type) const { return curAdSdk_ && curAdSdk_->IsAdLoadFailed(type); }
    bool IsAdIsNull(ENUM_AD_TYPE type) const { return !curAdSdk_ || curAdSdk_->IsAdIsNull(type); }
    ENUM_AD_LOCATION GetCurAdLocation(ENUM_AD_TYPE type) const;

    bool IsAdEndOfCooling(ENUM_AD_TYPE type) const;
    void SetAdCd(ENUM_AD_TYPE type, int seconds) { cooldowns_[type] = seconds; }
    /// Starts the type's cool-down.
    void SetCurTimeAsAdShowTime(ENUM_AD_TYPE type);

    /// A view adds 1 when it opens over the banner and -1 when it closes.
    void ChangeBlockBannerAdCount(int delta, bool canShowBanner);
    void RefreshBanner(bool canShowBanner);

    /// Switches the type's ad unit from its next load on, on a network that allows it.
    void SetAdUid(ENUM_AD_TYPE type, const std::string& uid);
    /// The first network's tools for testers. The inspector names its failure to `onError`.
    void OpenAdInspector(std::function<void(const std::string& error)> onError) const;
    void OpenAdMediationTestSuite() const;

private:
    static constexpr int kDefaultInterstitialCooldown = 30;

    void Update() override;
    BaseAdSdk::AdUids GetAdUidsConfig();

    void OnSdkInitComplete() override;
    void OnAdLoadStart(ENUM_AD_TYPE type) override;
    void OnAdLoaded(ENUM_AD_TYPE type, const std::string& responseId) override;
    void OnAdLoadFailed(ENUM_AD_TYPE type) override;
    void OnAdShow(ENUM_AD_TYPE type) override;
    void OnAdOpened(ENUM_AD_TYPE type) override;
    void OnAdShowFailed(ENUM_AD_TYPE type) override;
    void OnUserGetAdReward(ENUM_AD_TYPE type) override;
    void OnAdClosed(ENUM_AD_TYPE type) override;
    void OnAdRevenue(const AdImpression& impression) override;

    std::unique_ptr<BaseAdSdk> curAdSdk_;
    std::map<ENUM_AD_TYPE, int> cooldowns_{{ENUM_AD_TYPE::Interstitial, kDefaultInterstitialCooldown}};
    std::map<ENUM_AD_TYPE, std::int64_t> lastShowTimes_;
    std::map<ENUM_AD_TYPE, AdSdkDef::ShowAdData> requests_;
    BaseAdSdk::AdUids storedUids_;
    int blockBannerCount_ = 0;
};

}  // namespace Sdk::Ad
