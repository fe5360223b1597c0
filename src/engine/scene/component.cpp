/*
 * Keeps a component's hooks in step with its own flags and its node's activity. SyncState does
 * this while the component lives; RunDestroyHooks ends it for good, after which SyncState and
 * StartRoutine do nothing.
 */
#include "engine/scene/component.h"

#include "engine/core/fault.h"
#include "engine/core/global.h"
#include "engine/scene/scene.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    SyncState();
}

void Component::DestroyComponent() {
    CurrentScene().doomedComponents_.emplace_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (destroyed_ || !node_->IsActive()) return {};
    return Global<RoutineScheduler>().Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(const std::string& name) {
    // The scheduler gets an empty name from StopAllRoutines to stop everything, so one must not
    // get through here.
    if (!name.empty()) Global<RoutineScheduler>().Stop(*this, name);
}

void Component::StopAllRoutines() {
    Global<RoutineScheduler>().Stop(*this, {});
}

void Component::SyncState() {
    if (destroyed_) return;
    if (!created_ && node_->IsActive()) {
        // Set before the hook, so that a SetEnabled inside OnCreate does not run it again.
        created_ = true;
        CurrentScene().created_.push_back(this);
        Guarded(node_->Name + " OnCreate", [this] { OnCreate(); });
    }
    if (created_ && !node_->IsActive()) StopAllRoutines();

    // Worked out after OnCreate, which may have disabled the component; OnEnable is then skipped.
    const bool live = enabled_ && node_->IsActive();
    if (live == live_) return;
    live_ = live;
    Guarded(node_->Name, [this] { live_ ? OnEnable() : OnDisable(); });
}

void Component::RunDestroyHooks() {
    if (std::exchange(destroyed_, true)) return;
    StopAllRoutines();
    if (std::exchange(live_, false)) Guarded(node_->Name + " OnDisable", [this] { OnDisable(); });
    if (created_) Guarded(node_->Name + " OnDestroy", [this] { OnDestroy(); });
}

}  // namespace engine
