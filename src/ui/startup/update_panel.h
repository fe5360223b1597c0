#pragma once

#include "app/enums.h"
#include "engine/engine.h"
#include "framework/ui/ui_panel.h"

namespace Tovrin::Common {

struct UpdateInfo : UIPanelData {
    UpdatePriority Priority = UpdatePriority::NoUpdate;
};

/// Asks the player to update the app from the store. A forced update cannot be dismissed.
class UpdatePanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnClickUpdate();
    void OnClickClose();

    Handle<Node> CloseBtn;
    Handle<Node> NotBtn;
    UpdatePriority priority = UpdatePriority::NoUpdate;

private:
    void OnInit(const UIData& uiData) override;
    void InitView();
};

}  // namespace Tovrin::Common
