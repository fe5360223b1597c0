/*
 * Turns ad activity into analytics milestones. One command counts rewarded ads and another counts
 * interstitials; each raises its count first and then compares the new value with fixed
 * milestones, some of them limited to the first day. A third command adds an ad's revenue to
 * several running sums in the user model, each with its own threshold and its own reset.
 */
#include "services/revenue_reports.h"

#include "app/app_queries.h"
#include "app/hall_model.h"
#include "app/stored_values.h"
#include "app/user_model.h"
#include "services/analytics_sdk.h"
#include "services/platform.h"

namespace Tovrin::Common {
namespace {

using enum AFReportEvent;

// Counts must match exactly, so a sixth or eighth interstitial reports nothing from this table.
constexpr std::pair<int, AFReportEvent> AF_NEED_REPORT_INTERSTITAL_MAP[] = {
    {5, FirstDayInterstitial5}, {7, FirstDayInterstitial7}, {9, FirstDayInterstitial9}, {10, FirstDayInterstitial10}};

/// The first day's interstitial revenue is judged once, at this interstitial.
constexpr int kRevenueCheckCount = 5;
// Each threshold is tested on its own, so one revenue can report several milestones: 0.12 reports
// those at 0.11 and 0.1.
constexpr std::pair<double, AFReportEvent> kRevenueMilestones[] = {
    {0.165, FirstDayECPM33_5}, {0.15, FirstDayECPM30_5}, {0.11, FirstDayRevenue23_5}, {0.1, FirstDayRevenue20_5}};

// `Sum` points to a member of UserModel, which lets one loop serve every band while each keeps its
// own stored total.
struct RevenueBand {
    float Threshold;
    PlayerPrefsFloatProperty UserModel::*Sum;
    ReportEvent Event;
};

constexpr RevenueBand kRevenueBands[] = {
    {0.3f, &UserModel::TaiChiTroasCache0_3, ReportEvent::Total_Ads_Revenue_030},
    {0.35f, &UserModel::TaiChiTroasCache0_35, ReportEvent::Total_Ads_Revenue_035},
    {0.5f, &UserModel::TaiChiTroasCache0_5, ReportEvent::Total_Ads_Revenue_050},
    {0.58f, &UserModel::TaiChiTroasCache0_58, ReportEvent::Total_Ads_Revenue_058},
    {0.7f, &UserModel::TaiChiTroasCache0_7, ReportEvent::Total_Ads_Revenue_070},
    {0.8f, &UserModel::TaiChiTroasCache0_8, ReportEvent::Total_Ads_Revenue_080},
};

void Report(AFReportEvent milestone) {
    Platform::Instance().OnAFReportEvent(milestone);
}

}  // namespace

void AFRewardReportCommand::HandleModelData() {
    auto& user = GetModel<UserModel>();
    user.AddAndSaveRewardAdCount();
    if (user.RewardAdCount == 5) Report(RewardedAd5);
    // The milestone above counts on any day; the ones below need the first-day query to hold.
    if (!SendQuery<CheckFirstDayQuery>()) return;
    if (user.RewardAdCount == 5) Report(FirstDayRewardedAd5);
    if (user.RewardAdCount == 3) Report(FirstDayRewardedAd3);
}

void AFIInterstitialReportCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    hall.InterstitialAdPlayedAdd();
    for (const auto& [count, milestone] : AF_NEED_REPORT_INTERSTITAL_MAP) {
        if (count == hall.interstitialAdPlayed && SendQuery<CheckFirstDayQuery>()) Report(milestone);
    }
    if (hall.interstitialAdPlayed != kRevenueCheckCount) return;
    const double revenue = ParseRevenue(GetModel<UserModel>().FirstDayInterstitialRevenue.Value());
    for (const auto& [threshold, milestone] : kRevenueMilestones) {
        if (revenue >= threshold) Report(milestone);
    }
}

void TryReportTaiChiTroasReportCommand::HandleModelData() {
    for (const RevenueBand& band : kRevenueBands) {
        auto& stored = GetModel<UserModel>().*band.Sum;
        const auto sum = static_cast<float>(stored.Value() + Revenue);
        // The whole sum is reported, not the threshold, and no excess carries over: 0.25 stored
        // plus 0.1 passes the 0.3 band, reports about 0.35 and stores 0.
        const bool reached = sum >= band.Threshold;
        if (reached) FireBaseSDK::Instance().ReportRevenue(EnumName(band.Event), sum);
        stored = reached ? 0.0f : sum;
    }
}

}  // namespace Tovrin::Common
