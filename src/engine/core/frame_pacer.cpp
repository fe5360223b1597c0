/*
 * Decides after each frame whether the loop runs at the target rate or the resting one.
 */
#include "engine/core/frame_pacer.h"

#include <algorithm>

namespace engine {

void FramePacer::FrameEnded(double start, bool drawn, bool input) {
    // At rest, the first drawn frame only sets checking_; a second in a row wakes the loop.
    if (!seenFrame_ || input || (drawn && (!resting_ || checking_))) return Wake(start);
    checking_ = resting_ && drawn;
    resting_ = resting_ || start - lastActive_ >= kStillBeforeResting;
}

void FramePacer::Wake(double start) {
    seenFrame_ = true;
    lastActive_ = start;
    resting_ = false;
    checking_ = false;
}

double FramePacer::FrameInterval(int targetFrameRate) const {
    const int rate = std::max(1, targetFrameRate);
    return 1.0 / (IsResting() ? std::min(rate, kRestingFrameRate) : rate);
}

}  // namespace engine
