#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

// Everything that differs from one deployment to the next: addresses, ad unit ids and tokens. All are dummies.
namespace Tovrin::Common {

namespace ServerDef {
/// The production server. The HTTP layer maps this placeholder origin to the server in use.
inline constexpr const char* outerServerHost = "http://game.invalid";
inline constexpr const char* innerServerHost = "http://sandbox.game.invalid";
inline constexpr const char* artServerHost = "http://prerelease.game.invalid";
inline constexpr const char* PrivacyUrl = "http://game.invalid/privacy";
/// Where the pictures that belong to no configuration file are served, such as the strip previews.
inline constexpr const char* AssetServerHost = "http://game.invalid";
inline constexpr const char* SupportAddress = "support@game.invalid";
}  // namespace ServerDef

/// The first ad network.
namespace GoogleAdsConfig {
inline constexpr const char* AppId = "dummy-pub--0000000000000000~0000000000";
inline constexpr const char* RewardID = "dummy-pub--0000000000000000/0000000001";
inline constexpr const char* InsertID = "dummy-pub--0000000000000000/0000000002";
inline constexpr const char* BannerID = "dummy-pub--0000000000000000/0000000004";
inline constexpr std::array TestDevices{"SIMULATOR", "000000000000000000000000000000A1",
                                        "000000000000000000000000000000A2", "000000000000000000000000000000A3"};
}  // namespace GoogleAdsConfig

/// The second ad network.
namespace BigoAdsConfig {
inline constexpr const char* AppId = "00000000";
inline constexpr const char* RewardID = "00000000-00000001";
inline constexpr const char* InsertID = "00000000-00000002";
inline constexpr const char* BannerID = "00000000-00000004";
}  // namespace BigoAdsConfig

namespace AttributionConfig {
inline constexpr const char* AppToken = "dummy0000000";
inline constexpr std::array TestDevices{"000000000000000000000000000000a1", "000000000000000000000000000000a2",
                                        "000000000000000000000000000000a3"};
}  // namespace AttributionConfig

namespace AdjustEventMap {
/// The attribution service's event token for each milestone.
inline constexpr std::pair<const char*, const char*> mEventMap[] = {
    {"Level2", "test00"},
    {"Level15", "test01"},
    {"Level20", "test02"},
    {"RewardedAd5", "test03"},
    {"FirstDayLevel10", "test04"},
    {"FirstDayLevel13", "test05"},
    {"FirstDayRewardedAd3", "test06"},
    {"FirstDayRewardedAd5", "test07"},
    {"FirstDayInterstitial5", "test08"},
    {"FirstDayInterstitial7", "test09"},
    {"FirstDayInterstitial9", "test10"},
    {"FirstDayInterstitial10", "test11"},
    {"FirstDayECPM30_5", "test12"},
    {"FirstDayECPM33_5", "test13"},
    {"FirstDayRevenue23_5", "test14"},
    {"FirstDayRevenue20_5", "test15"},
    {"FirstDayRevenue0_4", "test16"},
    {"FirstDayRevenue0_3", "test17"},
    {"FirstDayRevenue0_2", "test18"},
};

/// The token of a milestone, or the empty text for a name without one.
inline std::string GetCodeByEevnt(std::string_view eve) {
    for (const auto& [name, token] : mEventMap) {
        if (name == eve) return token;
    }
    return {};
}
}  // namespace AdjustEventMap

}  // namespace Tovrin::Common
