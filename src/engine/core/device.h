#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {

/// What the host tells the game about the machine, and what the game may ask of the host.
struct DeviceInfo {
    /// Where the store and the downloads are kept.
    std::filesystem::path DataFolder;
    /// The shipped content: "Resources" and "AssetBundles".
    std::filesystem::path ContentFolder;

    std::string Id = "device";
    std::string Locale = "en_US";
    std::string Model = "Desktop";
    std::string OperatingSystem = "Linux";

    /// The logical screen in pixels. Screen positions count from its bottom left corner.
    Vec2 ScreenSize{720.0f, 1280.0f};
    /// Pixels at the top of the screen that a notch hides.
    float TopInset = 0.0f;
    int RefreshRate = 60;

    /// Set by the game, read by the host.
    int TargetFrameRate = 60;
    bool KeepScreenOn = false;

    /// Seconds since 1970-01-01 00:00 on the local wall clock.
    std::function<double()> LocalTime = [] { return 0.0; };
    /// How far the local wall clock is ahead of UTC.
    int UtcOffsetSeconds = 0;

    std::function<void(const std::string&)> OpenUrl = [](const std::string&) {};
    std::function<void()> Minimise = [] {};

    Rect SafeArea() const { return {Vec2{0.0f}, {ScreenSize.x, ScreenSize.y - TopInset}}; }
};

DeviceInfo& Device();

}  // namespace engine
