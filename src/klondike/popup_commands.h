#pragma once

#include "app/namespaces.h"
#include "framework/architecture/roles.h"
#include "services/ads/ad_sdk_def.h"

/// Which pop-up, if any, follows a deal or a win.
namespace Tovrin::Klondike {

/// Opens the rules on the first deal ever.
class CheckOpenRuleCommand final : public AbstractCommand {
    void HandleEvent() override;
};

/// Offers to switch the auto-hint off on the fourth deal.
class CheckOpenHitCloseAutoHintsCommand final : public AbstractCommand {
    void HandleEvent() override;
};

/// After a win: the rate-us prompt alone, or else an interstitial and at most one tip.
class CheckForcePopOrShowWinInterstitialAdCommand final : public AbstractCommand {
public:
    using Location = Sdk::Ad::AdSdkDef::ENUM_AD_LOCATION;

    explicit CheckForcePopOrShowWinInterstitialAdCommand(Location location = Location::WinInterstitial)
        : adLocation(location) {}
    Location adLocation;

private:
    void HandleModelData() override;
};

class CheckOpenRateUsCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;

    bool open_ = false;
};

/// Opens the journey's unlock tip that a win has left due: at the end of that win's show, or at the next launch when a
/// kill or a quit cut the show short.
class CheckOpenPushMapUnlockTipCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;

    bool open_ = false;
};

/// The journey's unlock tip comes first; a bonus-time tip that it pushes aside shows at the next deal.
class CheckOpenPushMapTipOrBonusTimeTipCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;

    bool openPushMapTip_ = false;
};

class CheckForcePopBonusTimeTipCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;

    const char* tipPanel_ = nullptr;
};

/// True once after the rate-us prompt was raised.
class ShowRateUsQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

}  // namespace Tovrin::Klondike
