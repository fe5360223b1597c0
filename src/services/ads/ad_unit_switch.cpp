#include "services/ads/ad_unit_switch.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "app/deployment.h"
#include "app/saturate.h"
#include "framework/utils/json_utils.h"

namespace Sdk::Ad {
namespace {

/// One ad type's table. Either list may be missing or null in what the remote service sends.
struct SingleRevenueToAdUidData {
    std::optional<std::vector<std::int64_t>> revenue;  ///< Ascending thresholds, in thousandths.
    std::optional<std::vector<std::string>> uid;

    JSON_FIELDS(revenue, uid)
};

struct RevenueToAdUidData {
    /// By the ad type's number. A null entry, or a null map, is a bad table.
    std::optional<std::map<std::string, std::optional<SingleRevenueToAdUidData>>> data = decltype(data)::value_type{};

    JSON_FIELDS(data)
};

std::optional<std::string> BuiltInUnit(ENUM_AD_TYPE type) {
    if (type == ENUM_AD_TYPE::Reward) return GoogleAdsConfig::RewardID;
    if (type == ENUM_AD_TYPE::Interstitial) return GoogleAdsConfig::InsertID;
    return std::nullopt;
}

std::optional<std::string> UnitByRevenue(const SingleRevenueToAdUidData& entry, double revenue) {
    if (!entry.revenue || !entry.uid || entry.uid->size() < entry.revenue->size()) {
        Log::Error("The remote ad table's entry has no ad unit for each threshold; the unit stays");
        return std::nullopt;
    }
    // In 32 bits 0.030 comes to 30, as the thresholds expect.
    const float thousandths = static_cast<float>(revenue) * 1000.0f;
    const int value = SaturateToInt(std::floor(thousandths));
    for (auto index = entry.revenue->size(); index-- > 0;) {
        if ((*entry.revenue)[index] > value) continue;
        const std::string& uid = (*entry.uid)[index];
        return uid.empty() ? std::nullopt : std::optional(uid);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ChooseAdUnit(const std::string& remoteTable, ENUM_AD_TYPE type, double revenue) {
    RevenueToAdUidData table;
    if (remoteTable.empty() || !JsonUtils::FormJson(remoteTable, table)) return BuiltInUnit(type);
    Log::Info("Remote ad table read for type {}", static_cast<int>(type));
    if (!table.data) {
        Log::Error("The remote ad table has no data; the unit stays");
        return std::nullopt;
    }
    const auto entry = table.data->find(std::to_string(static_cast<int>(type)));
    if (entry == table.data->end()) return BuiltInUnit(type);
    if (!entry->second) {
        Log::Error("The remote ad table's entry for type {} is null; the unit stays", static_cast<int>(type));
        return std::nullopt;
    }
    return UnitByRevenue(*entry->second, revenue);
}

}  // namespace Sdk::Ad
