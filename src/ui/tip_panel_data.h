#pragma once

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

}  // namespace Tovrin::Common
