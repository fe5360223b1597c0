#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/namespaces.h"
#include "engine/core/handle.h"
#include "framework/architecture/capabilities.h"

namespace sdk {
struct PushMessage;
}

namespace Tovrin::Common {

/// Wraps the service for analytics, push messages, crash reports and remote configuration. Until its start-up has
/// succeeded, analytics events and crash-report calls are dropped.
class FireBaseSDK final : public Object, public ICanGetModel, public ICanSendEvent {
public:
    using Texts = std::map<std::string, std::string>;

    static FireBaseSDK& Instance();

    void InitBaseFireSdk();
    bool IsReady() const { return ready_; }

    void SetDefConfig(Texts defaults) { defConfig_ = std::move(defaults); }
    void InitRemoteConfig() const;
    std::string GetStringValue(const std::string& key) const;
    std::int64_t GetLongValue(const std::string& key) const;
    double GetDoubleValue(const std::string& key) const;

    void FireBaseReport(const std::string& eventType, const std::string& key, const std::string& value) const;
    /// An event with a value in USD.
    void ReportRevenue(const std::string& eventType, float value) const;
    void FirebaseSetUserId(const std::string& userId) const;
    void FirebaseAdsLog(const std::string& adsName, const std::string& adResponseId) const;
    void FirebaseCrashLog(const std::string& message) const;

private:
    void OnDependenciesChecked(bool available);
    void OnTokenReceived(const std::string& token) const;
    void OnMessageReceived(const sdk::PushMessage& message) const;

    bool ready_ = false;
    Texts defConfig_;
};

}  // namespace Tovrin::Common
