#pragma once

#include "deals/dealer.h"
#include "deals/journey_target.h"

namespace deals {

using LimitKind = Tovrin::Common::PushMapTaskLimitType;
using Sign = Tovrin::Common::PushMapLocatorType;

constexpr int kJourneyLength = 414;

struct JourneyLevel {
    Deal deal;
    LimitKind limit;
    TargetKind target;
    std::vector<int> parameters;  ///< The limit amount, then the target's parameters.
    Sign sign;
    std::string line;  ///< A solution string that ends as the target is met.
};

/// The first `count` levels of a journey that brings in a new kind of target every `levelsPerNewTarget` levels.
std::vector<JourneyLevel> MakeJourney(int count, int levelsPerNewTarget, Dealer& dealer, Random& random);

}  // namespace deals
