/*
 * Answers read-only questions from the models in force and the downloaded bundles; the A/B queries
 * share one rule for ranking the server's choice against the device's.
 */
#include "app/app_queries.h"

#include "app/config_model.h"
#include "app/user_model.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/utils/time_utils.h"

namespace Tovrin::Common {
namespace {

// The plan type is deduced from the device's plan, so DevicePlan and DevicePlan2 go through the
// same rule. With UseA sent, a device in planB still gets planA.
template <class Plan>
Plan ChoosePlan(ABTest serverSwitch, Plan devicePlan) {
    if (serverSwitch == ABTest::UseA) return Plan::planA;
    if (serverSwitch == ABTest::UseB) return Plan::planB;
    // Open, or a number outside the enum, falls through to here.
    return devicePlan;
}

}  // namespace

DevicePlan GetBonusTimeAbTestPlanQuery::OnDo() {
    return ChoosePlan(GetModel<ConfigModel>().CommonConfig.bonusTest, GetModel<UserModel>().DevicePlan);
}

DevicePlan GetPropABTestQuery::OnDo() {
    return ChoosePlan(GetModel<ConfigModel>().CommonConfig.propTest140, GetModel<UserModel>().DevicePlan);
}

DevicePlan2 GetFunTimeAbTestPlanQuery::OnDo() {
    return ChoosePlan(GetModel<ConfigModel>().CommonConfig.funTimeTest, GetModel<UserModel>().DevicePlan2);
}

bool CheckFirstDayQuery::OnDo() {
    const auto now = static_cast<float>(TimeUtils::GetCurTimeNum());
    return now - GetModel<UserModel>().FirstLaunchTime.Value() < TimeUtils::kSecondsPerDay;
}

bool CheckShowGDPRQuery::OnDo() {
    return GetModel<ConfigModel>().CommonConfig.showGDPR == 1;
}

bool CheckExistAssetsBundleQuery::OnDo() {
    return AssetBundleUtility::CheckPersistentFileExsits(abName + ".ab");
}

}  // namespace Tovrin::Common
