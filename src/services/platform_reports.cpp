/*
 * Turns report enums into their names and hands them to the receivers. Ordinary reports go to the
 * server through an event and, if asked, to analytics; milestones go to both and also queue an
 * attribution token.
 */
#include "app/deployment.h"
#include "app/web_events.h"
#include "sdk/attribution.h"
#include "services/analytics_sdk.h"
#include "services/platform.h"

namespace Tovrin::Common {

void Platform::OnReportEvent(ReportEvent eventType, ReportKey key, const std::string& value, const std::string& extra1,
                             const std::string& extra2, const std::string& extra3, bool isSendToSdk) const {
    const std::string name = EnumName(eventType);
    // An unset key travels as empty text, not as the word "unkown".
    const std::string keyText = key == ReportKey::unkown ? std::string() : EnumName(key);
    Log::Info("RX Report: {0}, {1}, {2}", name, keyText, value);
    SendEvent(WebPostReportEvent{name, keyText, value, extra1, extra2, extra3});
    if (isSendToSdk) FireBaseSDK::Instance().FireBaseReport(name, keyText, value);
}

// The templated `OnReportEvent` ends here once its data is JSON. The key is fixed to `json`, and
// the extras keep their defaults.
void Platform::ReportJson(ReportEvent eventType, const std::string& json, bool isSendToSdk) const {
    const std::string name = EnumName(eventType);
    const std::string keyText = EnumName(ReportKey::json);
    SendEvent(WebPostReportEvent{name, keyText, json});
    if (isSendToSdk) FireBaseSDK::Instance().FireBaseReport(name, keyText, json);
}

void Platform::OnAFReportEvent(AFReportEvent eventType) const {
    const std::string name = EnumName(eventType);
    SendEvent(WebPostReportEvent{name});
    FireBaseSDK::Instance().FireBaseReport(name, {}, {});
    Log::Info("AF事件打点 {}", name);
    // The token is looked up by the member's name, so renaming a milestone also means changing its
    // entry in the map.
    sdk::Attribution().EventTokens.push_back(GetAdjustCode(name));
}

std::string Platform::GetAdjustCode(const std::string& milestone) const {
    std::string token = AdjustEventMap::GetCodeByEevnt(milestone);
    if (token.empty()) Log::Error("No attribution event token was found for {}", milestone);
    return token;
}

void Platform::ReportFireBaseCrashLog(const std::string& log) const {
    FireBaseSDK::Instance().FirebaseCrashLog(log);
}

}  // namespace Tovrin::Common
