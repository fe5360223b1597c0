#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// Owns all nodes and runs their components' hooks, in the order the components were created.
class Scene {
public:
    Scene();

    /// Holds the top nodes as its children. It is nobody's Parent().
    Node& Root() { return *root_; }

    void Update();
    void LateUpdate();
    void Pause(bool paused);
    /// Carries out the destructions that are due.
    void Collect();
    /// Runs the quit hooks and destroys everything.
    void TearDown();

private:
    friend class Component;
    friend class Node;

    struct Sentence {
        Handle<Node> Target;
        double Due = 0.0;
    };

    template <class Hook>
    void ForEachLive(const char* hookName, Hook hook);
    void StartNewComponents();
    void DestroyNow(Node& node);
    void DestroyNow(Component& component);

    std::unique_ptr<Node> root_;
    std::vector<Component*> created_;
    std::vector<Sentence> doomedNodes_;
    std::vector<Handle<Component>> doomedComponents_;
};

Scene& CurrentScene();

/// The first T on an active node, or null.
template <class T>
T* FindInScene(bool includeInactive = false) {
    return CurrentScene().Root().GetInChildren<T>(includeInactive);
}

}  // namespace engine
