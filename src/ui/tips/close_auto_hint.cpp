#include "engine/engine.h"
#include "framework/ui/ui_panel.h"
#include "ui/settings/setting_commands.h"

namespace Tovrin::Common {

/// Points the player to the settings, where the automatic hints can be turned off.
class CloseAutoHint final : public UIPanel {
public:
    static void Describe(Fields& fields) {
        fields.Handler("OnClickSettings", &CloseAutoHint::OnClickSettings)
            .Handler("OnClickClose", &CloseAutoHint::OnClickClose);
    }

    void OnClickSettings() { SendCommand<ClickSettingCommand>(); }
    void OnClickClose() { CloseSelf(); }
};

ENGINE_COMPONENT(CloseAutoHint);

}  // namespace Tovrin::Common
