#include "engine/engine.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_panel.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {

/// Tells the player that the server could not be reached. Its sender's action runs once when it closes.
class NoNetworkPanel final : public UIPanel {
public:
    static void Describe(Fields& fields) {
        fields.Add("Text", &NoNetworkPanel::Text);
        fields.Handler("OnOK", &NoNetworkPanel::OnOK).Handler("OnClosePanel", &NoNetworkPanel::OnClosePanel);
    }

    void OnOK() { CloseSelf(); }
    void OnClosePanel() { CloseSelf(); }

    Handle<LocalizationText> Text;
    std::function<void()> closeAction;

private:
    void OnInit(const UIData& uiData) override {
        const auto* data = uiData.As<NoNetworkData>();
        if (!data || !Text) return;
        Text->ChangeKey(data->TipKey);
        closeAction = data->CloseAction;
    }

    void OnClose() override {
        if (const auto action = std::exchange(closeAction, nullptr)) action();
    }
};

ENGINE_COMPONENT(NoNetworkPanel);

}  // namespace Tovrin::Common
