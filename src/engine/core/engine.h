#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/core/device.h"
#include "engine/core/fault.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/core/time.h"

namespace engine {

struct EngineConfig {
    DeviceInfo Device;
    std::uint32_t Seed = 1;
};

/// One run of the game: its scene, clock and services. Time and input enter only here, so a run can be replayed.
/// A process has at most one at a time.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    /// Runs the quit hooks, destroys the scene and then the globals.
    ~Engine();

    static Engine& Current();
    static bool Exists();

    /// One frame: input, starts, updates, routines, tweens, late updates, end-of-frame routines, destruction.
    /// While paused the clock stands and only the UI's input and the frame signals run, so an overlay can be closed.
    void Step(float seconds);

    /// Sends the game to the background or brings it back.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    /// Asks the host to end the run.
    void Quit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    /// True while the scene is being torn down.
    bool IsShuttingDown() const { return shuttingDown_; }

    Signal<> FrameBegan;
    Signal<> FrameEnded;
    /// After the pause hooks, and after the scene's tear-down: the moment to save.
    Signal<> Suspending;
    Signal<Log::Level, std::string_view> Logged;

    /// Finds the assets that templates name. A miss is null.
    std::function<AssetPtr(std::string_view path)> ResolveAsset;

private:
    friend Clock& Time();
    friend DeviceInfo& Device();
    friend RandomSource& Random();
    friend void ReportFault(std::string);
    friend const std::vector<std::string>& Faults();
    friend Globals;

    void AdvanceClock(float seconds);
    void StepScene();

    DeviceInfo device_;
    Clock clock_;
    RandomSource random_;
    std::vector<std::string> faults_;
    Globals globals_;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
