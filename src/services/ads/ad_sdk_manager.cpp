/*
 * Keeps running counts of successful shows per ad type and per placement, and posts each reported
 * step to the server together with them. Both maps are read from storage once, on construction;
 * after that the copies in memory lead, and each increment writes its whole map back.
 * OnReportAdEvent is the entry point, and RewardAdPoint calls it whenever its component is
 * enabled.
 */
#include "services/ads/ad_sdk_manager.h"

#include "app/stored_values.h"
#include "engine/scene/fields.h"
#include "net/web_manager.h"

namespace Sdk::Ad {
namespace {

using AdSdkDef::ENUM_AD_REPORT_TYPE;

// The counts live in storage under these two keys. With a key changed, the stored counts are no
// longer found and counting restarts from the default.
constexpr const char* kTypeCountsKey = "_adTypePlaySuccessCountMap";
constexpr const char* kLocationCountsKey = "_adLocationPlaySuccessCountMap";

// A key that was never counted gives 0. The lookup avoids operator[], which would insert an entry
// and can't be used on a const map.
int CountOf(const std::map<int, int>& counts, int key) {
    return counts.contains(key) ? counts.at(key) : 0;
}

}  // namespace

AdSdkManager& AdSdkManager::Instance() {
    return Global<AdSdkManager>();
}

AdSdkManager::AdSdkManager()
    : typeCounts_(LoadJsonOrDefault<Counts>(GetUtility<StorageUtillity>(), kTypeCountsKey)),
      locationCounts_(LoadJsonOrDefault<Counts>(GetUtility<StorageUtillity>(), kLocationCountsKey)) {}

void AdSdkManager::OnReportAdEvent(ENUM_AD_REPORT_TYPE reportType, ENUM_AD_TYPE adType, ENUM_AD_LOCATION adLocation,
                                   const std::string& extra1, const std::string& extra2, const std::string& extra3) {
    // Counting comes before reading, so a success report includes the show it reports. With 4
    // shows of the type and 1 of the placement stored, a success sends 5 and 2; a failure after it
    // sends 5 and 2 again.
    if (reportType == ENUM_AD_REPORT_TYPE::AD_PLAY_SUCCESS) {
        AddAdTypePlaySuccessCount(adType);
        AddAdLocationPlaySuccessCount(adLocation);
    }
    const int typeCount = GetAdTypePlaySuccessCount(adType);
    const int locationCount = GetAdLocationPlaySuccessCount(adLocation);

    WebCommand command{"/adshow/report"};
    WebVariables& form = command.variables;
    form.InputEnum("type", reportType);
    form.InputEnum("adtype", adType);
    form.InputEnum("adlocation", adLocation);
    form.InputInt("typecount", typeCount);
    form.InputInt("locationcount", locationCount);
    form.InputString("extra1", extra1);
    form.InputString("extra2", extra2);
    form.InputString("extra3", extra3);
    Log::Info(
        "AdSdkManager OnReportAdEvent reportType: {}, adType: {}, adLocation: {}, successCount: {}, locationCount: {}, "
        "extra: {}, {}, {}",
        EnumName(reportType), EnumName(adType), EnumName(adLocation), typeCount, locationCount, extra1, extra2, extra3);
    // Nothing here waits for an answer, and the counts stay raised whatever becomes of the post.
    WebManager::Instance().Post(command);
}

int AdSdkManager::GetAdTypePlaySuccessCount(ENUM_AD_TYPE adType) const {
    return CountOf(typeCounts_, static_cast<int>(adType));
}

int AdSdkManager::GetAdLocationPlaySuccessCount(ENUM_AD_LOCATION adLocation) const {
    return CountOf(locationCounts_, static_cast<int>(adLocation));
}

void AdSdkManager::AddAdTypePlaySuccessCount(ENUM_AD_TYPE adType) {
    // A type's first show creates its entry at 0 and raises it to 1. Saving at once keeps the
    // count if the app is closed right after the ad.
    ++typeCounts_[static_cast<int>(adType)];
    GetUtility<StorageUtillity>().SaveJson(kTypeCountsKey, typeCounts_);
}

void AdSdkManager::AddAdLocationPlaySuccessCount(ENUM_AD_LOCATION adLocation) {
    ++locationCounts_[static_cast<int>(adLocation)];
    GetUtility<StorageUtillity>().SaveJson(kLocationCountsKey, locationCounts_);
}

void RewardAdPoint::Describe(Fields& fields) {
    fields.Add("adLocation", &RewardAdPoint::adLocation);
}

void RewardAdPoint::OnEnable() {
    // This step is no success, so it sends the current counts without raising them.
    AdSdkManager::Instance().OnReportAdEvent(ENUM_AD_REPORT_TYPE::AD_LOCATION_SHOW, ENUM_AD_TYPE::Reward, adLocation);
}

ENGINE_COMPONENT(RewardAdPoint);

}  // namespace Sdk::Ad
