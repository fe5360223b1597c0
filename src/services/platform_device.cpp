#include <algorithm>
#include <array>
#include <string_view>

#include "app/app_config.h"
#include "engine/core/device.h"
#include "sdk/phone_host.h"
#include "services/ads/ad_sdk.h"
#include "services/platform.h"

namespace Tovrin::Common {
namespace {

const Vec2 kDesignSize{720, 1280};

/// The device description of the login. The machine's own name and hardware are never read.
struct DeviceInfo {
    std::string operatingSystem;
    std::string processorType;
    int processorFrequency = -1;  ///< MHz; the host does not tell it.
    int processorCount = 0;
    int systemMemorySize = 0;
    std::string deviceName;
    std::string deviceModel;
    int graphicsMemorySize = 0;

    JSON_FIELDS(operatingSystem, processorType, processorFrequency, processorCount, systemMemorySize, deviceName,
                deviceModel, graphicsMemorySize)
};

/// Receives the host class's calls back into the game. The answer of a closed consent form goes to the ad network at
/// once, so that a first run's ads carry it too.
struct Android2Quarn : Object {
    Android2Quarn() {
        sdk::Phone().FormOpened.Add(this, [] { Platform::Instance().OnReportEvent(ReportEvent::OpenCMP); });
        sdk::Phone().FormClosed.Add(this, [] {
            Platform::Instance().OnReportEvent(ReportEvent::CloseCMP);
            AdSdk::Instance().UpdateUserConsent();
        });
    }
};

int CallJavaFunc(const char* method, const std::vector<int>& args = {}) {
    Global<Android2Quarn>();
    try {
        return sdk::Phone().Call(Platform::JAVA_CLASS_NAME_PLATFORM_FUNCTION, method, args);
    } catch (const std::exception& error) {
        Log::Error("halvex callSdk error:{}", error.what());
        return 0;
    }
}

/// 2 when the id's character, counted from its end, has an odd code. One outside ASCII counts as "?".
int PlanOfCharacter(std::string id, std::size_t fromEnd) {
    constexpr unsigned char kContinuationMask = 0xC0, kFirstNonAscii = 0x80;
    std::erase_if(id, [](unsigned char byte) { return (byte & kContinuationMask) == kFirstNonAscii; });
    if (id.size() < fromEnd) return static_cast<int>(DevicePlan::planA);
    const auto byte = static_cast<unsigned char>(id[id.size() - fromEnd]);
    const int code = byte < kFirstNonAscii ? byte : '?';
    return static_cast<int>(code % 2 == 1 ? DevicePlan::planB : DevicePlan::planA);
}

/// Of a locale such as "en_US.UTF-8": 0 is the language and 1 the country.
std::string LocalePart(int index) {
    const std::string locale = Device().Locale.substr(0, Device().Locale.find_first_of(".@"));
    const auto split = locale.find_first_of("_-");
    if (index == 0) return locale.substr(0, split);
    return split == std::string::npos ? std::string() : locale.substr(split + 1);
}

/// The languages that write a decimal comma.
constexpr std::array<std::string_view, 28> kDecimalCommaLanguages{
    "bg", "cs", "da", "de", "el", "es", "et", "fi", "fr", "hr", "hu", "id", "it", "lt",
    "lv", "nb", "nl", "pl", "pt", "ro", "ru", "sk", "sl", "sr", "sv", "tr", "uk", "vi"};

}  // namespace

void Platform::MoveTaskToBack() const {
    CallJavaFunc("MoveTaskToBack");
}

void Platform::SetCmpTestMode(bool isTest) const {
    CallJavaFunc("SetCMPTestMode", {isTest});
}

void Platform::GoogleCmpUpdate() const {
    SetCmpTestMode(false);
    CallJavaFunc("GoogleCmpUpdate");
}

void Platform::GoogleCmpPresentForm() const {
    CallJavaFunc("GoogleCmpPresentForm");
}

void Platform::GoogleCmpResetConsent() const {
    CallJavaFunc("GoogleCmpResetConsent");
}

bool Platform::GoogleCmpHasConsentForm() const {
    return CallJavaFunc("HasCmpConsentForm") != 0;
}

int Platform::GetGoogleCmpConsentStatus() const {
    return CallJavaFunc("GetGoogleCmpConsentStatus");
}

bool Platform::IsNotchInScreen() const {
    return CallJavaFunc("IsNotchInScreen") != 0;
}

int Platform::GetDeviceSystemVersion() const {
    return CallJavaFunc("GetAndroidVersion");
}

std::string Platform::DeviceId() const {
    return Device().Id;
}

int Platform::GetDevicePlan() const {
    return PlanOfCharacter(DeviceId(), 1);
}

int Platform::GetDevicePlan2() const {
    return PlanOfCharacter(DeviceId(), 2);
}

std::string Platform::GetSystemLanguageName() const {
    return LocalePart(0);
}

std::string Platform::GetSystemCountry() const {
    return LocalePart(1);
}

std::string Platform::LocalDecimal(std::string text) const {
    if (std::ranges::find(kDecimalCommaLanguages, GetSystemLanguageName()) != kDecimalCommaLanguages.end())
        std::ranges::replace(text, '.', ',');
    return text;
}

std::string Platform::GetSaveDeviceInfoJson() const {
    return JsonUtils::ToJson(DeviceInfo{.operatingSystem = Device().OperatingSystem, .deviceModel = Device().Model});
}

float Platform::GetSafeAreaMaxY() const {
    const Vec2 screen = Device().ScreenSize;
    float inset = screen.y - Device().SafeArea().Max.y;
    if (inset > 0) {
        inset /= std::min(screen.x / kDesignSize.x, screen.y / kDesignSize.y);
    } else if (IsNotchInScreen()) {
        inset = AppConfig::SafeHeight;
    }
    return std::max(0.0f, inset - AppConfig::LeastTopHeight);
}

void Platform::OpenAppStore(const std::string& appId) const {
    // A desktop that has a program for store addresses would start it, to no end: there is no store here.
    Log::Warning("The game's page in a phone's app store ({}) cannot be opened on the desktop", appId);
}

}  // namespace Tovrin::Common
