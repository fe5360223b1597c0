#pragma once

#include <functional>
#include <string>

#include "framework/ui/ui_types.h"
#include "net/web_command.h"

// The opening data of the toast and the waiting layer.
namespace Tovrin::Common {

struct HintData : UIPanelData {
    std::string TextID;
    float DispleyTime = 2;
};

struct WaitingData : UIPanelData {
    ENUM_LOADING_TYPE LoadType{};
    float CloseTime = -1;  ///< Seconds; unless it is above 0 the layer stays until it is closed.
};

/// The fade to black and back that hides a change of scene; `OnComplete` runs once it is black.
struct MaskPanelData : UIPanelData {
    float FadeInTime = 0.2f;
    float BlackTime = 0;
    float FadeOutTime = 0.2f;
    std::function<void()> OnComplete;
};

struct NoNetworkData : UIPanelData {
    std::string TipKey;
    std::function<void()> CloseAction;  ///< Runs once, when the panel closes.
};

}  // namespace Tovrin::Common
