/*
 * Replaces the global new and delete with malloc and free, and counts requests per thread so that
 * other threads cannot disturb a measurement.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace Tovrin {
namespace {

thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a lack of memory, so zero becomes one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

std::size_t AllocationsOnThisThread() {
    return allocations;
}

}  // namespace Tovrin

void* operator new(std::size_t size) {
    return Tovrin::Allocate(size);
}
void* operator new[](std::size_t size) {
    return Tovrin::Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
