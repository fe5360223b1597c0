/*
 * Checks how ChooseAdUnit picks an ad unit from a JSON table by ad type and impression revenue,
 * and what it gives when the table is missing or malformed.
 */
#include "services/ads/ad_unit_switch.h"

#include <gtest/gtest.h>

#include "app/deployment.h"
#include "engine/engine.h"

namespace Sdk::Ad {
namespace {

using enum ENUM_AD_TYPE;

TEST(AdUnitSwitchTest, TheImpressionsValuePicksTheHighestThresholdItReaches) {
    // Thresholds are in thousandths of the revenue: 0.025 counts as 25, which reaches 10 but not
    // 30 and gives "b", while 0.030 meets 30 exactly and gives "c".
    const std::string table = R"({"data": {"2": {"revenue": [0, 10, 30], "uid": ["a", "b", "c"]},
                                           "1": {"revenue": [5, 10], "uid": ["x", ""]}}})";
    const struct {
        ENUM_AD_TYPE Type;
        double Revenue;
        std::optional<std::string> Unit;
    } cases[] = {
        {Interstitial, 0.025, "b"}, {Interstitial, 0.0299, "b"},   {Interstitial, 0.030, "c"},
        {Interstitial, 1e12, "c"},  {Reward, 0.004, std::nullopt}, {Reward, 0.012, std::nullopt},
        {Reward, 0.007, "x"},       {Banner, 0.5, std::nullopt},
    };
    engine::Engine engine;
    for (const auto& [type, revenue, unit] : cases) {
        EXPECT_EQ(ChooseAdUnit(table, type, revenue), unit) << static_cast<int>(type) << " " << revenue;
    }
}

TEST(AdUnitSwitchTest, WithoutATableTheBuiltInUnitsComeBackButABadEntryChangesNothing) {
    engine::Engine engine;
    for (const std::string& table : {std::string(), std::string("not json"), std::string(R"({"data": {}})")}) {
        EXPECT_EQ(ChooseAdUnit(table, Reward, 0.01), GoogleAdsConfig::RewardID) << table;
        EXPECT_EQ(ChooseAdUnit(table, Interstitial, 0.01), GoogleAdsConfig::InsertID) << table;
        // Banners have no built-in unit to come back to.
        EXPECT_EQ(ChooseAdUnit(table, Banner, 0.01), std::nullopt) << table;
    }
    // Null data is a bad entry, unlike the empty object above. In the third case 50 reaches the
    // threshold 10, which has no unit beside it.
    for (const char* bad :
         {R"({"data": null})", R"({"data": {"2": null}})", R"({"data": {"2": {"revenue": [0, 10], "uid": ["a"]}}})",
          R"({"data": {"2": {"revenue": [0]}}})"}) {
        EXPECT_EQ(ChooseAdUnit(bad, Interstitial, 0.05), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace Sdk::Ad
