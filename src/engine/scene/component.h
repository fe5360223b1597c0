#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/routine.h"

namespace engine {

class Fields;
class Node;

/// A behaviour or a look attached to a node, which owns it. The scene calls its hooks while the node is active.
/// A component that templates use has a `static void Describe(Fields&)` and an ENGINE_COMPONENT line (fields.h).
class Component : public Object {
public:
    static void Describe(Fields&) {}

    Node& GetNode() const { return *node_; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on a node that is active in the hierarchy.
    bool IsLive() const { return live_; }

    /// Removes this component alone, at the end of the frame.
    void DestroyComponent();

    /// Runs the routine's first step now. It ends with this component, and when the node is deactivated.
    /// On an inactive node it does not start.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const std::string& name);
    void StopAllRoutines();

protected:
    /// Once, when the node is first active. Template fields are bound by then.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first Update.
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only when OnCreate has run. Handles to this component still work here.
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

private:
    friend class Node;
    friend class Scene;
    friend class TreeBuilder;

    /// Runs the creation, enable and disable hooks that the current flags call for.
    void SyncState();
    void RunDestroyHooks();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
