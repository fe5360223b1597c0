#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace sdk {

struct PushMessage {
    std::string From;
    /// In the order they were sent. Either side of a pair may be null.
    std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> Data;
};

/// Stands in for the service that does analytics, crash reports, push messages and remote configuration.
/// It keeps what it is told in memory and sends nothing anywhere.
class AnalyticsService {
public:
    using Texts = std::map<std::string, std::string>;

    struct Event {
        std::string Name;
        Texts Parameters;
        bool operator==(const Event&) const = default;
    };

    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterCurrency = "currency";

    void CheckDependencies(std::function<void(bool available)> onChecked) const;

    void SetRemoteDefaults(Texts defaults, std::function<void()> onSet);
    void FetchAndActivate();
    /// The fetched value, else the default, else the empty text.
    std::string RemoteValue(const std::string& key) const;

    engine::Signal<const std::string&> TokenReceived;
    engine::Signal<const PushMessage&> MessageReceived;

    // The script
    bool Available = true;
    Texts RemoteConfig;  ///< What a fetch finds.
    void DeliverToken(std::string token);
    void DeliverMessage(PushMessage message);

    // The record
    bool CollectionEnabled = false;
    bool TokenRegistrationEnabled = false;
    std::vector<Event> Events;
    std::string CrashUserId;
    Texts CrashKeys;
    std::vector<std::string> CrashLog;

private:
    Texts defaults_;
    Texts active_;
};

AnalyticsService& Analytics();

}  // namespace sdk
