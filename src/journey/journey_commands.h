#pragma once

#include "journey/push_map_activity_model.h"

namespace Tovrin::Common {

/// Reads the journey's path from its configuration.
class InitPushMapCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Fixes the path's length without marking it as grown.
class SetCurVersionPushMapMaxLevelCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Counts a won game towards unlocking the journey.
class ReduceUnlockPushMapNeedLevelCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;

    bool unlockPushMap_ = false;
};

/// Moves on along the path, and awards the level's photo if it has one.
class CurPushMapLevelCompleteCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class AddEnterPushMapTimeCommand final : public AbstractCommand {
    void HandleModelData() override { GetModel<PushMapActivityModel>().AddPushMapEnterTime(); }
};

/// The player has cleared the path and asks for more levels.
class OnClickRequestCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class ReportPushMapEventCommand final : public AbstractCommand {
public:
    explicit ReportPushMapEventCommand(ENUM_JOURNEY_EVENT_TYPE eventType, int extraValue = 0)
        : type(eventType), extra(extraValue) {}
    ENUM_JOURNEY_EVENT_TYPE type;
    int extra;

private:
    void HandleEvent() override;
};

/// Wins the level, once, when its target is met.
class CheckPushMapTaskSuccessCommand final : public AbstractCommand {
    void HandleEvent() override;
};

/// Fails the level, once, when its limit has run out short of the target.
class CheckPushMapTaskFailedCommand final : public AbstractCommand {
    void HandleEvent() override;
};

class ResetPushMapLevelTaskDataCommand final : public AbstractCommand {
    void HandleModelData() override { GetModel<PushMapActivityModel>().ClearDataWhenStartNewLevel(); }
};

/// Puts the current photo behind the table in a journey game.
class CheckSetPushMapCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Counts every won game towards unlocking the journey for as long as it lives.
class PushActivityManager : public ICanRegisterEvent, public ICanSendCommand {
public:
    PushActivityManager();

private:
    void OnGameWin();
};

}  // namespace Tovrin::Common
