#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Which camera draws a node. A top node that inherits is on the table.
enum class Layer { Inherit, Background, Table, UI };

/// An object of the scene: a place in the hierarchy, a transform, a rectangle for the UI, and components.
/// The rectangle is laid between two anchors in the parent's rectangle; a node in the world leaves it empty.
class Node final : public Object {
public:
    /// A new, active node, last under the parent or at the top of the scene.
    static Node& Create(std::string name, Node* parent = nullptr);
    /// A copy of this subtree with its registered fields; references into the subtree point into the copy.
    Node& Clone(Node* parent = nullptr) const;
    /// Destroys the subtree at the end of the frame, or of the frame in which the delay runs out.
    void Destroy(float delay = 0.0f);
    /// For pools: ends the subtree's tweens and routines and kills outside handles to this node and its components.
    /// Handles bound by a template stay good.
    void Recycle();

    std::string Name;

    // Hierarchy

    /// Null at the top of the scene.
    Node* Parent() const;
    void SetParent(Node* parent, bool keepWorldPlacement = true);
    /// A snapshot, in sibling order.
    std::vector<Node*> Children() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node& Child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// The nearest descendant of that name, active or not. In "a/b", b is searched below a.
    Node* Find(std::string_view path) const;
    /// True for the node itself too.
    bool IsWithin(const Node& ancestor) const;

    bool IsActiveSelf() const { return activeSelf_; }
    /// Active together with all its ancestors.
    bool IsActive() const { return active_; }
    void SetActive(bool active);

    Layer GetLayer() const;
    Layer OwnLayer() const { return layer_; }
    void SetLayer(Layer layer) { layer_ = layer; }

    // Transform. Rotations are degrees, anticlockwise.

    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    Vec2 Position() const { return World().Origin; }
    void SetPosition(Vec2 position);
    Vec2 Scale() const { return placement_.Scale; }
    void SetScale(Vec2 scale);
    void SetScale(float scale) { SetScale(Vec2{scale}); }
    float LocalRotation() const { return placement_.Rotation; }
    void SetLocalRotation(float degrees);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 WorldScale() const;
    const Affine& World() const;
    Vec2 LocalToWorld(Vec2 point) const { return World().Point(point); }
    Vec2 WorldToLocal(Vec2 point) const { return World().Inverse().Point(point); }

    // Rectangle

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const { return placement_.Anchored; }
    void SetAnchoredPosition(Vec2 position);
    /// How much larger the rectangle is than the span of its anchors.
    Vec2 SizeDelta() const { return placement_.SizeDelta; }
    void SetSizeDelta(Vec2 size);
    Vec2 Size() const;
    void SetSize(Vec2 size);
    Rect Anchors() const { return placement_.Anchors; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return placement_.Pivot; }
    void SetPivot(Vec2 pivot);
    /// The lower left and upper right corners, each measured from its anchor.
    Rect Offsets() const;
    void SetOffsets(Vec2 min, Vec2 max);
    /// Makes the rectangle fill the parent's.
    void Stretch();
    /// The rectangle in this node's own space, where the pivot is the origin.
    Rect GetRect() const;

    // Components. T may be a base class or an interface.

    /// On an active node the component's creation and enable hooks run before this returns.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        T& component = static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
        static_cast<Component&>(component).SyncState();
        return component;
    }

    template <class T>
    T* Get() const {
        const std::vector<void*>& matches = Own<T>();
        return matches.empty() ? nullptr : static_cast<T*>(matches.front());
    }

    /// Calls the function with each of this node's own components that is a T, in order. The function must leave this
    /// node's components as they are.
    template <class T, class Function>
    void ForEachOwn(Function&& function) const {
        for (void* match : Own<T>()) function(*static_cast<T*>(match));
    }

    template <class T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    /// On this node or the nearest ancestor.
    template <class T>
    T* GetInParent() const {
        T* own = Get<T>();
        return own || !parent_ ? own : parent_->GetInParent<T>();
    }

    /// The first in this subtree, depth first.
    template <class T>
    T* GetInChildren(bool includeInactive = true) const {
        const std::vector<T*> all = GetAllInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = true) const {
        std::vector<T*> matches;
        for (Component* component : SubtreeComponents(includeInactive)) {
            if (auto* match = dynamic_cast<T*>(component)) matches.push_back(match);
        }
        return matches;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class TreeBuilder;

    struct Placement {
        Vec2 Anchored{0.0f};
        Vec2 Scale{1.0f};
        float Rotation = 0.0f;
        Vec2 SizeDelta{0.0f};
        Rect Anchors{Vec2{0.5f}, Vec2{0.5f}};
        Vec2 Pivot{0.5f};
    };

    Node() = default;
    Node& AddChild(std::string name, bool active);
    Component& Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Node> Detach();
    std::vector<Component*> SubtreeComponents(bool includeInactive) const;
    void CollectComponents(std::vector<Component*>& into, bool includeInactive) const;
    void RefreshActive();
    void PropagateActive(std::vector<Component*>& affected);
    /// This node's components that are a T, as T pointers. Type tests are slow enough to show in every frame's
    /// gather, so each answer is kept until the components change.
    template <class T>
    const std::vector<void*>& Own() const {
        const std::type_info* type = &typeid(T);
        for (const auto& lookup : lookups_) {
            if (lookup->Type == type) return lookup->Matches;
        }
        OwnLookup& lookup = *lookups_.emplace_back(std::make_unique<OwnLookup>(OwnLookup{type, {}}));
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                lookup.Matches.push_back(const_cast<void*>(static_cast<const void*>(match)));
        }
        return lookup.Matches;
    }
    void ForgetLookups() { lookups_.clear(); }
    Vec2 AnchorPoint() const;
    Vec2 AnchorSpan() const;
    void Invalidate();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Placement placement_;
    Layer layer_ = Layer::Inherit;
    bool activeSelf_ = true;
    bool active_ = true;
    struct OwnLookup {
        const std::type_info* Type = nullptr;
        std::vector<void*> Matches;
    };
    /// Each answer stays in place while other types are looked up.
    mutable std::vector<std::unique_ptr<OwnLookup>> lookups_;
    mutable bool worldStale_ = true;
    mutable Affine world_;
};

}  // namespace engine
