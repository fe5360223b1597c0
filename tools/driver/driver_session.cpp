/*
 * Runs the game under text commands, one line in and one JSON reply out. Execute picks a handler;
 * those for waiting, input and absence go through Frames, the one place that calls Step, so the
 * game advances by whole frames of fixed length. The wall clock it is given is the sum of the
 * start time, the engine's own time and secondsAway_, not the real time. A BadCommand becomes an
 * error reply and the session goes on, while other exceptions reach the caller.
 */
#include "driver_session.h"

#include <time.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/workers.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/platform/gl_window.h"
#include "scene_report.h"
#include "sdk/ad_script.h"

namespace driver {
namespace {

/// A command's mistake, answered as an error; the run goes on.
struct BadCommand : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The longest wait or absence one command may ask for.
constexpr float kLongestWait = 24 * 60 * 60;

/// The calling thread's own CPU time, in seconds; it stands while the thread waits.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

float ReadSeconds(std::istream& arguments) {
    float seconds = 0;
    // Extraction fails on a missing or malformed number. The finite check also stops NaN, which
    // would slip past both comparisons.
    if (!(arguments >> seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > kLongestWait) {
        throw BadCommand("needs a number of seconds from 0 to 86400");
    }
    return seconds;
}

/// A point of the logical screen, given from its top left corner, from its bottom left corner.
engine::Vec2 ReadPoint(std::istream& arguments) {
    float x = 0;
    float y = 0;
    if (!(arguments >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) throw BadCommand("needs X and Y");
    // On a screen 1000 high, a point 100 from the top becomes 900 from the bottom.
    return {x, engine::Device().ScreenSize.y - y};
}

std::string Rest(std::istream& arguments) {
    std::string rest;
    // Skips leading blanks but keeps those inside, so file names and typed text may contain
    // spaces. If nothing is left, the result is empty.
    std::getline(arguments >> std::ws, rest);
    return rest;
}

}  // namespace

DriverSession::DriverSession(const host::HostOptions& options, double wallClockAtStart)
    : wallClockAtStart_(wallClockAtStart),
      run_(
          options, [this] { return wallClockAtStart_ + secondsAway_ + engine::Time().UnscaledNow; }, 0, options.Seed) {
    // Set before Start, so that it is in place for whatever the game does while starting.
    run_.Device().Minimise = [this] { run_.SetPaused(true); };
    run_.Start();
}

DriverSession::~DriverSession() {
    // The renderer goes first, because releasing GL objects takes a living context, and that
    // belongs to the window.
    renderer_.reset();
    window_.reset();
}

nlohmann::ordered_json DriverSession::Execute(const std::string& line) {
    std::istringstream arguments(line);
    std::string command;
    arguments >> command;
    try {
        if (command == "wait") {
            Wait(ReadSeconds(arguments));
        } else if (command == "down" || command == "move" || command == "up" || command == "tap") {
            Finger(command, arguments);
        } else if (command == "key") {
            Key(Rest(arguments));
        } else if (command == "type") {
            engine::Input().FeedText(Rest(arguments));
            Frames(1);
        } else if (command == "background") {
            Background(ReadSeconds(arguments));
        } else if (command == "ads") {
            Ads(arguments);
        } else if (command == "shot") {
            Shot(Rest(arguments));
        } else if (command == "scene") {
            return DescribeScene();
        } else if (command == "cpu") {
            return FrameCpu();
        } else if (command == "quit") {
            // Only raises a flag; the command itself is still answered with ok.
            over_ = true;
        } else {
            throw BadCommand(command.empty() ? "an empty line is no command" : "unknown command " + command);
        }
        return {{"ok", true}};
    } catch (const BadCommand& error) {
        return {{"ok", false}, {"error", command + ": " + error.what()}};
    }
}

void DriverSession::Frames(int count) {
    for (int i = 0; i < count && !run_.IsQuitRequested(); ++i) {
        // Transfers and worker jobs are waited for before each step, so that what a frame finds
        // does not hang on how fast they ran.
        engine::Http().AwaitNewTransfers();
        engine::Workers::Shared().AwaitIdle();
        // The game's clock stands while it is in the background, say under a full-screen ad; the wall clock does not.
        if (engine::Engine::Current().IsPaused()) secondsAway_ += kFrame;
        // Only the frame itself counts: the waits above are the driver's, and a window's game never makes them.
        const double before = ThreadCpuSeconds();
        run_.Step(kFrame);
        worstFrameCpu_ = std::max(worstFrameCpu_, ThreadCpuSeconds() - before);
        ++framesSinceAsked_;
    }
}

nlohmann::ordered_json DriverSession::FrameCpu() {
    nlohmann::ordered_json reply{{"ok", true}, {"frames", framesSinceAsked_}, {"worst", worstFrameCpu_}};
    // Asking starts a new count, so the next reply covers only the frames run after this one. If
    // there were none, it reports 0 for both.
    worstFrameCpu_ = 0;
    framesSinceAsked_ = 0;
    return reply;
}

void DriverSession::Wait(float seconds) {
    // Rounds to the nearest whole frame but asks for at least one, so "wait 0" still lets the game
    // take a step.
    Frames(std::max(1, static_cast<int>(std::lround(seconds / kFrame))));
}

void DriverSession::Finger(const std::string& action, std::istream& arguments) {
    if (action == "up") {
        // Takes no coordinates: the finger lifts where the pointer is.
        engine::Input().FeedUp(engine::Input().PointerPosition());
        return Frames(1);
    }
    const engine::Vec2 point = ReadPoint(arguments);
    if (action == "move") {
        engine::Input().FeedMove(point);
        return Frames(1);
    }
    engine::Input().FeedDown(point);
    // The press gets a frame of its own, so a tap reaches the game as down in one frame and up in
    // the next.
    Frames(1);
    if (action == "tap") {
        engine::Input().FeedUp(point);
        Frames(1);
    }
}

void DriverSession::Key(const std::string& name) {
    static const std::map<std::string, engine::Key> keys{{"escape", engine::Key::Escape},
                                                         {"z", engine::Key::Z},
                                                         {"backspace", engine::Key::Backspace},
                                                         {"enter", engine::Key::Enter}};
    const auto found = keys.find(name);
    // Thrown before anything is fed, so an unknown name leaves the game as it was.
    if (found == keys.end()) throw BadCommand("knows escape, z, backspace and enter");
    engine::Input().FeedKey(found->second);
    Frames(1);
    // The release waits for a frame for the same reason as in a tap: the game must have a step in
    // which the key is down.
    engine::Input().FeedKeyUp(found->second);
    Frames(1);
}

void DriverSession::Background(float seconds) {
    run_.SetPaused(true);
    Frames(1);
    // The absence is added in one go, so an hour away costs two frames. It comes before the game
    // resumes, so that the later time is there on its return.
    secondsAway_ += seconds;
    run_.SetPaused(false);
    Frames(1);
}

void DriverSession::Ads(std::istream& arguments) {
    std::string line;
    std::getline(arguments, line);
    // An empty string means success; any other text becomes the error reply.
    if (const std::string error = sdk::RunAdScript(line); !error.empty()) throw BadCommand(error);
}

/// The GL context is made on the first shot, so that a run without shots needs no GL at all.
void DriverSession::Shot(const std::string& file) {
    if (file.empty()) throw BadCommand("needs a file name");
    if (!renderer_) {
        try {
            window_ =
                std::make_unique<engine::GlWindow>(engine::GlWindow::Options{.Size = {64, 64}, .Offscreen = true});
            renderer_ = std::make_unique<engine::Renderer>();
        } catch (const std::runtime_error& error) {
            // With the window gone and no renderer set, the next shot tries again from the start.
            window_.reset();
            throw BadCommand(error.what());
        }
    }
    // The picture takes the size of the device's screen, not that of the 64 by 64 window.
    const glm::ivec2 size = run_.Device().ScreenSize;
    const std::string png = renderer_->Capture(size.x, size.y).EncodePng();
    std::ofstream out(file, std::ios::binary);
    // The flush is part of the check, so that a write which fails only when the buffer empties is
    // reported too.
    if (!out.write(png.data(), static_cast<std::streamsize>(png.size())) || !out.flush()) {
        throw BadCommand("cannot write " + file);
    }
}

}  // namespace driver
