#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

/// A window with an OpenGL ES 3 context that stays current on this thread while the window lives. The desktop game
/// draws into a real one; the driver and the tests draw into an invisible one of the offscreen video driver.
class GlWindow {
public:
    struct Options {
        std::string Title;
        glm::ivec2 Size{720, 1280};
        /// The offscreen video driver: nothing reaches a display.
        bool Offscreen = false;
        bool Resizable = false;
        /// Shown later, once placed.
        bool Hidden = false;
    };

    /// Throws std::runtime_error with one sentence when there is no display or no usable GL.
    explicit GlWindow(const Options& options);
    GlWindow(const GlWindow&) = delete;
    ~GlWindow();

    /// In pixels, which are more than the window's size on a dense display.
    glm::ivec2 DrawableSize() const;
    void Swap();
    SDL_Window* Native() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
