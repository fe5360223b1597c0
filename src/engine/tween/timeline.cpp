/*
 * Plays a timeline at a given time: Play finds the loop and the position in it, and Show applies
 * the eased value and passes the eased position on to the parts. Any callback may kill the
 * timeline or its target, so IsAlive is asked again after them.
 */
#include "engine/tween/timeline.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

/// Keeps a sum of frame times from missing its mark by a rounding error.
constexpr double kTimeTolerance = 1e-5;

/// Takes a copy, because a callback may replace itself.
void Call(std::function<void()> callback) {  // NOLINT(performance-unnecessary-value-param)
    if (callback) callback();
}

}  // namespace

double Timeline::Length() const {
    return Loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(Duration) * Loops;
}

void Timeline::Start() {
    started_ = true;
    Call(OnStart);
    // OnStart runs first, so start values read by Begin include what it changed.
    if (Begin && IsAlive()) apply_ = Begin();
}

void Timeline::Play(double time) {
    const bool ends = time >= Length() - kTimeTolerance;
    if (!IsAlive() || (ends && completed_)) return;
    completed_ = false;
    playing_ = true;
    if (!started_) Start();

    // Duration 2 and time 5 give loop 2 at position 1. At the very end the last loop is kept, not
    // one past it.
    const int loop = ends ? Loops - 1 : Duration > 0.0f ? static_cast<int>(time / Duration) : 0;
    const auto isBackwards = [this](int index) { return Yoyo && index % 2 == 1; };
    // Plays each skipped loop to its end, so that callbacks among the parts still run after a long
    // frame.
    for (; loop_ < loop && !Parts.empty(); ++loop_) {
        Show(isBackwards(loop_) ? 0.0f : Duration);
        if (!Yoyo) Show(-1.0f);
    }
    loop_ = loop;
    const float position = ends ? Duration : static_cast<float>(time - static_cast<double>(loop) * Duration);
    if (Duration <= 0.0f && apply_ && IsAlive()) apply_(isBackwards(loop) ? 0.0f : 1.0f);
    Show(isBackwards(loop) ? Duration - position : position);

    if (IsAlive()) Call(OnUpdate);
    if (!ends || !IsAlive() || std::exchange(completed_, true)) return;
    // Parts of a sequence stay alive, because a later loop may rewind and play them again.
    Killed = !Nested;
    Call(OnComplete);
}

/// A negative position is before the start: all parts go back to their first values.
void Timeline::Show(float position) {
    if (Duration > 0.0f && position >= 0.0f && IsAlive()) {
        const float progress = Curve(position / Duration);
        if (apply_) apply_(progress);
        position = std::max(progress * Duration, 0.0f);
    }
    const std::vector<Part> parts = Parts;
    // Goes backwards so that, of two parts on one property, the earlier one restores its start
    // value last.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (position + kTimeTolerance < part->At && IsAlive()) part->Inner->Rewind();
    }
    for (const Part& part : parts) {
        if (position + kTimeTolerance >= part.At && IsAlive()) part.Inner->Play(std::max(position - part.At, 0.0f));
    }
}

void Timeline::Rewind() {
    if (!std::exchange(playing_, false) || !IsAlive()) return;
    completed_ = false;
    loop_ = 0;
    if (apply_) apply_(0.0f);
    Show(-1.0f);
}

}  // namespace engine
