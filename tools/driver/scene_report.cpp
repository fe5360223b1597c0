/*
 * Builds a JSON snapshot of the running scene. DescribeScene gathers lists made by walking the
 * live scene tree, and adds the state of the ads and the engine. Positions pass through Point, and
 * PanelOf ties each button and text to the panel that holds it. Nothing is kept here between
 * calls, so each report reflects the scene as it stands at that moment.
 */
#include "scene_report.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/controls.h"
#include "engine/ui/pointer.h"
#include "framework/ui/ui_kit.h"
#include "framework/ui/ui_panel.h"
#include "sdk/ads.h"
#include "table/cards_container.h"
#include "table/common_card.h"

namespace driver {
namespace {

using nlohmann::ordered_json;
using Tovrin::Framework::UIPanel;

/// The name of the full-screen ad's top node, as the stand-ins make it.
constexpr const char* kAdNode = "ad";

/// Screen pixels from the bottom left corner to the driver's, from the top left.
ordered_json Point(engine::Vec2 screen) {
    const float height = engine::Device().ScreenSize.y;
    // On a screen 1000 pixels high, a point at y 900.4 becomes 99.6 and is reported as 100.
    return {{"x", static_cast<int>(std::lround(screen.x))}, {"y", static_cast<int>(std::lround(height - screen.y))}};
}

/// The middle of a node's rectangle on the screen.
std::optional<engine::Vec2> ScreenCentre(const engine::Node& node) {
    const engine::Camera* camera = engine::Camera::Of(node.GetLayer());
    // With no camera for the node's layer there is no screen position, and Buttons leaves such a
    // control out.
    if (!camera) return std::nullopt;
    return camera->WorldToScreen(node.LocalToWorld(node.GetRect().Center()));
}

const engine::Node* TopNode(const engine::Node& node) {
    const engine::Node* top = &node;
    while (top->Parent()) top = top->Parent();
    return top;
}

/// The panel's template path, "ad" for the ad stand-ins' card, or else the name of the node's top node.
ordered_json PanelOf(const engine::Node& node) {
    if (const UIPanel* panel = node.GetInParent<UIPanel>()) return panel->Info.GameObjName;
    for (const engine::Node* up = &node; up; up = up->Parent()) {
        if (up->Name == kAdNode) return kAdNode;
    }
    return TopNode(node)->Name;
}

bool IsShown(const UIPanel* panel) {
    return panel->GetNode().IsActive() && panel->State != Tovrin::Framework::PanelState::Closed;
}

// Panels run by ascending level, then by sibling index: level 1, sibling 5 comes before level 2,
// sibling 0. The stable sort leaves ties in the order OpenPanels gave.
ordered_json Panels() {
    std::vector<UIPanel*> panels = Tovrin::Framework::UIKit::OpenPanels();
    std::erase_if(panels, [](const UIPanel* panel) { return !IsShown(panel); });
    std::stable_sort(panels.begin(), panels.end(), [](const UIPanel* a, const UIPanel* b) {
        if (a->Info.Level != b->Info.Level) return a->Info.Level < b->Info.Level;
        return a->GetNode().SiblingIndex() < b->GetNode().SiblingIndex();
    });
    ordered_json names = ordered_json::array();
    for (const UIPanel* panel : panels) names.push_back(panel->Info.GameObjName);
    return names;
}

// A control is listed only if a press at its centre would land on its own node. One whose centre
// is covered by something else is left out, even if its edges can be seen.
ordered_json Buttons() {
    ordered_json buttons = ordered_json::array();
    const engine::PickOrder picks;
    for (engine::Selectable* control : engine::CurrentScene().Root().GetAllInChildren<engine::Selectable>(false)) {
        if (!control->IsInteractable()) continue;
        const engine::Node& node = control->GetNode();
        const auto centre = ScreenCentre(node);
        if (!centre || picks.PressTarget(*centre) != &node) continue;
        const engine::HandlerBinding binding = control->ClickBinding();
        ordered_json button{{"panel", PanelOf(node)},
                            {"name", node.Name},
                            {"handler", binding.Name.empty() ? ordered_json() : ordered_json(binding.Name)},
                            {"arg", binding.Arg ? ordered_json(*binding.Arg) : ordered_json()}};
        // Merges x and y into the same object, after the keys already there.
        button.update(Point(*centre));
        buttons.push_back(std::move(button));
    }
    return buttons;
}

ordered_json Texts() {
    ordered_json texts = ordered_json::array();
    for (const engine::Text* text : engine::CurrentScene().Root().GetAllInChildren<engine::Text>(false)) {
        if (text->Value.empty() || !text->IsLive()) continue;
        texts.push_back({{"panel", PanelOf(text->GetNode())}, {"text", text->Value}});
    }
    return texts;
}

ordered_json Cards() {
    ordered_json cards = ordered_json::array();
    for (const Tovrin::Klondike::CommonCard* card :
         engine::CurrentScene().Root().GetAllInChildren<Tovrin::Klondike::CommonCard>(false)) {
        const engine::Node& node = card->GetNode();
        // The pile is looked for on the direct parent alone; a card under any other parent, or
        // under none, reports null.
        const auto* pile = node.Parent() ? node.Parent()->Get<Tovrin::Klondike::CardsContainer>() : nullptr;
        ordered_json entry{{"id", card->CardData.GetCardId()},
                           {"pile", pile ? ordered_json(static_cast<int>(pile->PilesType)) : ordered_json()},
                           {"faceUp", card->FaceUp}};
        entry.update(Point(engine::ScreenPosition(node)));
        cards.push_back(std::move(entry));
    }
    return cards;
}

ordered_json ShowingAd() {
    // No ad at all is folded into the banner case, so both give null here; the banner has its own
    // key in the report.
    switch (sdk::Ads().Showing().value_or(sdk::AdFormat::Banner)) {
        case sdk::AdFormat::Interstitial:
            return "interstitial";
        case sdk::AdFormat::Rewarded:
            return "rewarded";
        case sdk::AdFormat::Banner:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

// The value of "ok" is constant, as this reports a state and not the outcome of a command. Lists
// with nothing in them come out as empty arrays, not null.
ordered_json DescribeScene() {
    return {{"ok", true},
            {"panels", Panels()},
            {"buttons", Buttons()},
            {"texts", Texts()},
            {"cards", Cards()},
            {"ad", ShowingAd()},
            {"banner", sdk::Ads().IsBannerShowing()},
            {"paused", engine::Engine::Current().IsPaused()},
            {"sounds", engine::Audio().TakePlayed()},
            {"faults", engine::Faults()}};
}

}  // namespace driver
