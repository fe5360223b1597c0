/*
 * Plain data handed over when a strip panel opens, such as the id of the picture to view.
 */
#pragma once

#include <string>

#include "app/namespaces.h"
#include "framework/ui/ui_panel.h"

namespace Tovrin::Common {

struct StripMainPanelData : UIPanelData {
    bool fromQuitMenu = false;
    bool victoryBack = false;
};

struct StripViewPanelData : UIPanelData {
    std::string stripId;
};

}  // namespace Tovrin::Common
