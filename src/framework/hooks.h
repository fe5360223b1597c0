#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/global.h"
#include "engine/scene/routine.h"
#include "framework/namespaces.h"

namespace engine {
class Texture;
}  // namespace engine

namespace Tovrin::Framework {

/// What the feedback mail says about the game and the device.
struct FeedbackInfo {
    std::string Address;
    std::string Version;
    std::string PackageName;
    std::string DeviceId;
    std::string OSVersion;
};

/// Everything the framework needs from the game. The composition root sets these; each has a harmless default.
struct FrameworkHooks {
    using Report = std::function<void(const std::string& name)>;
    using TextureHandler = std::function<void(std::shared_ptr<Texture>)>;

    Report ReportOpenPanel = [](const std::string&) {};
    Report ReportClosePanel = [](const std::string&) {};
    Report ReportButtonClick = [](const std::string&) {};

    std::string PanelOpenSound;
    std::string PanelCloseSound;

    /// The panel that the back key opens, unless the game holds the key back.
    std::string QuitPanel;
    /// True while a screen is up that the quit panel would open beneath, unseen: the back key then does nothing.
    std::function<bool()> HoldsBackKey = [] { return false; };

    /// The language part of the device's locale, such as "en".
    std::function<std::string()> SystemLanguageName = [] { return "en"; };
    /// The top inset in design pixels.
    std::function<float()> SafeAreaMaxY = [] { return 0.0f; };
    std::function<FeedbackInfo()> Feedback = [] { return FeedbackInfo{}; };

    /// Makes the routine that fetches a picture through the download cache and hands it over, if it gets one.
    std::function<Routine(std::string url, TextureHandler onLoaded, std::string loadUid)> LoadImage;
};

inline FrameworkHooks& Hooks() {
    return Global<FrameworkHooks>();
}

}  // namespace Tovrin::Framework
