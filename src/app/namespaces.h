#pragma once

#include "framework/namespaces.h"

/// The game's namespaces see each other. Where two hold the same name, the enclosing one wins.
namespace Tovrin {
namespace Net {}
namespace Common {}
namespace Klondike {}
using namespace Net;
using namespace Common;
using namespace Klondike;
}  // namespace Tovrin
