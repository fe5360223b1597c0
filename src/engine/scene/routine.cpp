/*
 * Runs coroutines in slices across frames. Start runs a routine up to its first wait, and Step
 * later resumes those whose wait is over. Awaiting a Routine makes it the innermost frame of the
 * same run, while awaiting a Wait stores the condition that hands control back to the scheduler.
 * Stopped runs give up their frames at once, or after the current step if they are executing.
 */
#include "engine/scene/routine.h"

#include <optional>

#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"

namespace engine {

// The state of one started routine. Outermost owns the first coroutine frame, and Innermost is the
// one to resume next, which may be a nested routine.
struct RunningRoutine {
    const Component* Owner = nullptr;
    std::string Name;
    std::optional<Routine> Outermost;
    Routine::Frame Innermost;
    std::optional<Wait> Waiting;
    std::int64_t WaitingSince = 0;
    bool InStep = false;
    bool Stopped = false;

    void Stop() {
        Stopped = true;
        // A coroutine must not be destroyed while it executes. Resume calls Stop again once the
        // step is over.
        if (InStep) return;
        Waiting.reset();
        Outermost.reset();
    }
};

namespace {

/// Keeps a sum of frame times from missing its mark by a rounding error.
constexpr double kTimeTolerance = 1e-5;

Wait WaitOn(const double& clock, float seconds) {
    // The clock is captured by reference and read anew at each check. At 10.0, a wait of 0.5 is
    // due from 10.49999.
    return WaitUntil([&clock, due = clock + seconds - kTimeTolerance] { return clock >= due; });
}

bool IsDue(const RunningRoutine& run, bool endOfFrame) {
    if (run.Stopped || !run.Waiting || run.Waiting->AtEndOfFrame != endOfFrame) return false;
    if (endOfFrame) return true;
    // A wait never ends in the frame it began in. Without a condition it ends in the next one.
    return Time().Frame > run.WaitingSince && (!run.Waiting->IsOver || run.Waiting->IsOver());
}

}  // namespace

void Routine::await_suspend(Frame caller) const {
    frame_.promise().Caller = caller;
    frame_.promise().Run = caller.promise().Run;
    // Control falls back to the loop in Resume, which finds no wait and so resumes the nested
    // routine straight away.
    frame_.promise().Run->Innermost = frame_;
}

void Routine::await_resume() const {
    // Passes a nested routine's exception into the routine that awaited it. For the outermost,
    // Resume calls this itself under Guarded.
    if (frame_.promise().Error) std::rethrow_exception(frame_.promise().Error);
}

void Wait::await_suspend(Routine::Frame frame) const {
    // A stored wait is what ends the loop in Resume.
    frame.promise().Run->Waiting = *this;
    frame.promise().Run->WaitingSince = Time().Frame;
}

Wait NextFrame() {
    return {};
}
Wait EndOfFrame() {
    return {nullptr, true};
}
Wait WaitSeconds(float seconds) {
    return WaitOn(Time().Now, seconds);
}
Wait WaitUnscaledSeconds(float seconds) {
    return WaitOn(Time().UnscaledNow, seconds);
}
Wait WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

bool RoutineHandle::IsRunning() const {
    const auto run = run_.lock();
    return run && !run->Stopped;
}

void RoutineHandle::Stop() const {
    if (const auto run = run_.lock()) run->Stop();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    const auto run = std::make_shared<RunningRoutine>();
    run->Owner = &owner;
    run->Name = std::move(name);
    run->Innermost = routine.frame_;
    // Must be set before the first resume, since both kinds of await reach the run through the
    // promise.
    run->Innermost.promise().Run = run.get();
    run->Outermost.emplace(std::move(routine));
    // Listed before its first step, so that a stop by owner or name during that step finds it.
    running_.push_back(run);
    Resume(*run);
    return RoutineHandle(run);
}

void RoutineScheduler::Resume(RunningRoutine& run) {
    run.InStep = true;
    run.Waiting.reset();
    // One step may pass through several routines: it enters nested ones and returns to their
    // callers until something waits or the outermost ends.
    while (!run.Waiting) {
        const Routine::Frame frame = run.Innermost;
        frame.resume();
        if (!frame.done()) continue;
        if (!frame.promise().Caller) {
            Guarded("routine", [&] { run.Outermost->await_resume(); });
            run.Stopped = true;
            break;
        }
        run.Innermost = frame.promise().Caller;
    }
    run.InStep = false;
    if (run.Stopped) run.Stop();
}

void RoutineScheduler::Stop(const Component& owner, const std::string& name) {
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i]->Owner == &owner && (name.empty() || running_[i]->Name == name)) running_[i]->Stop();
    }
}

void RoutineScheduler::Step(bool endOfFrame) {
    // Walks a copy, so routines may be started during the step. Those are not stepped in this
    // pass, and the shared pointers keep each run alive.
    for (const auto& run : std::vector(running_)) {
        try {
            // Stopped is tested again because the wait's condition is arbitrary code that may have
            // stopped the run. An exception from it ends only this routine.
            if (IsDue(*run, endOfFrame) && !run->Stopped) Resume(*run);
        } catch (const std::exception& error) {
            ReportFault(std::string("routine's wait: ") + error.what());
            run->Stop();
        }
    }
    std::erase_if(running_, [](const auto& run) { return run->Stopped; });
}

void RoutineScheduler::Clear() {
    for (const auto& run : std::exchange(running_, {})) run->Stop();
}

}  // namespace engine
