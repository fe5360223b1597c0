#pragma once

#include "app/events.h"
#include "engine/scene/component.h"
#include "framework/architecture/capabilities.h"
#include "klondike/events.h"
#include "services/ads/ad_sdk_def.h"

namespace Tovrin::Klondike {

/// The table's share of the ads: the interstitial on coming back from the background, and the sums of the first day's
/// revenue with their milestones.
class TableAds final : public Component, public ICanUseArchitecture {
    void OnCreate() override;
    void OnAdShowEvent(const AdSdkDef::AdShowEvent& e);
    void OnChangeLeaveType(const EnterBackgroundFromGameEvent& e);
    void OnEnterGameFromBackground(const EnterGameFromBackgroundEvent& e);
    void OnReportRevenueToAf(const TryReportRevenueToAfEvent& e);
    void OnReportInterstitialRevenueToAfEvent(const AddFirstInterstitialRevenueEvent& e);

    LEAVE_APP_TYPE leaveType_ = LEAVE_APP_TYPE::normal;
};

}  // namespace Tovrin::Klondike
