#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/architecture/receiver.h"
#include "framework/namespaces.h"

namespace Tovrin::Framework {

/// Undoes one registration. Dropping the handle leaves the registration in place; a second call does nothing.
class CustomUnRegister {
public:
    CustomUnRegister() = default;
    explicit CustomUnRegister(std::function<void()> onUnRegister) : onUnRegister_(std::move(onUnRegister)) {}

    void UnRegister() {
        if (const auto action = std::exchange(onUnRegister_, nullptr)) action();
    }

private:
    std::function<void()> onUnRegister_;
};

/// An ordered chain of handlers. A delivery walks the chain as it stood when the delivery began, except that a handler
/// whose receiver has been destroyed is never called.
template <class... Args>
class EasyEvent {
public:
    EasyEvent() = default;
    EasyEvent(const EasyEvent&) = delete;
    EasyEvent& operator=(const EasyEvent&) = delete;

    /// Appends a method, which takes either the event's arguments or none.
    template <class Receiver, class Method>
    CustomUnRegister Register(Receiver* receiver, Method method) {
        const auto call = [receiver, method]([[maybe_unused]] Args... args) {
            if constexpr (std::is_invocable_v<Method, Receiver*, Args...>) {
                (receiver->*method)(args...);
            } else {
                (receiver->*method)();
            }
        };
        return Append({call, receiver, method, WatchReceiver(receiver)});
    }

    /// Appends a closure. It has no identity, so only the returned handle removes it.
    CustomUnRegister Register(std::function<void(Args...)> handler) { return Append({std::move(handler)}); }

    /// Removes the last registration of this method on this receiver.
    template <class Receiver, class Method>
    void UnRegister(Receiver* receiver, Method method) {
        RemoveLast(*chain_, [&](const Handler& handler) {
            const auto* registered = std::any_cast<Method>(&handler.Method);
            return handler.Receiver == receiver && registered && *registered == method && handler.IsAlive();
        });
    }

    void Trigger(Args... args) const {
        const Chain chain = *chain_;
        if (!chain) return;
        for (const auto& handler : *chain) {
            if (handler->IsAlive()) handler->Call(args...);
        }
    }

    /// Calls a handler, given as `Register` takes it, without keeping it.
    template <class... Given>
    static void CallOnce(Args... args, Given... handler) {
        EasyEvent once;
        once.Register(handler...);
        once.Trigger(args...);
    }

    void Clear() { chain_->reset(); }

private:
    struct Handler {
        std::function<void(Args...)> Call;
        const void* Receiver = nullptr;
        std::any Method;
        ReceiverWatch Watch;

        bool IsAlive() const { return !Watch || Watch(); }
    };
    using Handlers = std::vector<std::shared_ptr<const Handler>>;
    using Chain = std::shared_ptr<const Handlers>;

    CustomUnRegister Append(Handler added) {
        const auto handler = std::make_shared<const Handler>(std::move(added));
        Handlers handlers = *chain_ ? **chain_ : Handlers{};
        std::erase_if(handlers, [](const auto& old) { return !old->IsAlive(); });
        handlers.push_back(handler);
        *chain_ = std::make_shared<const Handlers>(std::move(handlers));
        return CustomUnRegister([weakChain = std::weak_ptr(chain_), weakHandler = std::weak_ptr(handler)] {
            const auto target = weakHandler.lock();
            if (const auto chain = weakChain.lock()) {
                RemoveLast(*chain, [&](const Handler& other) { return &other == target.get(); });
            }
        });
    }

    template <class Predicate>
    static void RemoveLast(Chain& chain, Predicate matches) {
        if (!chain) return;
        for (auto index = std::ssize(*chain) - 1; index >= 0; --index) {
            if (!matches(*(*chain)[index])) continue;
            Handlers handlers = *chain;
            handlers.erase(handlers.begin() + index);
            chain = std::make_shared<const Handlers>(std::move(handlers));
            return;
        }
    }

    // Shared so that an unregister handle can outlive the event.
    std::shared_ptr<Chain> chain_ = std::make_shared<Chain>();
};

}  // namespace Tovrin::Framework
