#pragma once

#include <map>
#include <memory>
#include <string>

#include "sdk/ads.h"
#include "services/ads/ad_sdk_def.h"

namespace Sdk::Ad {

/// One paid impression.
struct AdImpression {
    ENUM_AD_TYPE Type{};
    std::string Network;
    double Revenue = 0;
    std::string Currency;
    std::string Precision;
    std::string UnitId;
};

/// An adapter's way back to the ad service.
class AdCallbackData {
public:
    virtual void OnSdkInitComplete() = 0;
    virtual void OnAdLoadStart(ENUM_AD_TYPE type) = 0;
    virtual void OnAdLoaded(ENUM_AD_TYPE type, const std::string& responseId) = 0;
    virtual void OnAdLoadFailed(ENUM_AD_TYPE type) = 0;
    virtual void OnAdShow(ENUM_AD_TYPE type) = 0;
    virtual void OnAdOpened(ENUM_AD_TYPE type) = 0;
    virtual void OnAdShowFailed(ENUM_AD_TYPE type) = 0;
    virtual void OnUserGetAdReward(ENUM_AD_TYPE type) = 0;
    virtual void OnAdClosed(ENUM_AD_TYPE type) = 0;
    virtual void OnAdRevenue(const AdImpression& impression) = 0;

protected:
    ~AdCallbackData() = default;
};

/// The contract between the ad service and one network, with what both networks share: at most one ad of each type,
/// and a retry after a failed load. Destroying an adapter destroys its ads and cancels their events.
class BaseAdSdk : public Object {
public:
    using AdUids = std::map<ENUM_AD_TYPE, std::string>;

    explicit BaseAdSdk(AdCallbackData& callbacks) : adCallbackData(callbacks) {}

    virtual AdSdkDef::AD_SDK_TYPE GetSDKType() const = 0;
    virtual bool CanSetUid() const = 0;
    virtual void Init(const AdUids& adTypeToAdUid, bool setHasUserConsent) = 0;
    /// Passes the player's consent on to the network's partners, for a network that has them.
    virtual void SetNetworkHasUserConsent(bool /*flag*/) {}
    virtual void SetBannerViewActive(bool show) = 0;
    bool IsInit() const { return isInit_; }

    /// Replaces the type's ad with a new one. A banner shows itself once loaded.
    virtual void LoadAd(ENUM_AD_TYPE type) = 0;
    /// Shows a rewarded ad or an interstitial, if it is loaded.
    void ShowAd(ENUM_AD_TYPE type);

    bool IsAdLoaded(ENUM_AD_TYPE type) const;
    bool IsAdLoading(ENUM_AD_TYPE type) const { return Peek(type).Loading; }
    bool IsAdLoadFailed(ENUM_AD_TYPE type) const { return Peek(type).LoadFailed; }
    bool IsAdIsNull(ENUM_AD_TYPE type) const { return slots_.contains(type) && !Peek(type).Ad; }
    const std::string& GetAdLoadErrorCode(ENUM_AD_TYPE type) const { return Peek(type).ErrorCode; }
    const std::string& GetAdLoadErrorMessage(ENUM_AD_TYPE type) const { return Peek(type).ErrorMessage; }
    const std::string& GetAdTypeAdUis(ENUM_AD_TYPE type) const { return Peek(type).Uid; }
    void SetAdUidByAdType(ENUM_AD_TYPE type, std::string uid);

    /// The two timers, run once a frame.
    void OnUpdateLoopCheckReloadAd();
    virtual void OnUpdateLoopCheckBannerAd() {}

protected:
    /// The state of one ad type.
    struct Slot {
        bool Retries = true;
        std::string Uid;
        std::unique_ptr<sdk::Ad> Ad;
        bool Loading = false;
        bool LoadFailed = false;  ///< And waiting for its retry.
        float Waited = 0;
        std::string ErrorCode;
        std::string ErrorMessage;
    };

    Slot& SlotOf(ENUM_AD_TYPE type) { return slots_.at(type); }
    /// Starts the network; when it is up, loads the first rewarded ad.
    void Start(sdk::AdNetwork network, const AdUids& uids);
    /// Makes and loads the type's ad, adding to `events` those that both networks handle alike.
    void Load(sdk::AdNetwork network, ENUM_AD_TYPE type, sdk::AdEvents events);

    AdCallbackData& adCallbackData;

private:
    const Slot& Peek(ENUM_AD_TYPE type) const { return slots_.contains(type) ? slots_.at(type) : noSlot_; }
    void OnLoadFailed(ENUM_AD_TYPE type, int code, const std::string& message);
    static std::map<ENUM_AD_TYPE, Slot> MakeSlots();

    std::map<ENUM_AD_TYPE, Slot> slots_ = MakeSlots();
    const Slot noSlot_{};
    bool isInit_ = false;
};

}  // namespace Sdk::Ad
