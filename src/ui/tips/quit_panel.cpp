#include "engine/engine.h"
#include "framework/ui/ui_kit.h"
#include "services/platform.h"

namespace Tovrin::Common {

/// The back key's prompt. Leaving sends the app to the background instead of ending it.
class QuitPanel final : public UIPanel {
public:
    static void Describe(Fields& fields) { fields.Handler("OnClickBtn", &QuitPanel::OnClickBtn); }

    /// 1 leaves, 0 stays.
    void OnClickBtn(int type) {
        if (type != 0 && type != 1) return;
        CloseSelf();
        // The root outlives the panel, and takes the call once the panel's closing is under way.
        if (type == 1) tween::After(UIKit::Root(), kLeaveDelay, [] { Platform::Instance().MoveTaskToBack(); });
    }

private:
    static constexpr float kLeaveDelay = 0.2f;
};

ENGINE_COMPONENT(QuitPanel);

}  // namespace Tovrin::Common
