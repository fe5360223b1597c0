#include "engine/platform/gl_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

/// GL drivers keep their allocations in their own globals and are unloaded when video shuts down, after which those
/// allocations look lost to a leak checker that can no longer read them. Keeping every loaded library loaded until the
/// process ends avoids that, and costs nothing: a run opens video once.
void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

GlWindow::GlWindow(const Options& options) {
    if (SDL_VideoInit(options.Offscreen ? "offscreen" : nullptr) != 0) Fail("No display to open a window on");
    // Without a display the video driver falls back to drawing nowhere, which is no window for a player.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!options.Offscreen && (driver == "offscreen" || driver == "dummy")) {
        SDL_VideoQuit();
        throw std::runtime_error("No display to open a window on: set DISPLAY or WAYLAND_DISPLAY");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Offscreen || options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Size.x,
                               options.Size.y, flags);
    if (!window_) {
        SDL_VideoQuit();
        Fail("The window cannot be opened");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_VideoQuit();
        Fail("OpenGL ES 3 is not available");
    }
    KeepLoadedLibraries();
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_VideoQuit();
}

glm::ivec2 GlWindow::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
