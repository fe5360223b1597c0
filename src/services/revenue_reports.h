#pragma once

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

namespace Tovrin::Common {

/// Counts a rewarded ad that paid out, and reports the milestones that the count reaches.
class AFRewardReportCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Counts a closed interstitial, and reports the milestones that the count and the first day's revenue reach.
class AFIInterstitialReportCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Adds one ad's revenue, in USD, to each band; a band that reaches its threshold is reported and starts again.
class TryReportTaiChiTroasReportCommand final : public AbstractCommand {
public:
    explicit TryReportTaiChiTroasReportCommand(double revenue = 0) : Revenue(revenue) {}
    double Revenue;

private:
    void HandleModelData() override;
};

}  // namespace Tovrin::Common
