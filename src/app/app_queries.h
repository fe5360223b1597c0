#pragma once

#include <string>

#include "app/enums.h"
#include "app/namespaces.h"
#include "framework/architecture/roles.h"

// App-wide questions. A plan query answers the server's switch when that forces a plan, else the device's plan.
namespace Tovrin::Common {

/// Plan B players get bonus time.
class GetBonusTimeAbTestPlanQuery final : public AbstractQuery<DevicePlan> {
    DevicePlan OnDo() override;
};

/// Decides which assist buttons the menu shows.
class GetPropABTestQuery final : public AbstractQuery<DevicePlan> {
    DevicePlan OnDo() override;
};

/// Plan B players see the strip activity.
class GetFunTimeAbTestPlanQuery final : public AbstractQuery<DevicePlan2> {
    DevicePlan2 OnDo() override;
};

class GetMagicWandSmallAbTestPlanQuery final : public AbstractQuery<DevicePlan2> {
    DevicePlan2 OnDo() override { return DevicePlan2::planB; }
};

/// Less than a day has passed since the first launch.
class CheckFirstDayQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// The server asks for the consent form.
class CheckShowGDPRQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// A solution costs a rewarded ad.
class ShowSolutionAdsQuery final : public AbstractQuery<bool> {
    bool OnDo() override { return false; }
};

/// The bundle of that name, given without ".ab", has been downloaded.
class CheckExistAssetsBundleQuery final : public AbstractQuery<bool> {
public:
    explicit CheckExistAssetsBundleQuery(std::string name = {}) : abName(std::move(name)) {}
    std::string abName;

private:
    bool OnDo() override;
};

}  // namespace Tovrin::Common
