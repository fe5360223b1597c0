/*
 * Keeps analytics and remote configuration in memory and passes answers and deliveries through
 * Later, so they reach the game on a later frame.
 */
#include "sdk/analytics.h"

#include "engine/core/global.h"
#include "sdk/later.h"

namespace sdk {

void AnalyticsService::CheckDependencies(std::function<void(bool)> onChecked) const {
    // Available is read when the callback runs, so a change made after the call still counts.
    Later([this, onChecked = std::move(onChecked)] { onChecked(Available); });
}

void AnalyticsService::SetRemoteDefaults(Texts defaults, std::function<void()> onSet) {
    defaults_ = std::move(defaults);
    Later(std::move(onSet));
}

void AnalyticsService::FetchAndActivate() {
    // The copy replaces the whole active set, so a key gone from RemoteConfig falls back to its
    // default.
    Later([this] { active_ = RemoteConfig; });
}

std::string AnalyticsService::RemoteValue(const std::string& key) const {
    if (active_.contains(key)) return active_.at(key);
    return defaults_.contains(key) ? defaults_.at(key) : std::string();
}

void AnalyticsService::DeliverToken(std::string token) {
    Later([this, token = std::move(token)] { TokenReceived(token); });
}

void AnalyticsService::DeliverMessage(PushMessage message) {
    Later([this, message = std::move(message)] { MessageReceived(message); });
}

AnalyticsService& Analytics() {
    return engine::Global<AnalyticsService>();
}

}  // namespace sdk
