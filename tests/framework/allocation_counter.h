#pragma once

#include <cstddef>

namespace Tovrin {

/// The number of times this thread has asked for memory with `new` since the program began. The test program replaces
/// the global `operator new` to count, so that a test can show that a path allocates nothing.
std::size_t AllocationsOnThisThread();

}  // namespace Tovrin
