/*
 * Keeps each object in a numbered slot and records the order of creation.
 */
#include "engine/core/global.h"

namespace engine {

std::size_t Globals::NewSlot() {
    static std::size_t count = 0;
    return count++;
}

void Globals::Put(std::size_t slot, std::shared_ptr<void> object) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    slots_[slot] = std::move(object);
    order_.push_back(slot);
}

void Globals::Clear() {
    while (!order_.empty()) {
        // Taken off both lists before it is destroyed, so a global that its destructor makes is
        // cleared too.
        const std::shared_ptr<void> newest = std::move(slots_[order_.back()]);
        order_.pop_back();
    }
}

}  // namespace engine
