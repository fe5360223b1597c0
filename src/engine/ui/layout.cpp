/*
 * Positions a node's active children in a line or a grid. Apply gathers the children and hands
 * them to the subclass's Arrange, which measures them, calls Room with the space needed, and then
 * calls Place for each child. Room may resize the node, so it has to come between measuring and
 * placing. Coordinates grow upwards, which is why vertical lines and grid rows are counted from
 * the far end.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

constexpr int kVertical = 1;

void SetLength(Node& node, int axis, float length) {
    Vec2 size = node.Size();
    size[axis] = length;
    node.SetSize(size);
}

}  // namespace

void Layout::Describe(Fields& fields) {
    fields.Add("Padding", &Layout::Padding).Add("Spacing", &Layout::Spacing);
    fields.Add("Align", &Layout::Align).Add("FitContent", &Layout::FitContent);
}

void Layout::Rebuild(Node& root) {
    const auto layouts = root.GetAllInChildren<Layout>(false);
    // Going backwards reaches inner layouts before outer ones, so a parent measures children that
    // already have their fitted size.
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
        if ((*layout)->IsEnabled()) (*layout)->Apply();
    }
}

void Layout::Apply() {
    std::vector<Node*> children = GetNode().Children();
    // Inactive children are removed before measuring, so they leave no gap and take no spacing.
    std::erase_if(children, [](const Node* child) { return !child->IsActiveSelf(); });
    Arrange(children);
}

Rect Layout::Room(Vec2 needed, int axis) {
    // Padding is stored as left, top, right, bottom, so the lower left corner pairs entries 0 and
    // 3.
    const Vec2 lowerLeft{Padding[0], Padding[3]};
    const Vec2 upperRight{Padding[2], Padding[1]};
    if (FitContent) SetLength(GetNode(), axis, (needed + lowerLeft + upperRight)[axis]);
    // The rectangle is read only after the resize above, as it depends on the node's size.
    const Rect rect = GetNode().GetRect();
    return {rect.Min + lowerLeft, rect.Max - upperRight};
}

void Layout::Place(Node& child, Vec2 lowerLeft) {
    // The local position is that of the pivot, not the corner: a child 100 wide with pivot 0.5 and
    // its corner at 20 goes to 70.
    child.SetLocalPosition(lowerLeft + child.Size() * child.Pivot());
}

void LineLayout::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Add("PreferredSizes", &LineLayout::PreferredSizes);
}
ENGINE_COMPONENT(HorizontalLayout);
ENGINE_COMPONENT(VerticalLayout);

void LineLayout::Arrange(const std::vector<Node*>& children) {
    // Each child adds one spacing, so starting at minus one leaves just the gaps between: three
    // children of 100 with spacing 10 need 320.
    float length = children.empty() ? 0.0f : -Spacing[axis_];
    for (Node* child : children) {
        // A child that has a layout itself keeps its size, which its own layout may control.
        auto* graphic = PreferredSizes && !child->Get<Layout>() ? child->Get<Graphic>() : nullptr;
        if (graphic) SetLength(*child, axis_, graphic->PreferredSize()[axis_]);
        length += child->Size()[axis_] + Spacing[axis_];
    }

    const Rect room = Room(Vec2{length}, axis_);
    const float start = room.Min[axis_] + (room.Size()[axis_] - length) * Align[axis_];
    float used = 0.0f;
    for (Node* child : children) {
        const Vec2 size = child->Size();
        Vec2 corner = room.Min + (room.Size() - size) * Align;
        // A column puts its first child on top. With heights 30 and 50 and spacing 10, length is
        // 90 and the offsets are 60 and 0.
        corner[axis_] = start + (axis_ == kVertical ? length - used - size.y : used);
        Place(*child, corner);
        used += size[axis_] + Spacing[axis_];
    }
}

void GridLayout::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Add("CellSize", &GridLayout::CellSize).Add("Columns", &GridLayout::Columns);
}
ENGINE_COMPONENT(GridLayout);

void GridLayout::Arrange(const std::vector<Node*>& children) {
    const int columns = std::max(Columns, 1);
    const int count = static_cast<int>(children.size());
    // Rounds up, so 7 children in 3 columns make 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vec2 step = CellSize + Spacing;
    // Without children there are no rows, and the clamp keeps the leftover spacing from making the
    // height negative.
    const Vec2 needed = glm::max(step * Vec2(columns, rows) - Spacing, 0.0f);

    const Rect room = Room(needed, kVertical);
    const Vec2 origin = room.Min + (room.Size() - needed) * Align;
    for (int i = 0; i < count; ++i) {
        children[i]->SetSize(CellSize);
        Place(*children[i], origin + step * Vec2(i % columns, rows - 1 - i / columns));
    }
}

}  // namespace engine
