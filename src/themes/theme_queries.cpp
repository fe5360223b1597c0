/*
 * Answers questions about the starting background from the server's config, the two device plans
 * and the version the player registered with. The queries read models and change nothing.
 */
#include "themes/theme_queries.h"

#include "app/app_config.h"
#include "app/config_model.h"
#include "app/user_model.h"
#include "framework/resources/asset_bundle_utility.h"

namespace Tovrin::Common {
namespace {

constexpr int kPlanA = 1;
constexpr int kPlanB = 2;
/// By plan 1 and plan 2, each less one.
constexpr int kDefaultBackgrounds[2][2] = {{56, 63}, {64, 65}};

/// 1 or 2. A server switch of 1 forces plan 1 and any other non-zero value plan 2; else the device's plan counts.
int PlanOf(ABTest serverSwitch, int devicePlan) {
    // 0 leaves the choice to the device, whose plan is 2 only when it says exactly 2. Any other
    // value falls back to 1, so the result always fits the table.
    const int forced = static_cast<int>(serverSwitch);
    if (forced == kPlanA) return kPlanA;
    if (forced != 0) return kPlanB;
    return devicePlan == kPlanB ? kPlanB : kPlanA;
}

}  // namespace

int GetDefaultBgIdQuery::OnDo() {
    const auto& config = GetModel<ConfigModel>().CommonConfig;
    const auto& user = GetModel<UserModel>();
    const int plan1 = PlanOf(config.defaultBgTest1, static_cast<int>(user.DevicePlan));
    const int plan2 = PlanOf(config.defaultBgTest2, static_cast<int>(user.DevicePlan2));
    // With the first switch at 0 and device plan 2, plan1 is 2; with the second switch at 1, plan2
    // is 1; so [1][0] gives 64.
    return kDefaultBackgrounds[plan1 - 1][plan2 - 1];
}

bool CheckNeedObeySeverBgQuery::OnDo() {
    const auto& user = GetModel<UserModel>();
    const std::string& registered = user.RegisterVersionCode.Value();
    // An equal version passes by the second test, whatever the comparison returns for it.
    const bool installedThisVersion =
        BuildConfig::CheckIsNewVersion(AppConfig::ClientVersion, registered) == BuildConfig::kServerIsNewer ||
        registered == AppConfig::ClientVersion;
    return installedThisVersion && !user.HavePlayerSelfSetBg.Value();
}

bool ShowBeautyBgQuery::OnDo() {
    return GetModel<ConfigModel>().CommonConfig.showBeautyBg == 1;
}

}  // namespace Tovrin::Common
