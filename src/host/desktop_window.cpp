#include "host/desktop_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/input/input.h"

namespace host {
namespace {

/// How much of the desktop's height the window takes when it opens.
constexpr float kDesktopShare = 0.9f;
/// A longer frame, after a stall or a debugger stop, counts as this long.
constexpr float kLongestFrame = 0.1f;
/// A display server may size the window's buffer a little after the window shows, and a still screen is not drawn
/// again by itself, so the first frames are drawn whether they changed or not.
constexpr int kFramesDrawnAfterShowing = 30;
/// The window's icon, below the content folder; the desktop entry's icons are drawn from the same picture.
constexpr const char* kWindowIcon = "Resources/icon.png";

double SecondsAt(std::uint64_t counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

glm::ivec2 FitToDesktop(glm::ivec2 screen) {
    SDL_Rect usable{0, 0, screen.x, screen.y};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return screen;
    const float scale = std::min(usable.h * kDesktopShare / screen.y, usable.w * kDesktopShare / screen.x);
    return {std::max(1, static_cast<int>(screen.x * scale)), std::max(1, static_cast<int>(screen.y * scale))};
}

void SetWindowIcon(SDL_Window* window, const std::filesystem::path& contentFolder) {
    const std::string file = (contentFolder / kWindowIcon).string();
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        engine::Log::Warning("The window has no icon: {}", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

std::optional<engine::Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return engine::Key::Escape;
        case SDLK_z:
            return engine::Key::Z;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        default:
            return std::nullopt;
    }
}

}  // namespace

DesktopWindow::DesktopWindow(GameRun& run) : run_(run) {
    const glm::ivec2 screen = run.Device().ScreenSize;
    // The video driver starts inside the window; the desktop's size is known only after that.
    window_ = std::make_unique<engine::GlWindow>(engine::GlWindow::Options{
        .Title = "Klondike", .Size = screen / 2, .Offscreen = false, .Resizable = true, .Hidden = true});
    const glm::ivec2 size = FitToDesktop(screen);
    SDL_SetWindowSize(window_->Native(), size.x, size.y);
    SDL_SetWindowPosition(window_->Native(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SetWindowIcon(window_->Native(), run.Device().ContentFolder);
    SDL_ShowWindow(window_->Native());
    SDL_GL_SetSwapInterval(1);
    renderer_ = std::make_unique<engine::Renderer>();

    engine::DeviceInfo& device = run.Device();
    if (SDL_DisplayMode mode; SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
        device.RefreshRate = mode.refresh_rate;
    }
    device.OpenUrl = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning("Cannot open {}: {}", url, SDL_GetError());
    };
    SDL_Window* native = window_->Native();
    device.Minimise = [native] { SDL_MinimizeWindow(native); };
    engine::Audio().OpenDevice();
    SDL_StartTextInput();
}

DesktopWindow::~DesktopWindow() {
    SDL_StopTextInput();
    renderer_.reset();
}

void DesktopWindow::Run() {
    std::uint64_t last = SDL_GetPerformanceCounter();
    while (!closing_ && !run_.IsQuitRequested()) {
        const std::uint64_t frameStart = SDL_GetPerformanceCounter();
        bool input = false;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            Handle(event);
            input = true;
        }
        const float seconds = static_cast<float>(frameStart - last) / SDL_GetPerformanceFrequency();
        last = frameStart;
        run_.Step(std::min(seconds, kLongestFrame));
        if (run_.Device().KeepScreenOn) SDL_DisableScreenSaver();
        const bool drawn = Present(exposed_ || framesAfterShowing_ < kFramesDrawnAfterShowing);
        exposed_ = false;
        ++framesAfterShowing_;
        // A frame held for its pictures is a change still to come.
        pacer_.FrameEnded(SecondsAt(frameStart), drawn || renderer_->IsHolding(), input || fingerDown_);
        WaitForNextFrame(frameStart);
    }
}

void DesktopWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closing_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // SDL adds a quit to the close of its last window only when a hint, which the environment can set,
                // allows it; the game has one window, so its close is the player's close.
                case SDL_WINDOWEVENT_CLOSE:
                    closing_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    run_.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimised_) run_.SetPaused(false);
                    minimised_ = false;
                    exposed_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    exposed_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) FeedFinger(event.button.x, event.button.y, true, false);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) FeedFinger(event.button.x, event.button.y, false, true);
            break;
        case SDL_MOUSEMOTION:
            FeedFinger(event.motion.x, event.motion.y, false, false);
            break;
        case SDL_MOUSEWHEEL:
            engine::Input().FeedWheel(event.wheel.preciseY);
            break;
        case SDL_KEYDOWN:
            if (const auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat) engine::Input().FeedKey(*key);
            break;
        case SDL_KEYUP:
            if (const auto key = KeyOf(event.key.keysym.sym)) engine::Input().FeedKeyUp(*key);
            break;
        case SDL_TEXTINPUT:
            engine::Input().FeedText(event.text.text);
            break;
        default:
            break;
    }
}

/// Turns a point of the window into one of the logical screen, from its bottom left corner.
void DesktopWindow::FeedFinger(int windowX, int windowY, bool down, bool up) {
    glm::ivec2 windowSize;
    SDL_GetWindowSize(window_->Native(), &windowSize.x, &windowSize.y);
    const glm::ivec2 drawable = window_->DrawableSize();
    const engine::Viewport view = Letterbox();
    const glm::vec2 density = glm::vec2(drawable) / glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const glm::vec2 pixel{windowX * density.x, drawable.y - windowY * density.y};
    const glm::vec2 screen = run_.Device().ScreenSize;
    const glm::vec2 logical = (pixel - glm::vec2(view.X, view.Y)) * screen / glm::vec2(view.Width, view.Height);
    if (down) {
        fingerDown_ = true;
        engine::Input().FeedDown(logical);
    } else if (up && fingerDown_) {
        fingerDown_ = false;
        engine::Input().FeedUp(logical);
    } else if (fingerDown_) {
        engine::Input().FeedMove(logical);
    }
}

bool DesktopWindow::Present(bool force) {
    if (minimised_ || !renderer_->Draw(Letterbox(), force)) return false;
    window_->Swap();
    return true;
}

engine::Viewport DesktopWindow::Letterbox() const {
    const glm::vec2 drawable = window_->DrawableSize();
    const glm::vec2 screen = run_.Device().ScreenSize;
    const float scale = std::min(drawable.x / screen.x, drawable.y / screen.y);
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(screen * scale)), glm::ivec2(1));
    return {static_cast<int>((drawable.x - size.x) / 2), static_cast<int>((drawable.y - size.y) / 2), size.x, size.y};
}

/// Keeps to the game's frame rate; swapping waits for the display as well, but a frame left undrawn does not. A loop
/// at rest sleeps until its next look at the screen, or until the player does something.
void DesktopWindow::WaitForNextFrame(std::uint64_t frameStart) const {
    const double frame = pacer_.FrameInterval(run_.Device().TargetFrameRate);
    const double spent = SecondsAt(SDL_GetPerformanceCounter()) - SecondsAt(frameStart);
    if (spent >= frame) return;
    const auto milliseconds = static_cast<int>((frame - spent) * 1000);
    if (pacer_.IsResting()) {
        SDL_WaitEventTimeout(nullptr, milliseconds);
    } else {
        SDL_Delay(static_cast<Uint32>(milliseconds));
    }
}

}  // namespace host
