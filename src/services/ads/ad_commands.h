#pragma once

#include <functional>

#include "framework/architecture/roles.h"
#include "services/ads/ad_sdk_def.h"

// The placement policy: when an ad may show, and what happens around it. The callbacks given to these commands often
// run after the panel that asked has gone, so they must not rely on it.
namespace Tovrin::Common {

/// Shows an interstitial when the gate allows. Once past the gate `EndCall` runs at once, and again when the ad closes.
class InterstitialAdCommand final : public AbstractCommand {
public:
    explicit InterstitialAdCommand(ENUM_AD_LOCATION location, std::function<void()> endCall = {})
        : adLocation(location), EndCall(std::move(endCall)) {}

    ENUM_AD_LOCATION adLocation;
    std::function<void()> EndCall;

private:
    void HandleModelData() override;
};

/// Shows a rewarded ad, whatever the ads switch and the cool-down say, and runs `RewardCall` when it pays.
class ShowRewardAdCommand final : public AbstractCommand {
public:
    explicit ShowRewardAdCommand(ENUM_AD_LOCATION location, std::function<void()> rewardCall = {}, int interstitial = 0)
        : adLocation(location), RewardCall(std::move(rewardCall)), Interstitial(interstitial) {}

    ENUM_AD_LOCATION adLocation;
    std::function<void()> RewardCall;
    int Interstitial;  ///< 1 when the ad stands in for an interstitial.

private:
    void HandleModelData() override;
};

/// Loads the run's first interstitial once the player may get one.
class CheckLoadInterstitialAdCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Shows or hides the banner as the policy now says.
class RefreshBannerShowCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Counts a closed interstitial for the day, which may make bonus time due.
class AddCurDayInterstitialAdShowCountCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// The interstitial gate: the ads switch, the free deals, bonus time and the cool-down.
class CheckPlayInterstitiaAds final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// Ads are on and the new player's free deals are over.
class CheckPlayBannerAds final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// The next interstitial is to be replaced by a rewarded ad.
class Interstitial2RewardQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

class CheckPlayAwardAds final : public AbstractQuery<bool> {
    bool OnDo() override;
};

class CheckShowAppOpenAd final : public AbstractQuery<bool> {
    bool OnDo() override;
};

class CheckNativeMixBannerQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

}  // namespace Tovrin::Common
