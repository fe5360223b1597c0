#include "framework/ui/ui_root.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/engine.h"

namespace Tovrin::Framework {
namespace {

constexpr float kLongestBlockSeconds = 3.0f;

struct LayerField {
    UILevel Level;
    const char* Name;
    Handle<Node> UIRoot::*Member;
};

constexpr LayerField kLayers[] = {
    {UILevel::AlwayBottom, "AlwayBottom", &UIRoot::AlwayBottom},
    {UILevel::Bg, "Bg", &UIRoot::Bg},
    {UILevel::Menu, "Menu", &UIRoot::Menu},
    {UILevel::AnimationUnder, "AnimationUnder", &UIRoot::AnimationUnder},
    {UILevel::Panel, "Panel", &UIRoot::Panel},
    {UILevel::PopUI, "PopUI", &UIRoot::PopUI},
    {UILevel::AnimationOn, "AnimationOn", &UIRoot::AnimationOn},
    {UILevel::Guide, "Guide", &UIRoot::Guide},
    {UILevel::Toast, "Toast", &UIRoot::Toast},
    {UILevel::Forward, "Forward", &UIRoot::Forward},
    {UILevel::Net, "Net", &UIRoot::Net},
    {UILevel::Tip, "Tip", &UIRoot::Tip},
    {UILevel::AlwayTop, "AlwayTop", &UIRoot::AlwayTop},
};

Handle<UIRoot>& CurrentRoot() {
    return Global<Handle<UIRoot>>();
}

}  // namespace

ENGINE_COMPONENT(UIRoot);

void UIRoot::Describe(Fields& fields) {
    fields.Required("MainCamera", &UIRoot::MainCamera)
        .Required("UICamera", &UIRoot::UICamera)
        .Required("BgCamera", &UIRoot::BgCamera)
        .Required("Canvas", &UIRoot::Canvas)
        .Required("BlockClickMask", &UIRoot::BlockClickMask);
    for (const LayerField& layer : kLayers) fields.Required(layer.Name, layer.Member);
}

UIRoot& UIRoot::Instance() {
    if (!CurrentRoot()) {
        if (const auto rootTemplate = Resources().Load<Template>("UIRoot")) rootTemplate->Instantiate();
        if (!CurrentRoot()) throw std::runtime_error("The built-in template \"UIRoot\" is missing or damaged");
        CurrentRoot()->Canvas->Fit();
    }
    return *CurrentRoot();
}

void UIRoot::OnCreate() {
    if (!CurrentRoot()) CurrentRoot() = this;
}

Node* UIRoot::Container(UILevel level) const {
    const auto* layer = std::ranges::find(kLayers, level, &LayerField::Level);
    return layer == std::end(kLayers) ? nullptr : (this->*layer->Member).Get();
}

void UIRoot::SetLevelOfPanel(UILevel level, Node& panel) const {
    if (Node* container = Container(level)) panel.SetParent(container);
}

void UIRoot::SetResolution(float width, float height, float matchOnWidthOrHeight) const {
    Canvas->ReferenceResolution = {width, height};
    Canvas->Match = matchOnWidthOrHeight;
}

void UIRoot::ChangeBlockClickCount(int delta) {
    blockClickCount_ = std::max(blockClickCount_ + delta, 0);
    BlockClickMask->SetActive(blockClickCount_ > 0);
    safetyReset_.Kill();
    if (blockClickCount_ == 0) return;
    safetyReset_ = tween::After(*this, kLongestBlockSeconds, [this] { ChangeBlockClickCount(-blockClickCount_); });
}

}  // namespace Tovrin::Framework
