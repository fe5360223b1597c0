#pragma once

#include <cstdint>
#include <limits>

#include "framework/architecture/easy_event.h"
#include "framework/architecture/singleton.h"
#include "framework/utils/ordered_map.h"

namespace Tovrin::Framework {

enum class TimerType { CorePlayTimer = 0, CountDownAdTimer = 1, PushMapCountTimer = 2, PerspectiveTimer = 3 };

/// Counts whole seconds once TimerMgr drives it. Its own operations only set the flags and run the actions.
class Timer {
public:
    static constexpr std::int64_t TotalTime = std::numeric_limits<std::int64_t>::max();

    void Init() { Enter(false); }
    void Start() { Enter(false, &StartAction); }
    void Pause() { Enter(true, &PauseAction); }
    void Continue() { Enter(false, &ContinueAction); }
    void Stop() { Enter(true, &StopAction); }
    void UnRegisterAllAction();

    std::int64_t GetDurationTime() const { return curTime; }
    void SetDurationTime(std::int64_t time) { curTime = time; }
    /// "mm:ss", with the minutes not wrapped.
    std::string GetDurationTimeStr() const;
    bool IsTimerRunning() const { return isRunning; }
    bool IsTimerPause() const { return isPause; }

    std::int64_t curTime = 0;
    bool isPause = false;
    bool isRunning = false;
    EasyEvent<> StartAction;
    EasyEvent<> PauseAction;
    EasyEvent<> ContinueAction;
    EasyEvent<> StopAction;
    /// Runs once a tick, after `curTime` has grown.
    EasyEvent<> UpdateAction;

private:
    void Enter(bool paused, const EasyEvent<>* action = nullptr);
};

/// Drives at most one timer of each type. An operation on a type without a timer does nothing, and any of them may be
/// called from a timer's own actions.
class TimerMgr final : public MonoSingleton<TimerMgr> {
public:
    /// When the type is taken, the earlier timer stays.
    void RegisterTimer(TimerType type, const std::shared_ptr<Timer>& timer);
    void UnRegisterTimer(TimerType type);
    /// Null when the type is free.
    std::shared_ptr<Timer> GetTimer(TimerType type) const;

    void StartTimer(TimerType type) { Apply(type, &Timer::Start); }
    void PauseTimer(TimerType type) { Apply(type, &Timer::Pause); }
    void ContinueTimer(TimerType type) { Apply(type, &Timer::Continue); }
    void StopTimer(TimerType type) { Apply(type, &Timer::Stop); }
    void StartAllTimer();
    void StopAllTimer();

private:
    static Routine Tick(std::shared_ptr<Timer> timer);
    void Apply(TimerType type, void (Timer::*operation)());
    void RestartRoutine(TimerType type);

    OrderedMap<TimerType, std::shared_ptr<Timer>> timers_;
    OrderedMap<TimerType, RoutineHandle> routines_;
};

}  // namespace Tovrin::Framework
