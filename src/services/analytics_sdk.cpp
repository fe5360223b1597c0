/*
 * Starts the analytics service and passes data through it in both directions. Start-up runs
 * through a callback: a dependency check answers, then the remote defaults are set, `ready_` goes
 * up and the token and message handlers are subscribed. Outgoing calls test `ready_` first,
 * whereas remote values are read without that test. Incoming tokens and messages are stored in the
 * user model and sent on at once only for a logged-in player.
 */
#include "services/analytics_sdk.h"

#include <fmt/format.h>

#include <charconv>

#include "app/app_config.h"
#include "app/user_model.h"
#include "app/web_events.h"
#include "sdk/analytics.h"
#include "services/platform.h"

namespace Tovrin::Common {
namespace {

/// Marks a silent message that only probes whether the game is still installed.
constexpr const char* kUninstallProbeKey = "af-uinstall-tracking";

// Reads the number at the start of the text. `from_chars` leaves its target alone when nothing
// parses or the result is out of range, so the zero set beforehand is the answer for empty or
// malformed text. Trailing characters are ignored: "12abc" gives 12, and "3.7" read as an integer
// gives 3.
template <class Number>
Number NumberOrZero(const std::string& text) {
    Number number{};
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

FireBaseSDK& FireBaseSDK::Instance() {
    return Global<FireBaseSDK>();
}

void FireBaseSDK::InitBaseFireSdk() {
    defConfig_ = Texts(std::begin(AppConfig::FirebaseConfig), std::end(AppConfig::FirebaseConfig));
    // Once started, a repeated call only reloads the defaults; it neither checks again nor
    // fetches.
    if (ready_) return;
    Log::Info("Starting the analytics service");
    sdk::Analytics().CheckDependencies([this](bool available) { OnDependenciesChecked(available); });
}

void FireBaseSDK::OnDependenciesChecked(bool available) {
    if (!available) return Log::Error("The analytics service is not available");
    // Two calls to `InitBaseFireSdk` before the first answer start two checks. The second answer
    // stops here, so the handlers are not subscribed twice.
    if (ready_) return;
    InitRemoteConfig();
    // Must go up before `FirebaseSetUserId` below, which returns without effect while it is false.
    ready_ = true;
    auto& service = sdk::Analytics();
    service.TokenRegistrationEnabled = true;
    service.CollectionEnabled = true;
    service.TokenReceived.Add(this, [this](const std::string& token) { OnTokenReceived(token); });
    service.MessageReceived.Add(this, [this](const sdk::PushMessage& message) { OnMessageReceived(message); });
    const std::string& deviceId = GetModel<UserModel>().DeviceId;
    FirebaseSetUserId(deviceId);
    Log::Info("The analytics service has started for {}", deviceId);
}

void FireBaseSDK::InitRemoteConfig() const {
    if (defConfig_.empty()) return;
    // The fetch waits in the callback until the defaults are in place. With no defaults there is
    // no fetch either.
    sdk::Analytics().SetRemoteDefaults(defConfig_, [] { sdk::Analytics().FetchAndActivate(); });
}

std::string FireBaseSDK::GetStringValue(const std::string& key) const {
    return sdk::Analytics().RemoteValue(key);
}

std::int64_t FireBaseSDK::GetLongValue(const std::string& key) const {
    return NumberOrZero<std::int64_t>(GetStringValue(key));
}

double FireBaseSDK::GetDoubleValue(const std::string& key) const {
    return NumberOrZero<double>(GetStringValue(key));
}

void FireBaseSDK::FireBaseReport(const std::string& eventType, const std::string& key, const std::string& value) const {
    if (!ready_) return Log::Info("The analytics service is not ready; {} is dropped", eventType);
    Log::Info("Analytics event {}, {}, {}", eventType, key, value);
    sdk::Analytics().Events.push_back({eventType, {{key, value}}});
}

void FireBaseSDK::ReportRevenue(const std::string& eventType, float value) const {
    if (!ready_) return Log::Info("The analytics service is not ready; {} is dropped", eventType);
    const char* valueName = sdk::AnalyticsService::kParameterValue;
    const char* currencyName = sdk::AnalyticsService::kParameterCurrency;
    sdk::Analytics().Events.push_back({eventType, {{valueName, fmt::to_string(value)}, {currencyName, "USD"}}});
    Log::Info("ReportTest: [{}] {}: {}, {}: USD;", eventType, valueName, value, currencyName);
}

void FireBaseSDK::FirebaseSetUserId(const std::string& userId) const {
    if (!ready_) return;
    Log::Info("Crash report user: {}", userId);
    sdk::Analytics().CrashUserId = userId;
}

void FireBaseSDK::FirebaseAdsLog(const std::string& adsName, const std::string& adResponseId) const {
    if (!ready_) return;
    // One entry per ad name: a later response id replaces the earlier one.
    sdk::Analytics().CrashKeys[adsName] = adResponseId;
    Log::Info("Crash report key {}: {}", adsName, adResponseId);
}

void FireBaseSDK::FirebaseCrashLog(const std::string& message) const {
    if (!ready_) return;
    Log::Info("Crash report log: {}", message);
    sdk::Analytics().CrashLog.push_back(message);
}

void FireBaseSDK::OnTokenReceived(const std::string& token) const {
    auto& user = GetModel<UserModel>();
    user.FirebaseMessiagingToken = token;
    Log::Info("A push token arrived; logged in: {}", user.IsUserLogin());
    // `exchange` empties the stored token as it is sent, so the same token is not left behind to
    // go out again. Without a login it stays in the model.
    if (user.IsUserLogin()) SendEvent(WebReportFireBaseTokenEvent{std::exchange(user.FirebaseMessiagingToken, {})});
}

void FireBaseSDK::OnMessageReceived(const sdk::PushMessage& message) const {
    if (!message.From.empty())
        Log::Info("A push message with {} pairs arrived from {}", message.Data.size(), message.From);
    if (message.Data.empty()) return;

    OrderedMap<std::string, std::string> data;
    bool isProbe = false;
    // The whole message is scanned before the probe is acted on, as its key may come at any
    // position. Pairs lacking a key or a value are skipped, and of equal keys the first wins: a=1,
    // a=2 leaves a=1.
    for (const auto& [key, value] : message.Data) {
        isProbe = isProbe || key == kUninstallProbeKey;
        if (key && value && data.emplace(*key, *value).second) {
            Log::Info("halvex OnMessageReceived Key = {} Value =  {}", *key, *value);
        }
    }
    // A probe is dropped whole, including its other pairs, before it can overwrite a stored
    // message.
    if (isProbe) return;

    auto& user = GetModel<UserModel>();
    // Holds one message: a newer one replaces one still waiting for a login.
    user.FirebaseNotifyData = JsonUtils::ToJson(data);
    Log::Info("A push message arrived; logged in: {}", user.IsUserLogin());
    if (!user.IsUserLogin()) return;
    Platform::Instance().OnReportEvent(ReportEvent::FirebaseNotify, ReportKey::json,
                                       std::exchange(user.FirebaseNotifyData, {}));
}

}  // namespace Tovrin::Common
