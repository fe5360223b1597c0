#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_panel.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {

/// The toast: one localised line that fades in and closes itself after a few seconds.
class CommonTip final : public UIPanel {
public:
    static void Describe(Fields& fields) {
        fields.Required("Text", &CommonTip::Text).Add("canvas", &CommonTip::canvas);
    }

    Handle<LocalizationText> Text;
    Handle<CanvasGroup> canvas;

private:
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kShortestShowSeconds = 2.0f;

    void OnInit(const UIData& uiData) override {
        if (const auto* hint = uiData.As<HintData>()) ShowHint(*hint);
    }

    void ShowHint(const HintData& hint) {
        if (hint.TextID.empty()) return CloseSelf();
        Text->ChangeKey(hint.TextID);
        if (!canvas) return;
        canvas->Alpha = 0;
        fade_ = tween::Fade(*canvas, 1, kFadeInSeconds);
        const float shown = hint.DispleyTime > 0 ? hint.DispleyTime : kShortestShowSeconds;
        close_ = tween::After(GetNode(), shown, [this] { CloseSelf(); });
    }

    Tween fade_;
    Tween close_;
};

ENGINE_COMPONENT(CommonTip);

}  // namespace Tovrin::Common
