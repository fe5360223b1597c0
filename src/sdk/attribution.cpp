/*
 * Passes attribution answers and deliveries to the game through Later.
 */
#include "sdk/attribution.h"

#include "engine/core/global.h"
#include "sdk/later.h"

namespace sdk {

void AttributionService::GetAdvertisingId(std::function<void(const std::string&)> onAnswer) const {
    Later([this, onAnswer = std::move(onAnswer)] { onAnswer(AdvertisingId); });
}

void AttributionService::DeliverDeepLink(std::optional<std::string> link) const {
    Later([this, link = std::move(link)] {
        // Settings is looked up when the callback runs, so a link delivered just before Start
        // still arrives. Without settings or a handler it is dropped.
        if (Settings && Settings->OnDeferredDeepLink) Settings->OnDeferredDeepLink(link);
    });
}

void AttributionService::DeliverAttribution(std::optional<AttributionRecord> changed) const {
    Later([this, changed = std::move(changed)] {
        if (Settings && Settings->OnAttributionChanged) Settings->OnAttributionChanged(changed);
    });
}

AttributionService& Attribution() {
    return engine::Global<AttributionService>();
}

}  // namespace sdk
