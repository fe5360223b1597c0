#pragma once

#include <cstdint>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

/// The three clocks of a game: the play clock, the idle countdown and the reveal timer. The latter two are paused,
/// continued and stopped along with the play clock.
namespace Tovrin::Klondike {

/// The play clock's count, which stays readable after it is stopped; 0 when there is no clock.
std::int64_t PlayClockSeconds();

class StartCorePlayTimerCommand final : public AbstractCommand {
public:
    explicit StartCorePlayTimerCommand(bool setHand = false) : forSetHand(setHand) {}
    bool forSetHand;

private:
    void HandleModelData() override;
    void HandleEvent() override;
    void RegisterClock();
};

class PauseCorePlayTimerCommand final : public AbstractCommand {
    void HandleEvent() override;
};

/// Holds the play clock once a game's win is decided, by its table or by its picture, and nothing continues it then.
/// The show that leads to the win is not play, so the win counts the same seconds whether its show plays out or a kill
/// cuts it off.
class HoldCorePlayTimerWhenWonCommand final : public AbstractCommand {
    void HandleEvent() override;
};

class ContinueCorePlayTimerCommand final : public AbstractCommand {
    void HandleEvent() override;
};

class StopCorePlayTimerCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;
};

class UnRegisterCorePlayTimerCommand final : public AbstractCommand {
    void HandleEvent() override;
};

/// Starts the idle countdown, which first pauses the play clock and then asks for an interstitial.
class StartCountDownShowAdTimer final : public AbstractCommand {
public:
    static constexpr int OVER_TIME_NO_MOVE_JUDGE_TIME = 5;
    static constexpr int COUNT_DOWN_PAUSE_TIMER_CD = 91;
    static constexpr int COUNT_DOWN_WAITE_SHOW_AD_CD = 101;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

/// The player acted: records a long gap since the last action and restarts the idle count.
class ResetCountDownShowAdTimerDurationCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class PauseCountDownShowAdTimerCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class ContinueCountDownShowAdTimerCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class StopCountDownShowAdTimerCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Shows the face-down cards for a while. A new reveal replaces a running one.
class StartPerspectiveTimerCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class PausePerspectiveTimerCommand final : public AbstractCommand {
    void HandleEvent() override;
};

class ContinuePerspectiveTimerCommand final : public AbstractCommand {
    void HandleEvent() override;
};

class StopPerspectiveTimerCommand final : public AbstractCommand {
    void HandleEvent() override;
};

class UnRegisterPerspectiveTimerCommand final : public AbstractCommand {
    void HandleEvent() override;
};

}  // namespace Tovrin::Klondike
