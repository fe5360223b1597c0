#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace engine {

/// Anything that handles can point at.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Kills the handles made so far. Later ones work.
    void ExpireHandles() {
        if (life_) lease_ = std::make_shared<char>();
    }

protected:
    /// Kills all handles for good.
    void EndLife() {
        life_.reset();
        lease_.reset();
    }

private:
    template <class>
    friend class Handle;
    std::shared_ptr<char> life_ = std::make_shared<char>();
    std::shared_ptr<char> lease_ = std::make_shared<char>();
};

/// Thrown when an empty or dead handle is used.
struct DeadHandle : std::logic_error {
    DeadHandle() : std::logic_error("use of an empty or dead handle") {}
};

/// A checked reference to an object owned elsewhere: true while the object lives, and throwing when used after that.
/// Raw pointers and references to nodes and components are good until the end of the frame; keep only handles.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <std::convertible_to<T*> Pointer>
    Handle(Pointer pointer) : target_(pointer) {
        if (target_) life_ = static_cast<const Object*>(target_)->lease_;
    }
    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other) : target_(other.Get()), life_(other.life_) {}

    /// A handle that outlasts recycling, for the references that the parts of one pooled object hold to each other.
    static Handle Lasting(T* target) {
        Handle handle(target);
        if (target) handle.life_ = static_cast<const Object*>(target)->life_;
        return handle;
    }

    /// The target, or null when there is none any more.
    T* Get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const {
        if (!Get()) throw DeadHandle();
        return *target_;
    }
    T* operator->() const { return &**this; }

    /// The same target as a derived type or an interface; null when it is not one.
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Get());
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    template <class>
    friend class Handle;
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};

/// Wraps a callback so that it does nothing once its owner is gone.
template <class Callback>
auto WhileAlive(Handle<Object> owner, Callback callback) {
    return [owner = std::move(owner), callback = std::move(callback)](auto&&... args) mutable {
        if (owner) callback(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
