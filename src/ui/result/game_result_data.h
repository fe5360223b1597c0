#pragma once

#include <cstdint>
#include <string>

#include "app/namespaces.h"
#include "framework/ui/ui_types.h"

namespace Tovrin::Common {

/// The result panel's opening data: the figures of a win.
struct GameResultData : UIPanelData {
    std::string UseTime;
    int Moves = 0;
    int Score = 0;
    bool isBest = false;
    bool IsDaily = false;
    bool IsPushMap = false;
    std::int64_t TotalSecond = 0;
};

}  // namespace Tovrin::Common
