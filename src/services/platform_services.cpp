/*
 * Starts the outside services and answers for the attribution service. `InitAllSdk` starts
 * attribution, analytics and social in that order, and `InitAds` starts ads separately. On listed
 * test devices, two callbacks send attribution changes and deep links back as reports.
 */
#include <fmt/format.h>

#include <algorithm>

#include "app/app_queries.h"
#include "app/deployment.h"
#include "app/user_model.h"
#include "sdk/attribution.h"
#include "services/ads/ad_sdk.h"
#include "services/analytics_sdk.h"
#include "services/platform.h"
#include "services/social_sdk.h"

namespace Tovrin::Common {
namespace {

// Gives one " | prefix_label: value" piece per field, such as " | cur_network: x". A missing
// record gives empty text, while a missing cost amount keeps its label with nothing after it.
std::string DescribeAttribution(const char* prefix, const std::optional<sdk::AttributionRecord>& record) {
    if (!record) return {};
    const std::pair<const char*, std::string> fields[] = {
        {"adid", record->adid},
        {"network", record->network},
        {"campaign", record->campaign},
        {"creative", record->creative},
        {"clickLabel", record->clickLabel},
        {"trackerName", record->trackerName},
        {"trackerToken", record->trackerToken},
        {"costType", record->costType},
        {"costAmount", record->costAmount ? fmt::to_string(*record->costAmount) : ""},
        {"costCurrency", record->costCurrency},
    };
    std::string text;
    for (const auto& [label, value] : fields) text += fmt::format(" | {}_{}: {}", prefix, label, value);
    return text;
}

// A missing link is still reported, with an empty value; only the log tells it from an empty link.
void DeferredDeeplinkCallback(const std::optional<std::string>& link) {
    Log::Info("Deferred deeplink reported!");
    Log::Info("{}", link ? "Deeplink URL: " + *link : "Deeplink URL is null!");
    Log::Info("Reporting the deep link {}", link.value_or(""));
    Platform::Instance().OnReportEvent(ReportEvent::AdjustDeepLinkChanged, ReportKey::value, link.value_or(""));
}

void AttributionChangedDelegate(const std::optional<sdk::AttributionRecord>& changed) {
    // The prefixes keep the two records apart in one text: the service's current one first, then
    // the one passed in.
    const std::string text =
        DescribeAttribution("cur", sdk::Attribution().Current) + DescribeAttribution("changed", changed);
    Log::Info("{}", text);
    Platform::Instance().OnReportEvent(ReportEvent::AdjustAttributionChanged, ReportKey::value, text);
}

}  // namespace

Platform& Platform::Instance() {
    return Global<Platform>();
}

void Platform::InitAllSdk() const {
    sdk::AttributionSettings settings{AttributionConfig::AppToken, {{"customid", GetModel<UserModel>().DeviceId}}};
    // Compares the text of each id, since `DeviceId()` is a `std::string`. On other devices the
    // callbacks stay unset, so neither report is sent.
    if (std::ranges::any_of(AttributionConfig::TestDevices, [this](const char* id) { return id == DeviceId(); })) {
        settings.ExtraDeepLinkMatching = true;
        settings.OnDeferredDeepLink = DeferredDeeplinkCallback;
        settings.OnAttributionChanged = AttributionChangedDelegate;
    }
    // The settings are moved away here, so every option must be set before this line.
    sdk::Attribution().Start(std::move(settings));
    FireBaseSDK::Instance().InitBaseFireSdk();
    FaceBookSDK::Instance().Init();
}

void Platform::InitAds() const {
    // The update is asked for before ads start, but the player may answer the form later. Closing
    // the form passes the consent to `AdSdk` again.
    if (SendQuery<CheckShowGDPRQuery>()) GoogleCmpUpdate();
    AdSdk::Instance().Init();
}

void Platform::GetAdId(std::function<void(const std::string&)> call) const {
    sdk::Attribution().GetAdvertisingId(std::move(call));
}

std::string Platform::GetAdjustId() const {
    return sdk::Attribution().DeviceId;
}

}  // namespace Tovrin::Common
