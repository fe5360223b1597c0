#pragma once

#include <string>
#include <vector>

#include "app/enums.h"
#include "journey/journey_tasks.h"

namespace Tovrin::Klondike {

/// The sentence that tells a journey level's task, in the player's language. Empty, with an error in the log, when the
/// level's parameters are too few for its target or the text asks for more than the target gives.
std::string JourneyTaskText(PushMapTaskTargetType target, PushMapTaskLimitType limit, const std::vector<int>& param);

/// A limit in moves, or in seconds shown as minutes and seconds.
std::string JourneyLimitText(PushMapTaskLimitType limit, long long amount);

}  // namespace Tovrin::Klondike
