/*
 * Defines the vocabulary of the reports: event names, the key that says how to read a value, user
 * groups and milestones. `Platform` turns members into text with `EnumName`, so each enum sent by
 * name is paired with an `ENUM_NAMES` list, and a new member belongs in both.
 */
#pragma once

#include "framework/utils/json_fields.h"

// Reports carry these members' names, so a rename changes the wire.
namespace Tovrin::Common {

// `unkown` stands for no key, and `OnReportEvent` sends it as empty text.
enum class ReportKey { unkown = 0, type = 1, value = 2, timestamp = 3, name = 4, state = 5, timeCount = 6, json = 7 };
ENUM_NAMES(ReportKey, unkown, type, value, timestamp, name, state, timeCount, json)

enum class ReportEvent {
    // The numbers have gaps, for example from 8 to 26 and at 41 and 44. `OnReportEvent` sends the
    // name and not the number.
    OpenPanel = 0,
    ClosePanel = 1,
    CommonBtnClick = 2,
    AppOpen = 3,
    ShowStartBtn = 4,
    SettingOn = 5,
    SettingOff = 6,
    AdsOff = 7,
    RewardAdInterval = 27,
    Total_Ads_Revenue_030 = 34,
    Total_Ads_Revenue_035 = 35,
    Total_Ads_Revenue_050 = 36,
    Total_Ads_Revenue_058 = 37,
    Total_Ads_Revenue_070 = 38,
    Total_Ads_Revenue_080 = 39,
    GameLevelStep = 40,
    OldPlayer = 42,
    // Carries a push message's pairs as JSON, sent once the message arrives for a logged-in
    // player.
    FirebaseNotify = 43,
    UserGroup = 45,
    UserEnterBonusTime = 46,
    // This and `CloseCMP` are sent when the phone's consent form opens and closes.
    OpenCMP = 47,
    CloseCMP = 48,
    RomanticRequestUpdate = 49,
    JourneyLevelRevenue = 50,
    LevelRevealRevenue = 51,
    // This and `AdjustDeepLinkChanged` come from callbacks that are set on test devices only.
    AdjustAttributionChanged = 52,
    AdjustDeepLinkChanged = 53,
};
ENUM_NAMES(ReportEvent, OpenPanel, ClosePanel, CommonBtnClick, AppOpen, ShowStartBtn, SettingOn, SettingOff, AdsOff,
           RewardAdInterval, Total_Ads_Revenue_030, Total_Ads_Revenue_035, Total_Ads_Revenue_050, Total_Ads_Revenue_058,
           Total_Ads_Revenue_070, Total_Ads_Revenue_080, GameLevelStep, OldPlayer, FirebaseNotify, UserGroup,
           UserEnterBonusTime, OpenCMP, CloseCMP, RomanticRequestUpdate, JourneyLevelRevenue, LevelRevealRevenue,
           AdjustAttributionChanged, AdjustDeepLinkChanged)

/// The value of a `UserGroup` report; the one enum here that travels as its number.
enum class USER_GROUP_EVENT_TYPE {
    // Since the number is what travels, renumbering a member would change the meaning of its
    // reports. 5 is not assigned, so the values are not a continuous range.
    beautyCollector = 1,
    master = 2,
    normal = 3,
    rookie = 4,
    magicUser = 6,
    hintUser = 7,
    undoUser = 8,
};

/// The attribution milestones.
enum class AFReportEvent {
    // These have no explicit numbers because the name does the work: it is the event's name and
    // also the key to its attribution token.
    Level2,
    Level15,
    Level20,
    RewardedAd5,
    FirstDayLevel10,
    FirstDayLevel13,
    FirstDayRewardedAd3,
    FirstDayRewardedAd5,
    FirstDayInterstitial5,
    FirstDayInterstitial7,
    FirstDayInterstitial9,
    FirstDayInterstitial10,
    FirstDayECPM30_5,
    FirstDayECPM33_5,
    FirstDayRevenue23_5,
    FirstDayRevenue20_5,
    FirstDayRevenue0_4,
    FirstDayRevenue0_3,
    FirstDayRevenue0_2,
};
ENUM_NAMES(AFReportEvent, Level2, Level15, Level20, RewardedAd5, FirstDayLevel10, FirstDayLevel13, FirstDayRewardedAd3,
           FirstDayRewardedAd5, FirstDayInterstitial5, FirstDayInterstitial7, FirstDayInterstitial9,
           FirstDayInterstitial10, FirstDayECPM30_5, FirstDayECPM33_5, FirstDayRevenue23_5, FirstDayRevenue20_5,
           FirstDayRevenue0_4, FirstDayRevenue0_3, FirstDayRevenue0_2)

}  // namespace Tovrin::Common
