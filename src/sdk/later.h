#pragma once

#include <functional>

namespace sdk {

/// Runs the callback at the start of the next frame, in the background too. This is how every stand-in answers: on the
/// main thread, and never inside the call that asked.
void Later(std::function<void()> callback);

}  // namespace sdk
