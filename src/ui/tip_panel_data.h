#pragma once

#include <functional>
#include <string>

#include "framework/ui/ui_types.h"
#include "net/web_command.h"

// The opening data of the toast, the mask, the waiting layer and the notices.
namespace Tovrin::Common {

struct HintData : UIPanelData {
    std::string TextID;
    float DispleyTime = 2;
};

struct WaitingData : UIPanelData {
    ENUM_LOADING_TYPE LoadType{};
    float CloseTime = -1;  ///< Seconds; unless it is above 0 the layer stays until it is closed.
};

/// The fade to black and back that hides a change of scene.
struct MaskPanelData : UIPanelData {
    float FadeInTime = 0.2f;
    float BlackTime = 0;
    float FadeOutTime = 0.2f;
    /// Runs once, when the screen is clear again.
    std::function<void()> OnComplete;
};

struct NoNetworkData : UIPanelData {
    std::string TipKey;
    /// Runs once, however the panel closes.
    std::function<void()> CloseAction;
};

struct DownloadTipData : UIPanelData {
    float ResSize = 0;  ///< In the unit that the prompt's text names.
    std::function<void()> Action;
};

}  // namespace Tovrin::Common
