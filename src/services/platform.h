#pragma once

#include <functional>
#include <string>

#include "app/namespaces.h"
#include "framework/architecture/capabilities.h"
#include "framework/utils/json_utils.h"
#include "services/report_enums.h"

namespace Tovrin::Common {

/// The door to everything outside the game: reports to the server, the analytics service and the attribution service,
/// the start of those services, the phone's host class, and facts about the device. It keeps no state.
class Platform final : public ICanGetModel, public ICanSendQuery, public ICanSendEvent {
public:
    static constexpr const char* JAVA_CLASS_NAME_PLATFORM_FUNCTION = "com.tovrin.klondike.PlatformFunction";

    static Platform& Instance();

    // Reports

    /// Reports to the server and, without the extras, to the analytics service.
    void OnReportEvent(ReportEvent eventType, ReportKey key = ReportKey::unkown, const std::string& value = {},
                       const std::string& extra1 = {}, const std::string& extra2 = {}, const std::string& extra3 = {},
                       bool isSendToSdk = true) const;

    /// Reports `data` as JSON.
    template <class T>
    requires(!std::is_same_v<T, ReportKey>) void OnReportEvent(ReportEvent eventType, const T& data,
                                                               bool isSendToSdk = true) const {
        ReportJson(eventType, JsonUtils::ToJson(data), isSendToSdk);
    }

    /// Reports a milestone to all three receivers.
    void OnAFReportEvent(AFReportEvent eventType) const;
    /// The attribution token of a milestone; empty, with an error in the log, when it has none.
    std::string GetAdjustCode(const std::string& milestone) const;
    void ReportFireBaseCrashLog(const std::string& log) const;

    // Start-up

    /// Starts the attribution, analytics and social services.
    void InitAllSdk() const;
    /// Updates the ad consent when the server asks for it, then starts the ad service.
    void InitAds() const;

    // The phone's host class. A call that fails is logged and answers false or 0.

    void MoveTaskToBack() const;
    void SetCmpTestMode(bool isTest) const;
    void GoogleCmpUpdate() const;
    void GoogleCmpPresentForm() const;
    void GoogleCmpResetConsent() const;
    bool GoogleCmpHasConsentForm() const;
    int GetGoogleCmpConsentStatus() const;
    bool IsNotchInScreen() const;
    int GetDeviceSystemVersion() const;

    // The device

    std::string DeviceId() const;
    /// 1 or 2, from the last character of the device id.
    int GetDevicePlan() const;
    /// 1 or 2, from the character before it.
    int GetDevicePlan2() const;
    std::string GetSystemLanguageName() const;
    std::string GetSystemCountry() const;
    /// The decimal text of a number as the device writes it: "0.5" becomes "0,5" where the language uses a comma.
    std::string LocalDecimal(std::string text) const;
    std::string GetSaveDeviceInfoJson() const;
    /// `call` gets the advertising id on a later frame.
    void GetAdId(std::function<void(const std::string&)> call) const;
    std::string GetAdjustId() const;

    /// The top inset to keep free, in design pixels.
    float GetSafeAreaMaxY() const;
    float GetSafeAreaBottomMargin() const { return 0; }
    /// The desktop has no app store to rate or update the game in, and says so in the log.
    void OpenAppStore(const std::string& appId) const;

private:
    void ReportJson(ReportEvent eventType, const std::string& json, bool isSendToSdk) const;
};

}  // namespace Tovrin::Common
