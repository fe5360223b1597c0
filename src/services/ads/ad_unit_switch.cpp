#include "services/ads/ad_unit_switch.h"

#include <cmath>
#include <map>
#include <vector>

#include "app/deployment.h"
#include "app/saturate.h"
#include "framework/utils/json_utils.h"

namespace Sdk::Ad {
namespace {

struct SingleRevenueToAdUidData {
    std::vector<int> revenue;  ///< Ascending thresholds, in thousandths.
    std::vector<std::string> uid;

    JSON_FIELDS(revenue, uid)
};

struct RevenueToAdUidData {
    std::map<std::string, SingleRevenueToAdUidData> data;  ///< By the ad type's number.

    JSON_FIELDS(data)
};

std::optional<std::string> UnitByRevenue(const SingleRevenueToAdUidData& entry, double revenue) {
    if (entry.uid.size() < entry.revenue.size()) {
        Log::Error("The remote ad table has more thresholds than ad units");
        return std::nullopt;
    }
    // In 32 bits 0.030 comes to 30, as the thresholds expect.
    const float thousandths = static_cast<float>(revenue) * 1000.0f;
    const int value = SaturateToInt(std::floor(thousandths));
    for (auto index = entry.revenue.size(); index-- > 0;) {
        if (entry.revenue[index] > value) continue;
        return entry.uid[index].empty() ? std::nullopt : std::optional(entry.uid[index]);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ChooseAdUnit(const std::string& remoteTable, ENUM_AD_TYPE type, double revenue) {
    RevenueToAdUidData table;
    if (!remoteTable.empty()) JsonUtils::FormJson(remoteTable, table);
    const auto entry = table.data.find(std::to_string(static_cast<int>(type)));
    if (entry != table.data.end()) return UnitByRevenue(entry->second, revenue);
    if (type == ENUM_AD_TYPE::Reward) return GoogleAdsConfig::RewardID;
    if (type == ENUM_AD_TYPE::Interstitial) return GoogleAdsConfig::InsertID;
    return std::nullopt;
}

}  // namespace Sdk::Ad
