#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Tovrin::Framework {

/// Finds instances by the type named at their registration. It does not own them.
class IOCContainer {
public:
    template <class T>
    void Register(T& instance) {
        instances_[typeid(T)] = &instance;
    }

    template <class T>
    T* Get() const {
        const auto found = instances_.find(typeid(T));
        return found == instances_.end() ? nullptr : static_cast<T*>(found->second);
    }

private:
    std::unordered_map<std::type_index, void*> instances_;
};

}  // namespace Tovrin::Framework
