/*
 * Moves timers between their states and drives each with a routine that adds a second to curTime
 * per pass. An operation through TimerMgr first sets the flags and runs the timer's action, then
 * replaces the routine. Stopping leaves curTime as it is.
 */
#include "framework/utils/timer.h"

#include "framework/utils/time_utils.h"

namespace Tovrin::Framework {

void Timer::Enter(bool paused, const EasyEvent<>* action) {
    isPause = paused;
    isRunning = false;
    if (action) action->Trigger();
}

void Timer::UnRegisterAllAction() {
    for (auto* action : {&StartAction, &PauseAction, &ContinueAction, &StopAction, &UpdateAction}) action->Clear();
}

std::string Timer::GetDurationTimeStr() const {
    return TimeUtils::FormatTwoTime(curTime);
}

void TimerMgr::RegisterTimer(TimerType type, const std::shared_ptr<Timer>& timer) {
    // Init runs only when the timer was really added, so a refused one keeps its state.
    if (timer && timers_.emplace(type, timer).second) timer->Init();
}

void TimerMgr::UnRegisterTimer(TimerType type) {
    if (const auto timer = GetTimer(type)) timer->UnRegisterAllAction();
    timers_.erase(type);
    routines_[type].Stop();
}

std::shared_ptr<Timer> TimerMgr::GetTimer(TimerType type) const {
    return timers_.contains(type) ? timers_.at(type) : nullptr;
}

void TimerMgr::StartAllTimer() {
    for (const auto& [type, timer] : timers_) RestartRoutine(type);
}

void TimerMgr::StopAllTimer() {
    // Walks a copy, because a stop action may register or remove timers.
    for (const auto& [type, timer] : OrderedMap(timers_)) StopTimer(type);
}

void TimerMgr::Apply(TimerType type, void (Timer::*operation)()) {
    const auto timer = GetTimer(type);
    if (!timer) return;
    (*timer.*operation)();
    // The action may have removed or replaced this timer; its routine is then no longer ours to
    // restart.
    if (GetTimer(type) == timer) RestartRoutine(type);
}

/// The new routine of a paused timer ends at once.
void TimerMgr::RestartRoutine(TimerType type) {
    // The old routine ends first, or two of them would count the same timer.
    routines_[type].Stop();
    routines_[type] = StartRoutine(Tick(GetTimer(type)));
}

Routine TimerMgr::Tick(std::shared_ptr<Timer> timer) {
    // The check against TotalTime also keeps the increment from overflowing.
    while (!timer->isPause && timer->curTime != Timer::TotalTime) {
        timer->isRunning = true;
        co_await WaitSeconds(1);
        ++timer->curTime;
        timer->UpdateAction.Trigger();
    }
}

}  // namespace Tovrin::Framework
