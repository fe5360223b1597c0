/*
 * Turns input events that arrive at any time into one steady state for each frame. Touch changes
 * wait in pending_ and are applied singly, so a press and release fed together still show as two
 * frames; keys, text and wheel gather in next_ and swap in whole.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/core/global.h"

namespace engine {

bool InputState::KeyDown(Key key) const {
    return std::ranges::count(current_.Keys, key) > 0;
}

bool InputState::KeyUp(Key key) const {
    return std::ranges::count(current_.Released, key) > 0;
}

void InputState::FeedMove(Vec2 position) {
    // Only the newest of several moves in a row is kept; Apply measures its delta from the last
    // applied position, so no distance is lost.
    if (!pending_.empty() && pending_.back().Phase == TouchPhase::Moved) pending_.pop_back();
    pending_.push_back({TouchPhase::Moved, position});
}

void InputState::FeedUp(Vec2 position) {
    pending_.push_back({TouchPhase::Ended, position});
}

void InputState::BeginFrame() {
    current_ = std::exchange(next_, {});
    if (touch_ && touch_->Phase == TouchPhase::Ended) touch_.reset();
    if (touch_) touch_ = Touch{TouchPhase::Stationary, touch_->Position};

    // Without a finger down, only a press takes up a frame.
    while (!touch_ && !pending_.empty() && pending_.front().Phase != TouchPhase::Began) {
        pointer_ = pending_.front().Position;
        pending_.pop_front();
    }
    if (!pending_.empty()) Apply(pending_.front());
}

void InputState::Apply(const Touch& change) {
    if (touch_ && change.Phase == TouchPhase::Began) {
        // The release was lost. End that touch now and begin this one in the next frame.
        touch_->Phase = TouchPhase::Ended;
        // The press stays queued, since only the last line takes it out.
        return;
    }
    const Vec2 delta = touch_ ? change.Position - touch_->Position : Vec2{0.0f};
    const bool still = change.Phase == TouchPhase::Moved && delta == Vec2{0.0f};
    touch_ = Touch{still ? TouchPhase::Stationary : change.Phase, change.Position, delta};
    pointer_ = change.Position;
    pending_.pop_front();
}

InputState& Input() {
    return Global<InputState>();
}

}  // namespace engine
