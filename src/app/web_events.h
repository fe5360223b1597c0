/*
 * Plain data carriers: a sender fills in a struct, and its type decides which request is meant.
 * Members have defaults, so a field left out goes as zero, false or empty text.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/enums.h"

// Events that become requests to the game server. Their senders never hear back.
namespace Tovrin::Common {

// Carries no data; the type alone is the message.
struct WebUserLoginEvent {};

struct WebPostReportEvent {
    // Six members of one type: the compiler cannot notice two swapped values, so their order
    // matters to positional initialisers.
    std::string eventType, key, value, extra1, extra2, extra3;
};

struct WebLevelEnterReportEvent {
    int level = 0;
    std::string levelid, levellocation;
    ENUM_ENTER_GAME_LEVEL_TYPE mode{};
    LEVEL_TYPE leveltype{};
    int draw3 = 0;
    bool quickplay = false;
    int backgroundId = 0, cardbackId = 0, cardfaceId = 0;
};

struct WebLevelEndReportEvent {
    std::string levelid, levellocation;
    int level = 0;
    // The braces give an enum the value zero, whichever enumerator that is.
    ENUM_ENTER_GAME_LEVEL_TYPE mode{};
    ENUM_GAME_FAILED_TYPE failmode{};
    ENUM_EXIT_GAME_LEVEL_TYPE result{};
    LEVEL_TYPE leveltype{};
    int score = 0, moves = 0, validmove = 0;
    int backgroundId = 0, cardbackId = 0, cardfaceId = 0;
    int undo = 0, hint = 0, magicwand = 0, deadend = 0;
    // 64 bits, since these values may exceed the 2,147,483,647 that a 32-bit int can hold.
    std::int64_t startat = 0, duration = 0, endat = 0;
    int draw3 = 0;
    bool quickplay = false;
    std::vector<int> overtimepoint;
    int beforeclickopencardvalidmove = 0, clickopencardcount = 0;
    int pushMapMagicCount = 0, pushMapTimePropCount = 0, pushMapStepPropCount = 0;
    int deadlockstockcount = 0, quickplaycount = 0, foundationtotablecount = 0, revealusecount = 0;
};

struct WebJourneyReportEvent {
    int entrytime = 0, step = 0;
    ENUM_JOURNEY_EVENT_TYPE type{};
    int extra1 = 0, extra2 = 0, extra3 = 0;
};

struct WebStripReportEvent {
    int totallevel = 0;
    ENUM_STRIP_EVENT_TYPE type{};
    int extra1 = 0, extra2 = 0, extra3 = 0;
};

struct WebReportFireBaseTokenEvent {
    std::string token;
};

struct WebGetVersionConfigEvent {};
struct WebGetClientConfigEvent {};

/// Downloads one configuration file; `Key` is its group.
struct WebGetConfigEvent {
    std::string Key, ConfigName, Version, Host, BaseUrl, CommonBaseUrl;
};

}  // namespace Tovrin::Common
