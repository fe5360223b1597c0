/*
 * Shows numbered pages, one picture and one text at a time, with a row of dots for the position.
 * OnInit settles how many pages can be shown; after that OnClickBtn changes `page` and UpdateView
 * redraws from it. `page` counts from 1, while the lists it indexes count from 0.
 */
#include <algorithm>

#include "app/resource_tables.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_panel.h"
#include "ui/panel_data.h"

namespace Tovrin::Common {

/// Pages through the illustrated rules of the game. Each page's animation starts a moment after the page shows.
class RulePanel final : public UIPanel {
public:
    static void Describe(Fields& fields) {
        fields.Required("Explain", &RulePanel::Explain)
            .Required("LeftArrow", &RulePanel::LeftArrow)
            .Required("RightArrow", &RulePanel::RightArrow)
            .Required("RuleObj", &RulePanel::RuleObj)
            .Required("img_pointPageBgs", &RulePanel::img_pointPageBgs);
        fields.Handler("OnClickBtn", &RulePanel::OnClickBtn);
    }

    /// 2 turns to the next page, 1 to the previous one, 0 closes.
    void OnClickBtn(int type) {
        if (type == 0) return Back();
        if (type != 1 && type != 2) return;
        // Page 1 less one gives 0 and the last page plus one passes totalPageNum; both are refused
        // before a sound plays or a picture changes.
        const int next = page + (type == 2 ? 1 : -1);
        if (next < 1 || next > totalPageNum) return;
        AudioKit::PlaySound(AudioRes::BTN_CLICK);
        // The old picture must go while `page` still points to it, since UpdateView only turns the
        // new one on.
        RuleObj[page - 1]->SetActive(false);
        page = next;
        UpdateView();
    }

    Handle<LocalizationText> Explain;
    Handle<Node> LeftArrow;
    Handle<Node> RightArrow;
    std::vector<Handle<Node>> RuleObj;
    std::vector<Handle<Node>> img_pointPageBgs;
    int page = 1;
    int totalPageNum = 0;

private:
    static constexpr float kAnimationDelay = 0.5f;

    void OnInit(const UIData& uiData) override {
        const auto* data = uiData.As<RulePanelData>();
        if (!data) return;
        data_ = *data;
        // A page needs its text and its picture; any beyond those that the template holds are left out.
        totalPageNum =
            std::min({data_.PageNum, static_cast<int>(data_.TextKey.size()), static_cast<int>(RuleObj.size())});
        // For example, PageNum 5 with 4 texts and 6 pictures gives 4 pages and this error.
        if (totalPageNum != data_.PageNum) {
            Log::Error("the rules have {} pages, but texts and pictures for {}", data_.PageNum, totalPageNum);
        }
        for (const auto& picture : RuleObj) picture->SetActive(false);
        if (totalPageNum > 0) UpdateView();
    }

    void UpdateView() {
        Explain->ChangeKey(data_.TextKey[page - 1]);
        Node& picture = *RuleObj[page - 1];
        picture.SetActive(true);

        // A quick turn can leave the delayed start of the previous page pending; it must not set
        // off an animator on a page already left.
        seq.Kill();
        if (auto* animator = picture.GetInChildren<Animator>()) {
            animator->Speed = 0;
            seq = tween::After(GetNode(), kAnimationDelay, [animator = Handle<Animator>(animator)] {
                if (animator) animator->Speed = 1;
            });
        }

        if (page == 1) LeftArrow->SetActive(false);
        if (page == totalPageNum) RightArrow->SetActive(false);
        if (page > 1 && page < totalPageNum) {
            LeftArrow->SetActive(true);
            RightArrow->SetActive(true);
        }

        // On page 2 of 4 with 6 dots, the dot at index 1 lights its child and those at 4 and 5 are
        // hidden.
        for (int i = 0; i < static_cast<int>(img_pointPageBgs.size()); ++i) {
            Node& dot = *img_pointPageBgs[i];
            dot.SetActive(i < totalPageNum);
            if (dot.ChildCount() > 0) dot.Child(0).SetActive(page == i + 1);
        }
    }

    RulePanelData data_;
    Tween seq;
};

ENGINE_COMPONENT(RulePanel);

}  // namespace Tovrin::Common
