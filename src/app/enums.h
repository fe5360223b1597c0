#pragma once

#include "framework/utils/json_fields.h"
#include "journey/level_kinds.h"

// Enums that several parts of the game share. Their numbers are stored and sent to the server.
namespace Tovrin::Common {

enum class ENUM_GAME_MODE { unknown = 0, normal = 1, daily = 2, pushMap = 3, strip = 4 };

/// How a deal was started.
enum class ENUM_ENTER_GAME_LEVEL_TYPE {
    unkown = 0,
    VectoryScreenOk = 1,
    NewDeal = 2,
    RandomDeal = 3,
    GameReplay = 4,
    DailyDeal = 5,
    DailyReplay = 6,
    FirstRound = 7,
    ChangeType = 8,
    NoSolutionNewDeal = 9,
    VectoryScreenRepeat = 10,
    CloseDailyPanel = 11,
    BonusComingTipPlayNow = 12,
};

enum class LEVEL_TYPE { normal = 1, journeyTarget = 2 };

enum class ENUM_EXIT_GAME_LEVEL_TYPE { unkown = 0, win = 1, lose = 2 };

/// Why an unfinished deal ended.
enum class ENUM_GAME_FAILED_TYPE {
    unkown = 0,
    NewDeal = 2,
    Random = 3,
    Restart = 4,
    DailyChallenge = 5,
    DailyChallengeRestart = 6,
    ChangeType = 8,
    NoSolutionNewDeal = 9,
};

enum class ENUM_JOURNEY_EVENT_TYPE {
    unknown = -1,
    unlock = 1,
    show = 2,
    enter = 3,
    deal = 4,
    result = 5,
    cut = 6,
    reward = 7,
    clear = 8,
    seasonend = 9,
};

enum class ENUM_STRIP_EVENT_TYPE {
    unknown = -1,
    show = 1,
    enter = 2,
    unlockSingleStrip = 3,
    firstTimeStartSingleStrip = 4,
    firstTimeCompleteSingleStrip = 5,
    replayStripLevel = 6,
    clearCurVersionAllStrip = 7,
};
ENUM_NAMES(ENUM_STRIP_EVENT_TYPE, unknown, show, enter, unlockSingleStrip, firstTimeStartSingleStrip,
           firstTimeCompleteSingleStrip, replayStripLevel, clearCurVersionAllStrip)

/// The two A/B groups of an installation.
enum class DevicePlan { unKown = 0, planA = 1, planB = 2 };
ENUM_NAMES(DevicePlan, unKown, planA, planB)
enum class DevicePlan2 { unKown = 0, planA = 1, planB = 2 };
ENUM_NAMES(DevicePlan2, unKown, planA, planB)

/// A server switch: `Open` leaves the choice to the device plan.
enum class ABTest { Open = 0, UseA = 1, UseB = 2 };
ENUM_NAMES(ABTest, Open, UseA, UseB)

enum class UpdatePriority { NoUpdate = 0, ForcedUpdate = 1, PromptUpdate = 2 };
ENUM_NAMES(UpdatePriority, NoUpdate, ForcedUpdate, PromptUpdate)

enum class ThemeItemType { bg = 0, cardBack = 1, cardFace = 2 };

/// What a token card of the strip activity carries.
enum class StripClothType {
    Tops = 1,
    Shirt = 2,
    Skirt = 3,
    Stocking = 4,
    Dress = 5,
    Hat = 6,
    Tie = 7,
    NormalMagnifier = 8,
    PlusMagnifier = 9,
    Belt = 10,
    Scarf = 11,
};

/// Why the app last went to the background.
enum class LEAVE_APP_TYPE { normal = 0, rewardAd = 1, insertAd = 3 };
ENUM_NAMES(LEAVE_APP_TYPE, normal, rewardAd, insertAd)

}  // namespace Tovrin::Common
