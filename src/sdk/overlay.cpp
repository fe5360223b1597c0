/*
 * Builds plain cards and strips out of engine nodes, each on a canvas of its own. MakeCard and
 * MakeStrip create the root, AddLabel and AddButton hang controls under it, and Remove takes the
 * root down and clears the caller's handle.
 */
#include "sdk/overlay.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"

namespace sdk::overlay {
namespace {

using namespace engine;

/// Below the game's own UI, which sorts from 0: a strip never hides what the game shows over it.
constexpr int kStripOrder = -1;
// Sorts above kStripOrder, so a card covers any strip.
constexpr int kCardOrder = 30001;
constexpr float kLabelWidth = 620;
constexpr float kStripTextSize = 26;
constexpr float kButtonTextSize = 34;
constexpr float kButtonHeight = 92;
const Color kStripGround = Rgb(0x212630);
const Color kButtonGround = Rgb(0x2D68C4);
const Color kLabelText = Rgb(0xFFFFFF);

Node& MakeCanvas(std::string name, int order) {
    Node& root = Node::Create(std::move(name));
    root.SetLayer(Layer::UI);
    root.Add<Canvas>().SortingOrder = order;
    return root;
}

}  // namespace

Node& MakeCard(std::string name, Color backdrop) {
    Node& root = MakeCanvas(std::move(name), kCardOrder);
    Node& fill = Node::Create("backdrop", &root);
    fill.Stretch();
    fill.Add<Image>().Tint = backdrop;
    return root;
}

Node& MakeStrip(std::string name, Vec2 size, float bottom, std::string label) {
    Node& root = MakeCanvas(std::move(name), kStripOrder);
    root.Get<Canvas>()->ReceivesInput = false;
    Node& strip = Node::Create("strip", &root);
    // Both anchors sit at the middle of the bottom edge, so the offsets are distances from that
    // point: a strip 600 wide and 100 high with a bottom of 20 spans -300 to 300 across and 20 to
    // 120 upwards.
    strip.SetAnchors({0.5f, 0}, {0.5f, 0});
    strip.SetOffsets({-size.x / 2, bottom}, {size.x / 2, bottom + size.y});
    strip.Add<Image>().Tint = kStripGround;
    AddLabel(strip, std::move(label), 0, kStripTextSize);
    return root;
}

Text& AddLabel(Node& parent, std::string text, float y, float size) {
    Node& node = Node::Create("label", &parent);
    node.SetSize({kLabelWidth, 0});
    node.SetAnchoredPosition({0, y});
    Text& label = node.Add<Text>();
    label.Value = std::move(text);
    label.Size = size;
    label.Tint = kLabelText;
    return label;
}

Text& AddButton(Node& parent, std::string name, std::string label, float y, std::function<void()> onClick,
                float width) {
    Node& node = Node::Create(std::move(name), &parent);
    node.SetSize({width, kButtonHeight});
    node.SetAnchoredPosition({0, y});
    node.Add<Image>().Tint = kButtonGround;
    node.Add<Button>().onClick.Add(std::move(onClick));
    // The label is a child of the button's node, so its y of 0 is measured from the button and not
    // from the parent.
    return AddLabel(node, std::move(label), 0, kButtonTextSize);
}

void Remove(Handle<Node>& view) {
    // An empty handle is left alone, so removing a view twice does nothing the second time.
    if (!view) return;
    // Switched off before Destroy, so the view's disappearance does not depend on when the engine
    // carries out the destruction.
    view->SetActive(false);
    view->Destroy();
    view = nullptr;
}

}  // namespace sdk::overlay
