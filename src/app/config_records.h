#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "app/enums.h"
#include "app/namespaces.h"
#include "app/saturate.h"
#include "app/server_values.h"
#include "framework/utils/json_fields.h"
#include "framework/utils/ordered_map.h"

namespace Tovrin::Common {

/// The ad policy, which the server may change at every start.
struct AdsConfig {
    float cooldown = 30;  ///< Seconds between interstitials.
    unsigned freeDealsAfterLaunch = 1;
    float bringToFrontThreshold = 10;  ///< Seconds away before the return shows an interstitial.
    unsigned freeDealsForNewUser = 3;
    unsigned Interstitial2RewardCount = 0;
    unsigned protectI2RWonCount = 30;
    unsigned showAppOpenAd = 0;
    unsigned nativeBannerAd = 0;
    unsigned nativeBannerAdCd = 10;
    std::string serverBannerAdId;
    int inAdvanceRemindBounsTimeAdCount = 60;
    int singleDayMaxInterstitialAdCount = 70;
    int bonusTimeDuration = 18000;                   ///< Seconds.
    int latestCanActivePlayGameEnterBonusTime = 20;  ///< An hour of the day.

    /// `cooldown` cut to whole seconds, and held to the range of an int.
    int CooldownSeconds() const { return SaturateToInt(cooldown); }

    /// The members that are switches, 0 or 1.
    static constexpr std::array Switches{&AdsConfig::showAppOpenAd, &AdsConfig::nativeBannerAd};

    JSON_FIELDS(cooldown, freeDealsAfterLaunch, bringToFrontThreshold, freeDealsForNewUser, Interstitial2RewardCount,
                protectI2RWonCount, showAppOpenAd, nativeBannerAd, nativeBannerAdCd, serverBannerAdId,
                inAdvanceRemindBounsTimeAdCount, singleDayMaxInterstitialAdCount, bonusTimeDuration,
                latestCanActivePlayGameEnterBonusTime)
};

/// Feature switches, which the server may change at every start.
struct CommonConfig {
    unsigned showBeautyBg = 1;
    ABTest bonusTest = ABTest::Open;
    ABTest funTimeTest = ABTest::Open;
    unsigned showGDPR = 0;
    ABTest defaultBgTest1 = ABTest::Open;
    ABTest defaultBgTest2 = ABTest::Open;
    ABTest journeyLevelTest140 = ABTest::Open;
    ABTest propTest140 = ABTest::Open;

    /// The members that are switches, 0 or 1.
    static constexpr std::array Switches{&CommonConfig::showBeautyBg, &CommonConfig::showGDPR};

    JSON_FIELDS(showBeautyBg, bonusTest, funTimeTest, showGDPR, defaultBgTest1, defaultBgTest2, journeyLevelTest140,
                propTest140)
};

/// The data of the "/clientconfig" reply, checked value by value.
struct ClientConfig {
    std::optional<ServerRecord<AdsConfig>> adstrategy;
    UpdatePriority update = UpdatePriority::NoUpdate;
    std::optional<ServerRecord<CommonConfig>> funs;

    JSON_FIELDS(adstrategy, update, funs)
};

/// File name to version.
using FileVersions = OrderedMap<std::string, std::string>;

/// The version file, and the data of the "/appcfg" reply.
struct VersionConfig {
    std::string version;
    std::string host;  ///< Of the file server; empty means the game server.
    std::string levelBaseUrl;
    std::string commonBaseUrl;
    std::int64_t timestamp = 0;
    FileVersions klondikeLevels;
    FileVersions common;

    static constexpr std::tuple Times{&VersionConfig::timestamp};

    JSON_FIELDS(version, host, levelBaseUrl, commonBaseUrl, timestamp, klondikeLevels, common)
};

}  // namespace Tovrin::Common
