/*
 * Holds the state of one run behind a process-wide pointer, through which the free accessors reach
 * it. Step moves the clock first, so that input, signals and scene see the new time, and a pause
 * leaves out the scene's updates, routines and tweens. Signals run through Guarded, so an
 * exception from a handler becomes a fault and the frame goes on.
 */
#include "engine/core/engine.h"

#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;

}  // namespace

Engine::Engine(EngineConfig config) : device_(std::move(config.Device)), random_(config.Seed) {
    // Thrown before the pointer is set, so the running engine stays current.
    if (currentEngine) throw std::logic_error("an engine is already running");
    currentEngine = this;
    ResolveAsset = FindAsset;
    // Made first, so that they outlive every global that uses them.
    Global<RoutineScheduler>();
    Global<TweenRunner>();
    Global<Scene>();
}

Engine::~Engine() {
    shuttingDown_ = true;
    CurrentScene().TearDown();
    Global<RoutineScheduler>().Clear();
    Global<TweenRunner>().Clear();
    // Saving handlers may still use the globals, which are cleared further down.
    Guarded("saving", Suspending);
    // Handlers can capture globals, as the audio mixer's does, so they are dropped before those
    // are destroyed.
    FrameBegan.Clear();
    FrameEnded.Clear();
    Suspending.Clear();
    Logged.Clear();
    ResolveAsset = nullptr;
    globals_.Clear();
    // Reset last, because destructors of globals may still call Current.
    currentEngine = nullptr;
}

Engine& Engine::Current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

bool Engine::Exists() {
    return currentEngine != nullptr;
}

void Engine::Step(float seconds) {
    AdvanceClock(paused_ ? 0.0f : seconds);
    Input().BeginFrame();
    Guarded("start of frame", FrameBegan);
    Global<PointerRouter>().Step();
    if (!paused_) StepScene();
    CurrentScene().Collect();
    Guarded("end of frame", FrameEnded);
}

void Engine::AdvanceClock(float seconds) {
    ++clock_.Frame;
    clock_.UnscaledDelta = seconds;
    // At a scale of 0.5, a step of 0.02 seconds moves Now by 0.01 and UnscaledNow by 0.02.
    clock_.Delta = seconds * clock_.Scale;
    clock_.UnscaledNow += clock_.UnscaledDelta;
    clock_.Now += clock_.Delta;
}

void Engine::StepScene() {
    CurrentScene().Update();
    Global<RoutineScheduler>().Step(false);
    Global<TweenRunner>().Step();
    CurrentScene().LateUpdate();
    Global<RoutineScheduler>().Step(true);
}

void Engine::SetPaused(bool paused) {
    // A repeated call changes nothing, so each pause saves once.
    if (paused == paused_) return;
    paused_ = paused;
    CurrentScene().Pause(paused);
    if (paused) Guarded("saving", Suspending);
}

Globals& Globals::Current() {
    return Engine::Current().globals_;
}
Clock& Time() {
    return Engine::Current().clock_;
}
DeviceInfo& Device() {
    return Engine::Current().device_;
}
RandomSource& Random() {
    return Engine::Current().random_;
}
const std::vector<std::string>& Faults() {
    return Engine::Current().faults_;
}

void ReportFault(std::string description) {
    // A fault in an update repeats every frame; the first ones tell the story.
    constexpr std::size_t kMaxFaultsKept = 200;
    Log::Error("{}", description);
    // Without an engine, or past the limit, a fault is only logged.
    if (currentEngine && currentEngine->faults_.size() < kMaxFaultsKept) {
        currentEngine->faults_.push_back(std::move(description));
    }
}

}  // namespace engine
