#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/handle.h"

namespace Tovrin::Framework {

/// Answers whether the receiver of a handler still exists. Empty when that cannot be known.
using ReceiverWatch = std::function<bool()>;

/// Base of objects whose event handlers stop being called once the object is gone.
class EventReceiver {
public:
    EventReceiver() = default;
    EventReceiver(const EventReceiver&) {}
    EventReceiver& operator=(const EventReceiver&) { return *this; }

    ReceiverWatch WatchLifetime() const {
        if (!token_) token_ = std::make_shared<char>();
        return [token = std::weak_ptr(token_)] { return !token.expired(); };
    }

private:
    mutable std::shared_ptr<char> token_;
};

template <class Receiver>
ReceiverWatch WatchReceiver([[maybe_unused]] Receiver* receiver) {
    constexpr bool isReceiver = std::is_base_of_v<EventReceiver, Receiver>;
    constexpr bool isSceneObject = std::is_base_of_v<engine::Object, Receiver>;
    if constexpr (isReceiver && isSceneObject) {
        // A fresh handle each time: a pooled component keeps its handlers although recycling kills its old handles.
        return
            [receiver, exists = receiver->WatchLifetime()] { return exists() && engine::Handle<Receiver>(receiver); };
    } else if constexpr (isReceiver) {
        return receiver->WatchLifetime();
    } else if constexpr (isSceneObject) {
        return [handle = engine::Handle<Receiver>(receiver)] { return static_cast<bool>(handle); };
    } else {
        return {};
    }
}

}  // namespace Tovrin::Framework
