#pragma once

#include <typeindex>
#include <unordered_map>

#include "framework/architecture/easy_event.h"

namespace Tovrin::Framework {

/// The registry of handler chains: at most one chain of each type.
class EasyEvents {
public:
    template <class Chain>
    Chain* GetEvent() const {
        const auto found = typeEvents_.find(typeid(Chain));
        return found == typeEvents_.end() ? nullptr : static_cast<Chain*>(found->second.get());
    }

    template <class Chain>
    Chain& GetOrAddEvent() {
        auto& chain = typeEvents_[typeid(Chain)];
        if (!chain) chain = std::make_shared<Chain>();
        return *static_cast<Chain*>(chain.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> typeEvents_;
};

/// The event bus: delivers an event at once to every handler registered for its class, in registration order.
/// All handlers of a delivery share the event object.
class TypeEventSystem {
public:
    template <class Event, class... Handler>
    CustomUnRegister Register(Handler... handler) {
        return events_.GetOrAddEvent<EasyEvent<Event&>>().Register(std::move(handler)...);
    }

    template <class Event, class Receiver, class Method>
    void UnRegister(Receiver* receiver, Method method) {
        if (auto* chain = events_.GetEvent<EasyEvent<Event&>>()) chain->UnRegister(receiver, method);
    }

    template <class Event>
    void Send(Event event) {
        if (auto* chain = events_.GetEvent<EasyEvent<Event&>>()) chain->Trigger(event);
    }

    /// Makes the event object only when somebody has ever listened for it.
    template <class Event>
    void Send() {
        if (events_.GetEvent<EasyEvent<Event&>>()) Send(Event{});
    }

private:
    EasyEvents events_;
};

}  // namespace Tovrin::Framework
