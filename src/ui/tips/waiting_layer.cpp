/*
 * Opens with the look that the load type picks, then turns the image and counts towards the
 * closing time in Update. The look, the delayed change of look and the spin all work on the same
 * two nodes, so a hidden image stops turning.
 */
#include "engine/engine.h"
#include "framework/ui/ui_panel.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {

/// Shown while the game waits for the server: a turning image over a dark mask that keeps the player's hands off.
/// It can close itself after a time.
class WaitingLayer final : public UIPanel {
public:
    static void Describe(Fields& fields) {
        fields.Required("ImgObj", &WaitingLayer::ImgObj).Required("MaskBlack", &WaitingLayer::MaskBlack);
    }

    Handle<Node> ImgObj;
    Handle<Node> MaskBlack;
    float CloseTime = -1;
    float TimeNum = 0;

private:
    static constexpr float kDelaySeconds = 2.0f;
    static constexpr float kSpinDegreesPerSecond = -270.0f;

    void OnInit(const UIData& uiData) override {
        const auto data = uiData.As<WaitingData>();
        // Without data the layer has the normal look and no time limit, since Update takes 0 or
        // less as none.
        CloseTime = data ? data->CloseTime : -1;
        Show(data ? data->LoadType : ENUM_LOADING_TYPE::loading_normal);
    }

    using UIPanel::Show;
    void Show(ENUM_LOADING_TYPE type) {
        switch (type) {
            case ENUM_LOADING_TYPE::loading_normal:
                ShowParts(true, true);
                break;
            case ENUM_LOADING_TYPE::loading_nomask:
                ShowParts(true, false);
                break;
            case ENUM_LOADING_TYPE::loading_delay:
                ShowParts(false, false);
                // A wait that ends within these two seconds shows neither image nor mask.
                delay_ = tween::After(GetNode(), kDelaySeconds, [this] { ShowParts(true, true); });
                break;
            default:
                break;
        }
    }

    void ShowParts(bool image, bool mask) {
        ImgObj->SetActive(image);
        MaskBlack->SetActive(mask);
    }

    void Update() override {
        if (ImgObj->IsActive())
            ImgObj->SetLocalRotation(ImgObj->LocalRotation() + kSpinDegreesPerSecond * Time().Delta);
        if (CloseTime <= 0) return;
        TimeNum += Time().Delta;
        if (TimeNum <= CloseTime) return;
        // Reset before closing, so that a further Update returns at the check above instead of
        // closing again.
        CloseTime = -1;
        CloseSelf();
    }

    Tween delay_;
};

ENGINE_COMPONENT(WaitingLayer);

}  // namespace Tovrin::Common
