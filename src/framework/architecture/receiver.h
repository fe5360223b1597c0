#pragma once

#include <functional>
#include <memory>
#include <type_traits>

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
    if constexpr (std::is_base_of_v<EventReceiver, Receiver>) {
        return receiver->WatchLifetime();
    } else {
        return {};
    }
}

}  // namespace Tovrin::Framework
