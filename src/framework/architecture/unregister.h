#pragma once

#include "engine/scene/node.h"
#include "framework/architecture/easy_event.h"

namespace Tovrin::Framework {

/// Collects registrations so that they can be undone together.
class IUnRegisterList {
public:
    void AddToUnregisterList(CustomUnRegister registration) { unregisterList_.push_back(std::move(registration)); }

    void UnRegisterAll() {
        for (auto& registration : std::exchange(unregisterList_, {})) registration.UnRegister();
    }

private:
    std::vector<CustomUnRegister> unregisterList_;
};

/// Undoes its registrations when its node is destroyed.
class UnRegisterOnDestroyTrigger final : public Component, public IUnRegisterList {
    void OnDestroy() override { UnRegisterAll(); }
};

inline void UnRegisterWhenDestroyed(Node& node, CustomUnRegister registration) {
    node.GetOrAdd<UnRegisterOnDestroyTrigger>().AddToUnregisterList(std::move(registration));
}

}  // namespace Tovrin::Framework
