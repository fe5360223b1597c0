#pragma once

namespace engine {}

/// The engine's and the framework's names are visible, unqualified, to all code under Tovrin.
namespace Tovrin {
namespace Framework {}
using namespace engine;
using namespace Framework;
}  // namespace Tovrin
