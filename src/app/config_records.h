#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/enums.h"
#include "app/namespaces.h"
#include "engine/core/json_fwd.h"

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
    int CooldownSeconds() const;
};

/// Feature switches, which the server may change at every start.
struct CommonConfig {
    unsigned showBeautyBg = 0;
    ABTest bonusTest = ABTest::Open;
    ABTest funTimeTest = ABTest::Open;
    unsigned showGDPR = 0;
    ABTest defaultBgTest1 = ABTest::Open;
    ABTest defaultBgTest2 = ABTest::Open;
    ABTest journeyLevelTest140 = ABTest::Open;
    ABTest propTest140 = ABTest::Open;
};

/// The data of the "/clientconfig" reply.
struct ClientConfig {
    std::optional<AdsConfig> adstrategy;
    UpdatePriority update = UpdatePriority::NoUpdate;
    std::optional<CommonConfig> funs;
};

/// File name to version.
using FileVersions = std::map<std::string, std::string>;

/// The version file, and the data of the "/appcfg" reply.
struct VersionConfig {
    std::string version;
    std::string host;  ///< Of the file server; empty means the game server.
    std::string levelBaseUrl;
    std::string commonBaseUrl;
    std::int64_t timestamp = 0;
    FileVersions klondikeLevels;
    FileVersions common;
};

void to_json(Json& json, const AdsConfig& config);
void from_json(const Json& json, AdsConfig& config);
void to_json(Json& json, const CommonConfig& config);
void from_json(const Json& json, CommonConfig& config);
void from_json(const Json& json, ClientConfig& config);
void to_json(Json& json, const VersionConfig& config);
void from_json(const Json& json, VersionConfig& config);

}  // namespace Tovrin::Common
