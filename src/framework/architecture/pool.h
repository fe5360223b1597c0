#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "framework/architecture/singleton.h"

namespace Tovrin::Framework {

/// An object that a SafeObjectPool can keep.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    /// Told when the object is given back, also when the pool has no room for it.
    virtual void OnRecycled() = 0;

    bool IsRecycled = false;
};

/// A stack of spare objects with a factory behind it. The scene owns pooled components, so those are passed as
/// handles; other objects are shared pointers.
template <class T>
class Pool {
public:
    using Pointer = std::conditional_t<std::is_base_of_v<Component, T>, Handle<T>, std::shared_ptr<T>>;

    int CurCount() const { return static_cast<int>(cacheStack_.size()); }
    void SetFactoryMethod(std::function<Pointer()> factory) { factory_ = std::move(factory); }

    /// The most recently recycled object, or else a new one.
    Pointer Allocate() {
        while (!cacheStack_.empty()) {
            Pointer spare = std::move(cacheStack_.back());
            cacheStack_.pop_back();
            if (spare) return spare;
        }
        return factory_();
    }

protected:
    static Pointer MakeDefault() {
        if constexpr (std::is_base_of_v<Component, T>) {
            return &Node::Create(SingletonCreator::ShortName(typeid(T))).Add<T>();
        } else {
            return std::make_shared<T>();
        }
    }

    std::function<Pointer()> factory_ = MakeDefault;
    std::vector<Pointer> cacheStack_;
};

/// The run's one pool of an IPoolable type. It never takes the same object twice, nor more than its cap.
template <class T>
class SafeObjectPool final : public Pool<T>, public Singleton<SafeObjectPool<T>> {
public:
    using typename Pool<T>::Pointer;

    /// Sets the cap and fills the pool up to `initCount` objects.
    void Init(int maxCount, int initCount) {
        SetMaxCacheCount(maxCount);
        if (maxCount > 0) initCount = std::min(maxCount, initCount);
        while (this->CurCount() < initCount) Recycle(this->MakeDefault());
    }

    int MaxCacheCount() const { return maxCount_; }

    /// A cap of 0 or less is no cap.
    void SetMaxCacheCount(int maxCount) {
        maxCount_ = maxCount;
        if (maxCount > 0 && this->CurCount() > maxCount) this->cacheStack_.resize(maxCount);
    }

    Pointer Allocate() {
        Pointer object = Pool<T>::Allocate();
        if (object) object->IsRecycled = false;
        return object;
    }

    /// False for null, for an object already recycled, and for one that does not fit, which is left to the caller.
    bool Recycle(Pointer object) {
        if (!object || object->IsRecycled) return false;
        T& target = *object;
        const bool fits = maxCount_ <= 0 || this->CurCount() < maxCount_;
        target.IsRecycled = fits;
        static_cast<IPoolable&>(target).OnRecycled();
        // OnRecycled may have killed a component's handles, this one among them.
        if constexpr (std::is_base_of_v<Component, T>) object = &target;
        if (fits) this->cacheStack_.push_back(std::move(object));
        return fits;
    }

private:
    static constexpr int kDefaultMaxCount = 12;

    int maxCount_ = kDefaultMaxCount;
};

/// Keeps the storage of emptied lists for reuse.
template <class T>
class ListPool {
public:
    static std::vector<T> Get() {
        auto& spares = Global<ListPool>().spares_;
        if (spares.empty()) spares.emplace_back().reserve(kInitialCapacity);
        std::vector<T> list = std::move(spares.back());
        spares.pop_back();
        return list;
    }

    static void Release(std::vector<T>&& list) { Global<ListPool>().spares_.emplace_back(std::move(list)).clear(); }

private:
    static constexpr size_t kInitialCapacity = 8;

    std::vector<std::vector<T>> spares_;
};

/// Base of a type that brings its own pool, without a cap.
template <class T>
class PoolableObject : public std::enable_shared_from_this<T> {
public:
    virtual ~PoolableObject() = default;

    static std::shared_ptr<T> Allocate() { return Global<Spares>().Allocate(); }

    void Recycle2Cache() {
        OnRecycle();
        Global<Spares>().Push(this->shared_from_this());
    }

protected:
    virtual void OnRecycle() = 0;

private:
    struct Spares : Pool<T> {
        void Push(std::shared_ptr<T> object) { this->cacheStack_.push_back(std::move(object)); }
    };
};

}  // namespace Tovrin::Framework

namespace Tovrin::Common {

/// The parent of parked objects, far outside the visible area.
class CommonGameObjectPool final : public MonoSingleton<CommonGameObjectPool> {
    static constexpr float kFarAway = 1000.0f;

    void OnCreate() override { GetNode().SetPosition(Vec2{kFarAway}); }
};

}  // namespace Tovrin::Common
