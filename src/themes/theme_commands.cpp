#include "themes/theme_commands.h"

#include "app/app_config.h"
#include "app/config_model.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "app/hall_storage_model.h"
#include "app/user_model.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/utils/json_utils.h"

namespace Tovrin::Common {
namespace {

/// By the first plan, then the second.
constexpr int kDefaultBgIds[2][2] = {{56, 63}, {64, 65}};

template <class Catalogue>
void ReplaceCatalogue(const std::string& json, Catalogue& catalogue) {
    if (json.empty()) return;
    Catalogue parsed;
    if (JsonUtils::FormJson(json, parsed)) catalogue = std::move(parsed);
}

/// 1 or 2: the server's test when it sets one, else the device's own plan.
int PlanOf(ABTest test, int devicePlan) {
    if (test == ABTest::Open) return devicePlan == 2 ? 2 : 1;
    return test == ABTest::UseA ? 1 : 2;
}

}  // namespace

void InitThemeBgCfgCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    ReplaceCatalogue(BgJson, hall.ThemeBgCfg);
    ReplaceCatalogue(CardBackJson, hall.ThemeCardBackCfg);
    ReplaceCatalogue(CardFaceJson, hall.ThemeCardFaceCfg);
}

void ChangeMainBgCommand::HandleModelData() {
    GetModel<HallModel>().NowMainBgId = Id;
    GetModel<HallStorageModel>().SaveNowMainBg(Id);
    auto& user = GetModel<UserModel>();
    if (PlayerSelfSetBg) user.HavePlayerSelfSetBg = true;
    if (!user.PlayerTempPushMapBg.Value().empty()) {
        user.PlayerTempPushMapBg = std::string();
        SendEvent<ChangePushMapPhotoBgEvent>();
    }
}

void ChangeMainBgCommand::HandleEvent() {
    if (!UpdateView) return;
    SendEvent(ThemeBgUpdateLight{.BgId = Id, .Type = ThemeItemType::bg});
    SendEvent(ThemeChoose{.BgId = Id});
}

void UnlockAdRewardBgCommand::HandleModelData() {
    unlockSuccess = GetModel<UserModel>().AddAdRewardBg(unlockId);
}

void UnlockAdRewardBgCommand::HandleEvent() {
    if (unlockSuccess) SendEvent(UnlockAdRewardThemeBgEvent{unlockId});
}

int GetDefaultBgIdQuery::OnDo() {
    const auto& config = GetModel<ConfigModel>().CommonConfig;
    const auto& user = GetModel<UserModel>();
    const int first = PlanOf(config.defaultBgTest1, static_cast<int>(user.DevicePlan));
    const int second = PlanOf(config.defaultBgTest2, static_cast<int>(user.DevicePlan2));
    return kDefaultBgIds[first - 1][second - 1];
}

bool CheckNeedObeySeverBgQuery::OnDo() {
    const auto& user = GetModel<UserModel>();
    const std::string registered = user.RegisterVersionCode.Value();
    const bool installedThisVersion =
        registered == AppConfig::ClientVersion ||
        BuildConfig::CheckIsNewVersion(AppConfig::ClientVersion, registered) == BuildConfig::kServerIsNewer;
    return installedThisVersion && !user.HavePlayerSelfSetBg.Value();
}

bool ShowBeautyBgQuery::OnDo() {
    return GetModel<ConfigModel>().CommonConfig.showBeautyBg == 1;
}

}  // namespace Tovrin::Common
