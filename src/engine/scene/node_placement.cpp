/*
 * Turns a node's stored anchors, pivot, offset, size, rotation and scale into local and world
 * placement, and back. Setters write placement_ and mark the world transform stale through the
 * subtree; World rebuilds it on demand. Positions and sizes may depend on the parent's rectangle,
 * so reads can climb the ancestors.
 */
#include "engine/scene/node.h"

namespace engine {

/// A fresh node has fresh ancestors, so a stale one has only stale descendants.
void Node::Invalidate() {
    if (std::exchange(worldStale_, true)) return;
    for (const auto& child : children_) child->Invalidate();
}

const Affine& Node::World() const {
    if (std::exchange(worldStale_, false)) {
        const Affine local = Affine::From(LocalPosition(), placement_.Rotation, placement_.Scale);
        // Asking the parent first makes every ancestor fresh too, which keeps the rule that
        // Invalidate depends on.
        world_ = parent_ ? parent_->World() * local : local;
    }
    return world_;
}

Vec2 Node::AnchorPoint() const {
    if (!parent_) return Vec2{0.0f};
    const Vec2 anchor = placement_.Anchors.Min + placement_.Anchors.Size() * placement_.Pivot;
    // The pivot picks a point between the anchors, measured here from the parent's pivot. With
    // both anchors at 1, a parent pivot of 0.5 and a parent width of 200, the result is 100. When
    // the points coincide, the parent's size need not be worked out.
    return anchor == parent_->Pivot() ? Vec2{0.0f} : parent_->Size() * (anchor - parent_->Pivot());
}

Vec2 Node::AnchorSpan() const {
    const Vec2 share = placement_.Anchors.Size();
    return parent_ && share != Vec2{0.0f} ? parent_->Size() * share : Vec2{0.0f};
}

Vec2 Node::LocalPosition() const {
    return AnchorPoint() + placement_.Anchored;
}

void Node::SetLocalPosition(Vec2 position) {
    SetAnchoredPosition(position - AnchorPoint());
}

void Node::SetPosition(Vec2 position) {
    SetLocalPosition(parent_ ? parent_->WorldToLocal(position) : position);
}

void Node::SetScale(Vec2 scale) {
    // The exchange returns the old value, so writing an equal one leaves the transforms below
    // untouched.
    if (std::exchange(placement_.Scale, scale) != scale) Invalidate();
}

void Node::SetLocalRotation(float degrees) {
    if (std::exchange(placement_.Rotation, degrees) != degrees) Invalidate();
}

float Node::Rotation() const {
    // A plain sum that is not wrapped: 270 under a parent at 180 gives 450.
    return placement_.Rotation + (parent_ ? parent_->Rotation() : 0.0f);
}

void Node::SetRotation(float degrees) {
    SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0.0f));
}

Vec2 Node::WorldScale() const {
    return parent_ ? placement_.Scale * parent_->WorldScale() : placement_.Scale;
}

void Node::SetAnchoredPosition(Vec2 position) {
    if (std::exchange(placement_.Anchored, position) != position) Invalidate();
}

void Node::SetSizeDelta(Vec2 size) {
    // The size matters to transforms because children place their anchors by it.
    if (std::exchange(placement_.SizeDelta, size) != size) Invalidate();
}

Vec2 Node::Size() const {
    return AnchorSpan() + placement_.SizeDelta;
}

void Node::SetSize(Vec2 size) {
    // Over an anchor span of 200, a size of 150 is stored as -50. The size follows the parent
    // afterwards if the anchors are apart.
    SetSizeDelta(size - AnchorSpan());
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    // The offset and size delta are kept, so the rectangle itself may move and resize.
    placement_.Anchors = {min, max};
    Invalidate();
}

void Node::SetPivot(Vec2 pivot) {
    placement_.Pivot = pivot;
    Invalidate();
}

Rect Node::Offsets() const {
    // With an offset of 10, a size delta of 100 and a pivot of 0.5, the corners are -40 and 60.
    // SetOffsets reverses this: 60 - -40 gives 100, and -40 + 50 gives 10.
    const Vec2 min = placement_.Anchored - placement_.SizeDelta * placement_.Pivot;
    return {min, min + placement_.SizeDelta};
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + (max - min) * placement_.Pivot);
}

void Node::Stretch() {
    SetAnchors(Vec2{0.0f}, Vec2{1.0f});
    SetOffsets(Vec2{0.0f}, Vec2{0.0f});
}

Rect Node::GetRect() const {
    const Vec2 size = Size();
    // A width of 100 with a pivot of 0.25 spans -25 to 75.
    return {-size * placement_.Pivot, size * (1.0f - placement_.Pivot)};
}

}  // namespace engine
