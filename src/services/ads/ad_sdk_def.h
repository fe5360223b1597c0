/*
 * Gives the ad layer and the game one vocabulary for ads: types, placements, report steps, a show
 * request and small event structs. A ShowAdData goes into AdSdk::ShowAd, while the report enums go
 * to AdSdkManager, which posts them. The type and placement numbers are also keys: the stored show
 * counts and the remote ad unit table are looked up by them. The using-directives at the end let
 * code in Sdk::Ad and in Tovrin use these names without qualifying them.
 */
#pragma once

#include <functional>

#include "app/namespaces.h"
#include "framework/utils/json_fields.h"

/// The ad layer's enums, requests and events. The numbers travel in reports.
namespace Sdk::Ad::AdSdkDef {

// Renumbering would detach counts already stored on devices and entries of the remote table: an
// interstitial is found there under the key "2". AppOpen and Native have no slot in BaseAdSdk, so
// it holds no ad for them.
enum class ENUM_AD_TYPE { Reward = 1, Interstitial = 2, AppOpen = 3, Banner = 4, Native = 5 };
ENUM_NAMES(ENUM_AD_TYPE, Reward, Interstitial, AppOpen, Banner, Native)

/// The placement that asks for an ad.
enum class ENUM_AD_LOCATION {
    // The placement that a RewardAdPoint reports until its template sets another.
    DefaultLoadAd = 200,
    NewDealInterstitial = 201,
    RandomInterstitial = 202,
    RestartInterstitial = 203,
    WinInterstitial = 204,
    BackInterstitial = 205,
    LongTimeNoPlayInterstitial = 206,
    SolutionInterstitial = 207,
    ShowSolutionAds = 208,
    SetPushMapPhotoAdBg = 209,
    PushMapFailWatchVideo = 210,
    UnlockThemeBg = 211,
    FlyBeeAdUnlockThemeBg = 212,
    PushMapClickBee = 213,
    ShowMagicWandAds = 214,
    GameMagicWandAds = 215,
    DefaultShowBanner = 216,
    UnlockStripRewardAd = 217,
    StripModeFlyBeeMagicWandRewardAd = 218,
    StripUpGardeMagnifierRewardAd = 219,
    JourneyWinInterstitial = 220,
    HallMagicWandRewardAd = 221,
    HallPerspectiveRewardAd = 222,
};
ENUM_NAMES(ENUM_AD_LOCATION, DefaultLoadAd, NewDealInterstitial, RandomInterstitial, RestartInterstitial,
           WinInterstitial, BackInterstitial, LongTimeNoPlayInterstitial, SolutionInterstitial, ShowSolutionAds,
           SetPushMapPhotoAdBg, PushMapFailWatchVideo, UnlockThemeBg, FlyBeeAdUnlockThemeBg, PushMapClickBee,
           ShowMagicWandAds, GameMagicWandAds, DefaultShowBanner, UnlockStripRewardAd, StripModeFlyBeeMagicWandRewardAd,
           StripUpGardeMagnifierRewardAd, JourneyWinInterstitial, HallMagicWandRewardAd, HallPerspectiveRewardAd)

enum class ENUM_AD_REPORT_TYPE {
    AD_LOAD_START = -1,
    AD_LOCATION_SHOW = 1,
    AD_SHOULD_PLAY = 2,
    // The only step that raises the stored show counts; the other steps just report them.
    AD_PLAY_SUCCESS = 3,
    AD_PLAY_FAILED = 4,
    AD_PLAY_EARN = 5,
};
ENUM_NAMES(ENUM_AD_REPORT_TYPE, AD_LOAD_START, AD_LOCATION_SHOW, AD_SHOULD_PLAY, AD_PLAY_SUCCESS, AD_PLAY_FAILED,
           AD_PLAY_EARN)

enum class ENUM_AD_PLAY_FAILED_CODE { AD_IS_COOLING_DOWN = 1, NO_AD = 2, AD_SHOW_FAILED = 3 };
ENUM_NAMES(ENUM_AD_PLAY_FAILED_CODE, AD_IS_COOLING_DOWN, NO_AD, AD_SHOW_FAILED)

enum class AD_SDK_TYPE { GoogleAdmob = 0, BigoSdk = 1 };
ENUM_NAMES(AD_SDK_TYPE, GoogleAdmob, BigoSdk)

enum class ENUM_CHANNEL { Google = 0 };

/// One request to show an ad.
struct ShowAdData {
    // Starts as 0, which is no type (they begin at 1), and the placement likewise (they begin at
    // 200), so a request has to set both.
    ENUM_AD_TYPE ad_TYPE{};
    ENUM_AD_LOCATION ad_LOCATION{};
    // Either callback may stay empty, and calling an empty std::function throws
    // std::bad_function_call, so test it first.
    std::function<void()> interstitialAdCloseCall;
    std::function<void()> rewardAdGetRewardCall;
    bool extraShowCondition = true;
};

struct AdSdkInitEvent {};
struct AdLoadedEvent {
    ENUM_AD_TYPE adType{};
};
struct AdLoadFailedEvent {
    ENUM_AD_TYPE adType{};
};
struct AdShowEvent {
    ENUM_AD_TYPE adType{};
};
struct AdShowFailedEvent {
    ENUM_AD_TYPE adType{};
};
struct AdClosedEvent {
    ENUM_AD_TYPE adType{};
};
struct AdRevenueEvent {
    ENUM_AD_TYPE adType{};
    double revenue = 0;
    ENUM_AD_LOCATION adLocation{};
};
struct AdRevenueTestEvent {
    ENUM_AD_TYPE adType{};
    double revenue = 0;
};

}  // namespace Sdk::Ad::AdSdkDef

/// The game and the ad layer see each other's names.
namespace Sdk::Ad {
using namespace Tovrin;
using AdSdkDef::ENUM_AD_LOCATION;
using AdSdkDef::ENUM_AD_TYPE;
}  // namespace Sdk::Ad

namespace Tovrin {
using namespace ::Sdk::Ad;
}  // namespace Tovrin
