#pragma once

#include <memory>

#include "engine/core/frame_pacer.h"
#include "engine/graphics/renderer.h"
#include "engine/platform/gl_window.h"
#include "host/game_run.h"

union SDL_Event;

namespace host {

/// The player's window. It shows the fixed logical screen scaled to fit, letterboxed and sharp on dense displays, turns
/// the mouse into the finger and Escape into the back key, and pauses the game while minimised.
class DesktopWindow {
public:
    /// Throws std::runtime_error when there is no display or no usable GL.
    explicit DesktopWindow(GameRun& run);
    ~DesktopWindow();

    /// Runs frames until the window closes or the game quits.
    void Run();

private:
    void Handle(const SDL_Event& event);
    void FeedFinger(int windowX, int windowY, bool down, bool up);
    /// False when the frame equals the last one and the window keeps showing that.
    bool Present(bool force);
    engine::Viewport Letterbox() const;
    void WaitForNextFrame(std::uint64_t frameStart) const;

    GameRun& run_;
    std::unique_ptr<engine::GlWindow> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    bool fingerDown_ = false;
    bool minimised_ = false;
    bool closing_ = false;
    bool exposed_ = true;
    int framesAfterShowing_ = 0;
    engine::FramePacer pacer_;
};

}  // namespace host
