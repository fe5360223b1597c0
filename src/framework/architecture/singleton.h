#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/global.h"
#include "engine/scene/scene.h"
#include "framework/namespaces.h"

namespace Tovrin::Framework {

class ISingleton {
public:
    virtual ~ISingleton() = default;

    /// Called once, after the instance has been found or made. `Instance()` already answers here.
    virtual void OnSingletonInit() {}
};

/// Base of a plain service of which a run has one, made on first use.
template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        auto& instance = Global<Slot>().Instance;
        if (!instance) {
            instance.reset(new T());
            static_cast<ISingleton&>(*instance).OnSingletonInit();
        }
        return *instance;
    }

private:
    struct Slot {
        std::unique_ptr<T> Instance;
    };
};

namespace SingletonCreator {

/// The type's name without its namespaces.
std::string ShortName(const std::type_info& type);

/// Finds the node of an "a/b" path from the top of the scene, building what is missing.
Node& FindOrBuild(std::string_view path);

}  // namespace SingletonCreator

/// Base of a component of which a run has one. The first use adopts an active one from the scene, or else makes one on
/// a node named after the type, or on the path that T gives as `static constexpr auto PathInHierarchy`.
/// It stays reachable from every destroy hook while the scene is torn down.
template <class T>
class MonoSingleton : public Component, public ISingleton {
public:
    static T& Instance() {
        Handle<T>& instance = Global<Slot>().Instance;
        if (!instance) {
            instance = FindInScene<T>();
            if (!instance) Make(instance);
            static_cast<ISingleton&>(*instance).OnSingletonInit();
        }
        return *instance;
    }

    void Dispose() { GetNode().Destroy(); }

private:
    struct Slot {
        Handle<T> Instance;
    };

    /// The node is inactive until the instance is stored, because a creation hook may ask for the instance.
    static void Make(Handle<T>& instance) {
        Node* node = nullptr;
        if constexpr (requires { T::PathInHierarchy; }) {
            node = &SingletonCreator::FindOrBuild(T::PathInHierarchy);
        } else {
            node = &Node::Create(SingletonCreator::ShortName(typeid(T)));
        }
        node->SetActive(false);
        instance = &node->Add<T>();
        node->SetActive(true);
    }
};

/// A scene singleton of which the newest copy wins: creating one destroys the node of the one before.
template <class T>
class ReplaceableMonoSingleton : public Component {
public:
    static T& Instance() {
        if (!Global<Slot>().Instance) Node::Create(SingletonCreator::ShortName(typeid(T))).Add<T>();
        return *Global<Slot>().Instance;
    }

protected:
    void OnCreate() override {
        const Handle<T> older = std::exchange(Global<Slot>().Instance, static_cast<T*>(this));
        if (older) older->GetNode().Destroy();
    }

private:
    struct Slot {
        Handle<T> Instance;
    };
};

}  // namespace Tovrin::Framework
