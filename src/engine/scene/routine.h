#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
struct RunningRoutine;

/// A sequence of steps spread over frames: a coroutine that a component starts with StartRoutine.
/// It can `co_await` a Wait, or another Routine, which then runs in its place until it ends.
/// Take arguments by value, and write no capturing coroutine lambdas.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        RunningRoutine* Run = nullptr;
        Frame Caller;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Frame caller) const;
    void await_resume() const;

private:
    friend class RoutineScheduler;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

/// What a routine waits for. Every wait but EndOfFrame costs at least one frame.
struct [[nodiscard]] Wait {
    std::function<bool()> IsOver;
    bool AtEndOfFrame = false;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const noexcept {}
};

Wait NextFrame();
Wait EndOfFrame();
Wait WaitSeconds(float seconds);
Wait WaitUnscaledSeconds(float seconds);

/// GCC 12 destroys a lambda written inside a co_await twice: capture only `this`, references and plain values there,
/// or name the lambda first.
Wait WaitUntil(std::function<bool()> condition);

/// Refers to a started routine; harmless once that has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> run) : run_(std::move(run)) {}

    bool IsRunning() const;
    /// A routine stopped from inside finishes its step.
    void Stop() const;

private:
    std::weak_ptr<RunningRoutine> run_;
};

/// Steps all routines, in the order they were started.
class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    /// Stops the owner's routines of that name, or all of them for an empty name.
    void Stop(const Component& owner, const std::string& name);
    void Step(bool endOfFrame);
    void Clear();

private:
    static void Resume(RunningRoutine& run);

    std::vector<std::shared_ptr<RunningRoutine>> running_;
};

}  // namespace engine
