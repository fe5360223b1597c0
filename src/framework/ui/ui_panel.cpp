#include "framework/ui/ui_panel.h"

#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"
#include "framework/audio/audio_kit.h"
#include "framework/hooks.h"
#include "framework/ui/ui_kit.h"

namespace Tovrin::Framework {
namespace {

constexpr float kSmallestScale = 0.01f;
constexpr float kGrowSeconds = 0.35f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kFadeSeconds = 0.3f;

}  // namespace

ENGINE_COMPONENT(UIPanel);
ENGINE_COMPONENT(PanelOpenScale);

void PanelOpenScale::Describe(Fields& fields) {
    fields.Add("Container", &PanelOpenScale::Container).Add("Opaque", &PanelOpenScale::Opaque);
}

void BaseBehaviour::Show() {
    GetNode().SetActive(true);
    OnShow();
}

void BaseBehaviour::Hide() {
    OnHide();
    GetNode().SetActive(false);
}

void UIPanel::Init(const UIData& uiData) {
    mUIData = uiData;
    OnInit(uiData);
}

void UIPanel::Open(const UIData& uiData) {
    State = PanelState::Opening;
    opened_ = true;
    DoOpenAction();
    OnOpen(uiData);
}

void UIPanel::Show() {
    if (State != PanelState::Closed) State = PanelState::Show;
    BaseBehaviour::Show();
}

void UIPanel::Hide() {
    if (State != PanelState::Closed) State = PanelState::Hide;
    BaseBehaviour::Hide();
}

void UIPanel::Close(bool destroy, bool closeAction) {
    if (std::exchange(State, PanelState::Closed) == PanelState::Closed) return;
    Info.Data = mUIData;
    if (const auto onClosed = std::exchange(onClosed_, nullptr)) onClosed();
    OnClose();
    if (CloseAudio) AudioKit::PlaySound(Hooks().PanelCloseSound);
    StopEffects();
    if (closeAction && opened_ && OpenAction != PanelOpenAction::Normal) {
        DoCloseAction(destroy);
    } else {
        DoCloseAniEnd(destroy);
    }
}

void UIPanel::CloseSelf(bool isReport) {
    UIKit::ClosePanel(*this, false, isReport);
}

void UIPanel::Back() {
    UIKit::Back(GetNode().Name);
}

void UIPanel::DoOpenAction() {
    if (OpenAudio) AudioKit::PlaySound(Hooks().PanelOpenSound);
    if (OpenAction == PanelOpenAction::Normal) return;
    StopEffects();
    auto& group = GetNode().GetOrAdd<CanvasGroup>();
    group.Alpha = GrowsOpaque() ? 1 : 0;
    if (!GrowsOpaque()) effectFade_ = tween::Fade(group, 1, kFadeSeconds);
    if (OpenAction == PanelOpenAction::Scale) {
        ScaledNode().SetScale(kSmallestScale);
        effectScale_ = tween::Scale(ScaledNode(), 1.0f, kGrowSeconds).Ease(Ease::OutBack);
    }
}

void UIPanel::DoCloseAction(bool destroy) {
    effectFade_ = tween::Fade(GetNode().GetOrAdd<CanvasGroup>(), 0, kFadeSeconds);
    effectFade_.OnComplete([this, destroy] { DoCloseAniEnd(destroy); });
    if (OpenAction == PanelOpenAction::Scale) {
        effectScale_ = tween::Scale(ScaledNode(), kSmallestScale, kShrinkSeconds).Ease(Ease::InBack);
    }
}

void UIPanel::DoCloseAniEnd(bool destroy) {
    destroy ? GetNode().Destroy() : Hide();
}

Node& UIPanel::ScaledNode() {
    const auto* effect = GetNode().Get<PanelOpenScale>();
    return effect && effect->Container ? *effect->Container : GetNode();
}

bool UIPanel::GrowsOpaque() const {
    const auto* effect = GetNode().Get<PanelOpenScale>();
    return OpenAction == PanelOpenAction::Scale && effect && effect->Opaque;
}

void UIPanel::StopEffects() {
    effectFade_.Kill();
    effectScale_.Kill();
}

}  // namespace Tovrin::Framework
