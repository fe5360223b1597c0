#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/serving.h"
#include "sdk/ads.h"
#include "services/ads/ad_sdk.h"
#include "table/table_fixture.h"

namespace Tovrin::Klondike::Testing {

/// The table with both ad stand-ins, a wall clock of its own and a server that records the ad reports.
class AdsTest : public TableTest {
protected:
    using Report = std::map<std::string, std::string>;

    AdsTest();
    ~AdsTest() override;

    /// Steps frames while the wall clock moves on too, as it does while an ad holds the game in the background.
    void Pass(float seconds);
    /// Turns the ads switch on and puts the player past every free deal.
    void AllowAds();
    /// Starts the network and waits for its first rewarded ad.
    void StartAds();
    /// The reports so far, and forgets them. It lets a few frames pass, for the requests to leave.
    std::vector<Report> TakeReports();
    /// The steps of the reports so far, as their numbers, and forgets them.
    std::vector<int> TakeSteps();

    AdSdk& Ads() { return AdSdk::Instance(); }
    sdk::AdNetworks& Networks() { return sdk::Ads(); }

    double now_ = 1'700'000'000;

private:
    httplib::Server server_;
    std::optional<fixtures::Serving> serving_;
    std::mutex mutex_;
    std::vector<Report> reports_;
};

}  // namespace Tovrin::Klondike::Testing
