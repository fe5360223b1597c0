#include "table/table_ads.h"

#include <algorithm>

#include "app/app_queries.h"
#include "app/config_model.h"
#include "app/hall_storage_model.h"
#include "app/stored_values.h"
#include "app/user_model.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "klondike/popup_commands.h"
#include "services/ads/ad_commands.h"
#include "services/platform.h"

namespace Tovrin::Klondike {
namespace {

struct Milestone {
    double Revenue;
    AFReportEvent Event;
};

/// Highest first: only the highest one reached is reported.
constexpr Milestone kMilestones[] = {{0.4, AFReportEvent::FirstDayRevenue0_4},
                                     {0.3, AFReportEvent::FirstDayRevenue0_3},
                                     {0.2, AFReportEvent::FirstDayRevenue0_2}};

double AddRevenue(PlayerPrefsStringProperty& sum, double revenue) {
    const double total = ParseRevenue(sum.Value()) + revenue;
    sum = fmt::format("{:.15g}", total);
    return total;
}

}  // namespace

ENGINE_COMPONENT(TableAds);

void TableAds::OnCreate() {
    RegisterEvent(this, &TableAds::OnAdShowEvent);
    RegisterEvent(this, &TableAds::OnChangeLeaveType);
    RegisterEvent(this, &TableAds::OnEnterGameFromBackground);
    RegisterEvent(this, &TableAds::OnReportRevenueToAf);
    RegisterEvent(this, &TableAds::OnReportInterstitialRevenueToAfEvent);
}

void TableAds::OnChangeLeaveType(const EnterBackgroundFromGameEvent& e) {
    Log::Info("AppOpen 设置了离开状态 {}", EnumName(e.nType));
    leaveType_ = e.nType;
}

void TableAds::OnAdShowEvent(const AdSdkDef::AdShowEvent& e) {
    if (e.adType == ENUM_AD_TYPE::Reward) leaveType_ = LEAVE_APP_TYPE::rewardAd;
    if (e.adType == ENUM_AD_TYPE::Interstitial) leaveType_ = LEAVE_APP_TYPE::insertAd;
}

void TableAds::OnEnterGameFromBackground(const EnterGameFromBackgroundEvent& e) {
    Log::Info("AppOpen 当前的离开状态 {}", EnumName(leaveType_));
    if (std::exchange(leaveType_, LEAVE_APP_TYPE::normal) != LEAVE_APP_TYPE::normal) return;
    if (e.Time <= GetModel<ConfigModel>().AdsConfig.bringToFrontThreshold || SendQuery<ShowRateUsQuery>()) return;
    SendCommand<InterstitialAdCommand>(ENUM_AD_LOCATION::BackInterstitial);
}

void TableAds::OnReportRevenueToAf(const TryReportRevenueToAfEvent& e) {
    if (!SendQuery<CheckFirstDayQuery>()) return;
    auto& user = GetModel<UserModel>();
    const double total = AddRevenue(user.FirstDayRevenue, e.revenue);
    const auto reached = std::ranges::find_if(kMilestones, [&](const Milestone& m) { return total >= m.Revenue; });
    if (reached != std::end(kMilestones) &&
        user.FirstDayRevenueRecordDic.emplace(EnumName(reached->Event), true).second) {
        Platform::Instance().OnAFReportEvent(reached->Event);
    }
    GetModel<HallStorageModel>().SaveFirstDayRevenueRecordDic(user.FirstDayRevenueRecordDic);
}

void TableAds::OnReportInterstitialRevenueToAfEvent(const AddFirstInterstitialRevenueEvent& e) {
    if (SendQuery<CheckFirstDayQuery>()) AddRevenue(GetModel<UserModel>().FirstDayInterstitialRevenue, e.revenue);
}

}  // namespace Tovrin::Klondike
