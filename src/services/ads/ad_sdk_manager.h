#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"
#include "framework/architecture/capabilities.h"
#include "services/ads/ad_sdk_def.h"

namespace Sdk::Ad {

/// Reports each step of an ad's life to the server, with stored counts of the shows per type and per placement.
class AdSdkManager final : public ICanGetUtility {
public:
    static AdSdkManager& Instance();
    AdSdkManager();

    void OnReportAdEvent(AdSdkDef::ENUM_AD_REPORT_TYPE reportType, ENUM_AD_TYPE adType, ENUM_AD_LOCATION adLocation,
                         const std::string& extra1 = {}, const std::string& extra2 = {},
                         const std::string& extra3 = {});

    int GetAdTypePlaySuccessCount(ENUM_AD_TYPE adType) const;
    int GetAdLocationPlaySuccessCount(ENUM_AD_LOCATION adLocation) const;
    void AddAdTypePlaySuccessCount(ENUM_AD_TYPE adType);
    void AddAdLocationPlaySuccessCount(ENUM_AD_LOCATION adLocation);

private:
    using Counts = std::map<int, int>;

    Counts typeCounts_;
    Counts locationCounts_;
};

/// Sits on a reward button, and reports its placement each time it comes into view.
/// Template field: adLocation, the placement's number.
class RewardAdPoint final : public Component {
public:
    static void Describe(Fields& fields);

    ENUM_AD_LOCATION adLocation = ENUM_AD_LOCATION::DefaultLoadAd;

private:
    void OnEnable() override;
};

}  // namespace Sdk::Ad
