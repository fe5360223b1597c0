#include "engine/engine.h"
#include "framework/hooks.h"
#include "framework/ui/ui_kit.h"

namespace Tovrin::Framework {

/// Opens the quit panel on the back key. The UI root carries the only one.
class PanelPhysics final : public Component {
    void Update() override {
        if (!Input().KeyDown(Key::Escape)) return;
        const FrameworkHooks& hooks = Hooks();
        if (!UIKit::GetPanel(hooks.QuitPanel) && !hooks.HoldsBackKey()) UIKit::OpenPanel(hooks.QuitPanel);
    }
};

ENGINE_COMPONENT(PanelPhysics);

}  // namespace Tovrin::Framework
