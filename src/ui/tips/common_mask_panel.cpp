#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "framework/ui/ui_panel.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {

/// A full-screen mask that fades in, holds, fades out and then runs its action, to hide a change of scene.
class CommonMaskPanel final : public UIPanel {
public:
    static void Describe(Fields&) {}

private:
    void OnInit(const UIData& uiData) override {
        data = uiData.Get<MaskPanelData>();
        StartAction();
    }

    void StartAction() {
        auto& group = GetNode().GetOrAdd<CanvasGroup>();
        group.Alpha = 0;
        sequence_ = tween::MakeSequence(GetNode())
                        .Append(tween::Fade(group, 1, data.FadeInTime))
                        .AppendInterval(data.BlackTime)
                        .Append(tween::Fade(group, 0, data.FadeOutTime))
                        .AppendCallback([this] {
                            if (const auto action = std::exchange(data.OnComplete, nullptr)) action();
                            CloseSelf();
                        });
    }

    MaskPanelData data;
    Tween sequence_;
};

ENGINE_COMPONENT(CommonMaskPanel);

}  // namespace Tovrin::Common
