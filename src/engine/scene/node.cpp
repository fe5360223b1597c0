/*
 * Keeps the node tree: creation, reparenting, sibling order, path search, activation and gathering
 * components. A parent owns its children through unique_ptr while parent_ is a plain back pointer,
 * so a move takes the node out with Detach and puts the owning pointer in elsewhere. Activation
 * first rewrites the flags of a subtree and only then lets the affected components react.
 * Destruction is merely queued here, and the scene carries it out later.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <deque>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace engine {

Node& Node::Create(std::string name, Node* parent) {
    return (parent ? *parent : CurrentScene().Root()).AddChild(std::move(name), true);
}

Node& Node::AddChild(std::string name, bool active) {
    Node& child = *children_.emplace_back(new Node);
    child.Name = std::move(name);
    child.parent_ = this;
    child.activeSelf_ = active;
    // Set directly, without RefreshActive, because a new node has no components to tell.
    child.active_ = active && active_;
    return child;
}

void Node::Destroy(float delay) {
    // With no delay the entry is already due at the scene's next Collect. Until then the node
    // stays in the tree and usable.
    CurrentScene().doomedNodes_.push_back({this, Time().Now + delay});
}

void Node::Recycle() {
    for (std::vector<Node*> open{this}; !open.empty();) {
        const Node& node = *open.back();
        open.pop_back();
        tween::Kill(node);
        for (const auto& component : node.components_) {
            tween::Kill(*component);
            component->StopAllRoutines();
        }
        for (const auto& child : node.children_) open.push_back(child.get());
    }
    ExpireHandles();
    for (const auto& component : components_) component->ExpireHandles();
}

Node* Node::Parent() const {
    // A node directly under the scene's root reports null, which keeps the root hidden from
    // callers.
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

void Node::SetParent(Node* parent, bool keepWorldPlacement) {
    Node& newParent = parent ? *parent : CurrentScene().Root();
    // Setting the same parent again changes nothing, not even the sibling order.
    if (&newParent == parent_) return;
    // Checked before anything moves. A node hung below itself would form a loop that owns itself
    // and is cut off from the scene.
    if (newParent.IsWithin(*this)) throw std::logic_error("'" + Name + "' cannot be its own ancestor");

    // World values depend on the old ancestors, so they are read before the move.
    const Vec2 position = Position();
    const Vec2 scale = WorldScale();
    const float rotation = Rotation();
    // Detach looks the node up through parent_, so parent_ may change only after this line.
    newParent.children_.push_back(Detach());
    parent_ = &newParent;
    Invalidate();
    if (keepWorldPlacement) {
        const Vec2 parentScale = newParent.WorldScale();
        // Turns the old world scale into a local one: 2 under a parent of scale 4 becomes 0.5. If
        // the parent is flat on either axis the division is impossible, and the local scale stays
        // as it was.
        if (parentScale.x != 0.0f && parentScale.y != 0.0f) SetScale(scale / parentScale);
        SetRotation(rotation);
        SetPosition(position);
    }
    // Comes last, so hooks triggered by the new parent's active state see the final placement.
    RefreshActive();
}

// Needs a parent. The caller receives ownership, and dropping the result destroys the subtree.
// parent_ is left unchanged, which SetSiblingIndex relies on to put the node back.
std::unique_ptr<Node> Node::Detach() {
    const auto place = parent_->children_.begin() + SiblingIndex();
    std::unique_ptr<Node> self = std::move(*place);
    parent_->children_.erase(place);
    return self;
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.push_back(child.get());
    return children;
}

int Node::SiblingIndex() const {
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    std::unique_ptr<Node> self = Detach();
    // The clamp runs after Detach, when the count is one lower. Among three siblings, index 3 or 5
    // becomes 2, the last place, and a negative index becomes 0.
    parent_->children_.insert(parent_->children_.begin() + std::clamp(index, 0, parent_->ChildCount()),
                              std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(parent_->ChildCount());
}

Node* Node::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // Breadth first: the queue yields nodes level by level, so a shallower match wins over a
    // deeper one, and siblings are tried in order.
    for (std::deque<const Node*> open{this}; !open.empty(); open.pop_front()) {
        for (const auto& child : open.front()->children_) {
            if (child->Name == path) return child.get();
            // For "a/b", a child named a is searched for "b" through its whole subtree, not just
            // its direct children. If that fails the walk goes on, so a later node named a can
            // still match.
            if (slash != std::string_view::npos && child->Name == path.substr(0, slash)) {
                if (Node* found = child->Find(path.substr(slash + 1))) return found;
            }
            open.push_back(child.get());
        }
    }
    return nullptr;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

void Node::SetActive(bool active) {
    activeSelf_ = active;
    RefreshActive();
}

/// All flags change before any hook runs, so that hooks see a consistent tree.
void Node::RefreshActive() {
    std::vector<Component*> affected;
    PropagateActive(affected);
    for (Component* component : affected) component->SyncState();
}

void Node::PropagateActive(std::vector<Component*>& affected) {
    const bool active = activeSelf_ && (!parent_ || parent_->active_);
    // A child's state depends only on its own flag and its parent's state, so where a node does
    // not change nothing below it can. A child switched off by itself stops the walk when its
    // parent is switched on.
    if (active == active_) return;
    active_ = active;
    for (const auto& component : components_) affected.push_back(component.get());
    for (const auto& child : children_) child->PropagateActive(affected);
}

Layer Node::GetLayer() const {
    // The nearest explicit layer going upwards wins.
    if (layer_ != Layer::Inherit) return layer_;
    return parent_ ? parent_->GetLayer() : Layer::Table;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    // Kept lookup answers, including empty ones, could miss the new component.
    ForgetLookups();
    return *components_.emplace_back(std::move(component));
}

std::vector<Component*> Node::SubtreeComponents(bool includeInactive) const {
    std::vector<Component*> components;
    CollectComponents(components, includeInactive);
    return components;
}

void Node::CollectComponents(std::vector<Component*>& into, bool includeInactive) const {
    for (const auto& component : components_) into.push_back(component.get());
    for (const auto& child : children_) {
        // Tests the child's own flag, not its effective state. The starting node is never tested,
        // so its components are gathered even when it is inactive, while a child switched off
        // hides its whole subtree.
        if (includeInactive || child->activeSelf_) child->CollectComponents(into, includeInactive);
    }
}

}  // namespace engine
