#pragma once

namespace engine {

/// Sets the pace of a host's frame loop. While the screen changes or the player is at it, frames come at the game's
/// rate. Once the screen has stood still for a moment the loop only looks a few times a second, which is all that a
/// ticking clock needs, and the host wakes it at once for any input. A change seen at rest is followed by a frame at
/// the full rate: when that one changes too, something moves and the full rate is back; else the loop rests on.
class FramePacer {
public:
    /// How long the screen stands still before the loop slows down, and how often the slowed loop looks for changes.
    static constexpr double kStillBeforeResting = 0.5;
    static constexpr int kRestingFrameRate = 15;

    /// After each frame, with the moment it started in seconds, whether it was drawn and whether input came with it.
    void FrameEnded(double start, bool drawn, bool input);
    /// True while the loop looks at the screen only at the resting rate.
    bool IsResting() const { return resting_ && !checking_; }
    /// The time from the start of one frame to the start of the next.
    double FrameInterval(int targetFrameRate) const;

private:
    void Wake(double start);

    double lastActive_ = 0.0;
    bool seenFrame_ = false;
    bool resting_ = false;
    /// At rest, after a frame that changed: the next one comes at the full rate, to see whether more follow.
    bool checking_ = false;
};

}  // namespace engine
