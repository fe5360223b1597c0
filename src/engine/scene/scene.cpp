/*
 * Drives component hooks and carries out destruction. Update and LateUpdate first start whatever
 * is new, then walk the components in creation order; an exception from a hook is reported and the
 * walk goes on. Destruction is queued elsewhere and done in Collect, where hooks run before
 * anything in a node's subtree is freed.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/fault.h"
#include "engine/core/global.h"
#include "engine/core/time.h"

namespace engine {

Scene::Scene() : root_(new Node) {
    root_->Name = "scene";
}

/// Components leave the list only between walks, so the first `count` entries are a snapshot.
template <class Hook>
void Scene::ForEachLive(const char* hookName, Hook hook) {
    for (std::size_t i = 0, count = created_.size(); i < count; ++i) {
        Component& component = *created_[i];
        try {
            // Tested at each component's turn, since an earlier hook in the same walk may have
            // changed it.
            if (component.live_) hook(component);
        } catch (const std::exception& error) {
            ReportFault(component.node_->Name + " " + hookName + ": " + error.what());
        }
    }
}

void Scene::StartNewComponents() {
    // A start hook may create components beyond the current snapshot. If A adds B, the first pass
    // starts A, the second B, and a third finds nothing and ends the loop.
    for (bool startedAny = true; std::exchange(startedAny, false);) {
        ForEachLive("OnStart", [&](Component& component) {
            // Marked before the hook runs, so one that throws is not started again.
            if (std::exchange(component.started_, true)) return;
            startedAny = true;
            component.OnStart();
        });
    }
}

void Scene::Update() {
    StartNewComponents();
    ForEachLive("Update", [](Component& component) {
        // A component can become live during this walk without having started; it waits for the
        // next start pass.
        if (component.started_) component.Update();
    });
}

void Scene::LateUpdate() {
    StartNewComponents();
    ForEachLive("LateUpdate", [](Component& component) {
        if (component.started_) component.LateUpdate();
    });
    // Components that came up during LateUpdate still start in this frame.
    StartNewComponents();
}

void Scene::Pause(bool paused) {
    ForEachLive("OnPause", [&](Component& component) { component.OnPause(paused); });
}

void Scene::Collect() {
    // An entry whose node is already gone counts as due, so that it is dropped at once rather than
    // kept until its time.
    const auto isDue = [](const Sentence& sentence) { return !sentence.Target || sentence.Due <= Time().Now; };
    // Destroy hooks may doom more.
    while (!doomedComponents_.empty() || std::ranges::any_of(doomedNodes_, isDue)) {
        // The list is emptied first because hooks may add to it during the loop. A handle may be
        // dead by its turn, hence the test.
        for (const auto& component : std::exchange(doomedComponents_, {})) {
            if (component) DestroyNow(*component);
        }
        for (const Sentence& sentence : std::exchange(doomedNodes_, {})) {
            if (!isDue(sentence)) {
                // Entries with time left go back for a later call.
                doomedNodes_.push_back(sentence);
            } else if (sentence.Target) {
                DestroyNow(*sentence.Target);
            }
        }
    }
}

void Scene::TearDown() {
    ForEachLive("OnQuit", [](Component& component) { component.OnQuit(); });
    DestroyNow(*root_);
}

void Scene::DestroyNow(Node& node) {
    // Every hook runs while the whole subtree still stands. A hook may add to it, or rescue a part by moving it out.
    for (bool ranAny = true; std::exchange(ranAny, false);) {
        for (Component* component : node.SubtreeComponents(true)) {
            // The list was taken before this round's hooks ran, so a component may since have been
            // moved out of the subtree. The rounds repeat until none is left to run.
            if (component->destroyed_ || !component->node_->IsWithin(node)) continue;
            component->RunDestroyHooks();
            ranAny = true;
        }
    }
    for (Component* component : node.SubtreeComponents(true)) component->EndLife();
    // Must precede freeing the nodes: created_ holds plain pointers, and the test reads each
    // component's node.
    std::erase_if(created_, [&](const Component* c) { return c->destroyed_ && c->node_->IsWithin(node); });
    if (&node == root_.get()) {
        // The root itself stays, so the scene still has a place for nodes.
        std::exchange(node.children_, {});
    } else {
        node.EndLife();
        // Discarding the returned owner frees the node and all below it.
        node.Detach();
    }
}

void Scene::DestroyNow(Component& component) {
    component.RunDestroyHooks();
    std::erase(created_, &component);
    Node& node = *component.node_;
    // Kept lookups hold raw pointers to the component, so they go before it is freed.
    node.ForgetLookups();
    std::erase_if(node.components_, [&](const auto& owned) { return owned.get() == &component; });
}

Scene& CurrentScene() {
    return Global<Scene>();
}

}  // namespace engine
