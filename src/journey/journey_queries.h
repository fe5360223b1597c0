/*
 * Declares the questions that other code can put to the journey. Each query is an object that
 * carries its arguments in fields set by the constructor and answers in OnDo, which reads the
 * models or the storage.
 */
#pragma once

#include <string>

#include "app/resource_tables.h"
#include "journey/push_map_activity_model.h"
#include "klondike/game_model.h"

namespace Tovrin::Common {

/// The current game is a journey level.
class CheckPushMapModeQuery final : public AbstractQuery<bool> {
    bool OnDo() override { return GetModel<GameModel>().IsPushMapLevel(); }
};

using CheckHasTaskLevelQuery = CheckPushMapModeQuery;

class GetCurLevelTypeQuery final : public AbstractQuery<LEVEL_TYPE> {
    LEVEL_TYPE OnDo() override;
};

/// "J-" and the level's index in a journey level, else empty.
class GetCurLevelLocationQuery final : public AbstractQuery<std::string> {
    std::string OnDo() override;
};

// Goes by the file name alone, whatever game is in play.
class CheckPushMapLevelConfigQuery final : public AbstractQuery<bool> {
public:
    explicit CheckPushMapLevelConfigQuery(std::string fileName) : FileName(std::move(fileName)) {}
    std::string FileName;

private:
    bool OnDo() override { return FileName == LevelRes::PushMapLevels; }
};

/// Plan B plays other deals in its first levels.
class GetPushMapLevelsabTestQuery final : public AbstractQuery<DevicePlan2> {
    DevicePlan2 OnDo() override;
};

// Fixed to plan A; no configuration or user setting is consulted.
class GetPushMapForcePopBigAbTestPlanQuery final : public AbstractQuery<DevicePlan> {
    DevicePlan OnDo() override { return DevicePlan::planA; }
};

// The number counts from 1 along the whole path, like the keys of imgLevelMap. Whether the photo
// is unlocked already makes no difference.
class CheckLevelHasImgQuery final : public AbstractQuery<bool> {
public:
    explicit CheckLevelHasImgQuery(int number) : level(number) {}
    int level;

private:
    bool OnDo() override { return GetModel<PushMapActivityModel>().imgLevelMap.contains(level); }
};

class IsPushMapClearQuery final : public AbstractQuery<bool> {
    bool OnDo() override { return GetModel<PushMapActivityModel>().IsAllLevelComplete(); }
};

// Matches the stored registration version exactly: "1.3.0" gives true, "1.3.1" false.
class FirstRegisterIn130Query final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// The player had unlocked the journey of an earlier version.
class OldVersionJourneyUnlockedQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

// True once the level has been won, failed or completed, until ClearDataWhenStartNewLevel resets
// it.
class CheckPushMapTaskEndQuery final : public AbstractQuery<bool> {
    bool OnDo() override { return GetModel<PushMapActivityModel>().IsTaskEnd.Value(); }
};

// Judges the cards against the target only. The limit and IsTaskEnd play no part, so callers test
// those themselves.
class CheckPushMapLevelSuccessQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// The level is decided, one way or the other.
class CheckPushMapLevelInterruptQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

// Needs the pile as well as the card, and is judged on the cards as they lie at the time of
// asking.
class CheckShakeCardQuery final : public AbstractQuery<bool> {
public:
    CheckShakeCardQuery(int cardId, PilesType type) : CardId(cardId), Type(type) {}
    int CardId;
    PilesType Type;

private:
    bool OnDo() override;
};

// Depends on the card's id alone, not on where it lies.
class CheckTargetCardQuery final : public AbstractQuery<bool> {
public:
    explicit CheckTargetCardQuery(int cardId) : CardId(cardId) {}
    int CardId;

private:
    bool OnDo() override { return GetModel<PushMapActivityModel>().GetTargetTaskHandle().IsTargetCard(CardId); }
};

}  // namespace Tovrin::Common
