#include "engine/engine.h"
#include "engine/text/text.h"
#include "framework/ui/ui_panel.h"
#include "ui/panel_data.h"

namespace Tovrin::Common {

/// A question with up to two answers. A button shows only when its sender gave it an action.
class CommonQuestionTipPanel final : public UIPanel {
public:
    static void Describe(Fields& fields) {
        fields.Required("text_des", &CommonQuestionTipPanel::text_des)
            .Required("text_yes", &CommonQuestionTipPanel::text_yes)
            .Required("text_no", &CommonQuestionTipPanel::text_no)
            .Required("btn_yes", &CommonQuestionTipPanel::btn_yes)
            .Required("btn_no", &CommonQuestionTipPanel::btn_no);
        fields.Handler("OnClickYes", &CommonQuestionTipPanel::OnClickYes)
            .Handler("OnClickNo", &CommonQuestionTipPanel::OnClickNo)
            .Handler("OnClickClose", &CommonQuestionTipPanel::OnClickClose);
    }

    void OnClickYes() { Answer(uiData.yesAction); }
    void OnClickNo() { Answer(uiData.noAction); }
    void OnClickClose() { CloseSelf(); }

    CommonQuestionTipPanelData uiData;
    Handle<engine::Text> text_des, text_yes, text_no;
    Handle<Node> btn_yes, btn_no;

private:
    void OnInit(const UIData& data) override {
        uiData = data.Get<CommonQuestionTipPanelData>();
        text_des->Value = uiData.des;
        btn_yes->SetActive(static_cast<bool>(uiData.yesAction));
        btn_no->SetActive(static_cast<bool>(uiData.noAction));
        if (!uiData.yesText.empty()) text_yes->Value = uiData.yesText;
        if (!uiData.noText.empty()) text_no->Value = uiData.noText;
    }

    void Answer(const std::function<void()>& action) {
        // The action may open another panel; this one closes after it all the same.
        if (action) action();
        CloseSelf();
    }
};

ENGINE_COMPONENT(CommonQuestionTipPanel);

}  // namespace Tovrin::Common
