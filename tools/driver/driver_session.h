#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host/game_run.h"

namespace engine {
class GlWindow;
class Renderer;
}  // namespace engine

namespace driver {

/// The whole game without a window, on a virtual clock of 60 frames a second, driven one command line at a time.
/// Each command answers with one line of JSON; what the game logs goes elsewhere.
class DriverSession {
public:
    static constexpr float kFrame = 1.0f / 60;

    DriverSession(const host::HostOptions& options, double wallClockAtStart);
    ~DriverSession();

    nlohmann::ordered_json Execute(const std::string& line);
    bool IsOver() const { return over_ || run_.IsQuitRequested(); }

private:
    void Frames(int count);
    void Wait(float seconds);
    void Finger(const std::string& action, std::istream& arguments);
    void Key(const std::string& name);
    void Background(float seconds);
    void Ads(std::istream& arguments);
    void Shot(const std::string& file);
    /// The main thread's CPU time in its worst frame and the number of frames since the last ask.
    nlohmann::ordered_json FrameCpu();

    double wallClockAtStart_;
    double secondsAway_ = 0;
    host::GameRun run_;
    std::unique_ptr<engine::GlWindow> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    bool over_ = false;
    double worstFrameCpu_ = 0;
    int framesSinceAsked_ = 0;
};

}  // namespace driver
