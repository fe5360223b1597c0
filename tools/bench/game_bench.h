#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/frame_clock.h"
#include "engine/store/key_value_store.h"

namespace engine {
class GlWindow;
class Renderer;
}  // namespace engine

namespace host {
class GameRun;
}

namespace bench {

/// The whole game on the bench's GL context, stepped and drawn frame by frame as the window does, on a clock of 60
/// frames a second, with every frame's real cost timed. Input goes in as the window's would.
class GameBench {
public:
    GameBench(engine::GlWindow& window, std::filesystem::path dataDir);
    ~GameBench();

    /// Real seconds from making the engine to the first frame that shows the dealt table.
    struct Start {
        /// The frames' own work, without the waits for the next frame.
        double Measured = 0;
        /// As a window keeps to the frame rate: no frame takes less than its share of a second.
        double Paced = 0;
        /// On to the end of the deal's flight, when the table first rests.
        double ToRest = 0;
    };
    /// Makes the engine and steps until the table has been dealt and rests.
    Start StartToFirstDeal();
    /// Steps one frame and draws it unless it equals the last; returns its real cost.
    double Frame();
    /// Steps frames for so many seconds of game time; the clock times those that are drawn.
    void Run(double seconds, FrameClock* clock = nullptr);
    /// Steps frames for so many seconds of game time without drawing them, as the driver waits, and draws the last.
    void Skip(double seconds);
    /// Steps until a frame is left undrawn, at most for the given game time.
    void RunToRest(double seconds, FrameClock* clock = nullptr);
    /// Ends the run in order, as closing the window does.
    void Quit();

    /// Taps the first button of that name or handler that a press would reach now; false when there is none.
    bool TapButton(const std::string& name, FrameClock* clock = nullptr);
    void Tap(float x, float y, FrameClock* clock = nullptr);
    /// Drags a face-up card of a column across the table and back for the given number of frames.
    bool Drag(int frames, FrameClock* clock);
    void Back(FrameClock* clock = nullptr);
    /// Quits, stores these values over the saved ones, as a player's earlier run would have left them, and launches
    /// again on to the dealt table, which is then given up to `restSeconds` of game time to come to rest.
    void Relaunch(const engine::KeyValueStore::Values& stored, double restSeconds = 30);
    /// The stored values of a journey that is open with `levelsWon` levels behind it.
    static engine::KeyValueStore::Values JourneyOpenAt(int levelsWon);
    /// Relaunches with the journey open at `levelsWon` and opens its map; false when the map does not show.
    bool OpenJourneyMap(int levelsWon);
    /// Swipes the middle of the screen up (or down) by `reach` pixels over `frames` frames, then lets it coast for a
    /// second; every frame is timed.
    void Swipe(float reach, int frames, FrameClock* clock);
    nlohmann::json Scene() const;
    /// A stored value as text, or "" when there is none.
    static std::string Stored(const std::string& key);

    /// Frames drawn since the count was last taken.
    int TakeDrawnFrames() { return std::exchange(drawnFrames_, 0); }
    const FrameClock& AllFrames() const { return allFrames_; }
    /// The game's own part of the last tap's two frames, with the store's commits at their ends, and without the
    /// drawing.
    double LastTapStep() const { return lastTapStep_; }

private:
    void Launch();

    engine::GlWindow& window_;
    std::filesystem::path dataDir_;
    double gameSeconds_ = 0;
    std::unique_ptr<host::GameRun> run_;
    std::unique_ptr<engine::Renderer> renderer_;
    FrameClock allFrames_;
    int drawnFrames_ = 0;
    bool lastDrawn_ = true;
    double lastStep_ = 0;
    /// Set while the frames are not measured: each waits for the workers, as if it had lasted long enough.
    bool awaitWorkers_ = false;
    double lastTapStep_ = 0;
};

}  // namespace bench
