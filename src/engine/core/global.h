#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// The objects of which a run has one each. They are destroyed after the scene, newest first.
class Globals {
public:
    Globals() = default;
    Globals(const Globals&) = delete;
    ~Globals() { Clear(); }

    static Globals& Current();

    template <class T>
    T& Get() {
        static const std::size_t slot = NewSlot();
        if (slot >= slots_.size() || !slots_[slot]) Put(slot, std::make_shared<T>());
        return *static_cast<T*>(slots_[slot].get());
    }

    void Clear();

private:
    static std::size_t NewSlot();
    void Put(std::size_t slot, std::shared_ptr<void> object);

    std::vector<std::shared_ptr<void>> slots_;
    std::vector<std::size_t> order_;
};

/// The run's one T, made on first use. It takes the place of a static variable, so that a process can hold one run
/// after another. T's constructor must not ask for Global<T>.
template <class T>
T& Global() {
    return Globals::Current().Get<T>();
}

}  // namespace engine
