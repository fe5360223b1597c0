#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

/// The handler that a template tied to a signal.
struct HandlerBinding {
    std::string Name;
    std::optional<int> Arg;
};

/// A list of listeners, called in the order they were added. A call walks the list as it stood when the call began.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener listener) { listeners_.push_back({std::nullopt, std::move(listener)}); }

    /// Adds a listener that ends with its owner.
    void Add(Handle<Object> owner, Listener listener) {
        std::erase_if(listeners_, [](const Entry& entry) { return !entry.IsAlive(); });
        listeners_.push_back({std::move(owner), std::move(listener)});
    }

    void Remove(const Object* owner) {
        std::erase_if(listeners_, [&](const Entry& entry) { return entry.Owner && entry.Owner->Get() == owner; });
    }

    void Clear() { listeners_.clear(); }

    void operator()(Args... args) const {
        for (const Entry& entry : std::vector(listeners_)) {
            if (entry.IsAlive()) entry.Call(args...);
        }
    }

    HandlerBinding Binding;

private:
    struct Entry {
        std::optional<Handle<Object>> Owner;
        Listener Call;
        bool IsAlive() const { return !Owner || static_cast<bool>(*Owner); }
    };
    std::vector<Entry> listeners_;
};

}  // namespace engine
