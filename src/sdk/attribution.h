/*
 * Holds the attribution settings, scripted answers and recorded reports in public fields that
 * callers set and read directly. Start fills Settings, and the Deliver methods reach the game
 * through the two callbacks stored there.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// Where an installation came from.
struct AttributionRecord {
    std::string adid, network, campaign, creative, clickLabel, trackerName, trackerToken, costType;
    // Empty is distinct from a cost of zero.
    std::optional<double> costAmount;
    std::string costCurrency;
};

struct AttributionSettings {
    std::string AppToken;
    std::map<std::string, std::string> SessionParameters;
    bool ExtraDeepLinkMatching = false;
    // The optional lets a delivery without a link be told from one with an empty text.
    std::function<void(const std::optional<std::string>& link)> OnDeferredDeepLink;
    std::function<void(const std::optional<AttributionRecord>& changed)> OnAttributionChanged;
};

/// Stands in for the attribution service. It keeps what it is told in memory and sends nothing anywhere.
class AttributionService {
public:
    struct AdRevenue {
        std::string Source;
        double Revenue = 0;
        std::string Currency, Network, Unit, Placement;
    };

    // A second call replaces the settings as a whole, callbacks included.
    void Start(AttributionSettings settings) { Settings = std::move(settings); }
    void GetAdvertisingId(std::function<void(const std::string&)> onAnswer) const;

    // The script
    std::string DeviceId;
    std::string AdvertisingId = "00000000-0000-0000-0000-000000000000";
    std::optional<AttributionRecord> Current;
    void DeliverDeepLink(std::optional<std::string> link) const;
    void DeliverAttribution(std::optional<AttributionRecord> changed) const;

    // The record
    std::optional<AttributionSettings> Settings;
    std::vector<std::string> EventTokens;
    // AdSdk::OnAdRevenue appends one entry for each impression it is told of.
    std::vector<AdRevenue> AdRevenues;
};

AttributionService& Attribution();

}  // namespace sdk
