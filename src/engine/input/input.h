#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key { Escape, Z, Backspace, Enter };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    TouchPhase Phase = TouchPhase::Began;
    /// In screen pixels from the bottom left corner.
    Vec2 Position{0.0f};
    Vec2 Delta{0.0f};
};

/// The one finger and the keyboard. The host feeds it at any time; the game reads the state of the current frame.
class InputState {
public:
    /// The finger, from the frame it goes down to the frame it lifts.
    const std::optional<Touch>& GetTouch() const { return touch_; }
    /// Where the finger is or was last.
    Vec2 PointerPosition() const { return pointer_; }
    /// The key went down in this frame.
    bool KeyDown(Key key) const;
    /// The key came up in this frame.
    bool KeyUp(Key key) const;
    const std::string& TypedText() const { return current_.Text; }
    /// Notches of the mouse wheel in this frame; positive is away from the player.
    float Wheel() const { return current_.Wheel; }

    void FeedDown(Vec2 position) { pending_.push_back({TouchPhase::Began, position}); }
    void FeedMove(Vec2 position);
    void FeedUp(Vec2 position);
    void FeedKey(Key key) { next_.Keys.push_back(key); }
    void FeedKeyUp(Key key) { next_.Released.push_back(key); }
    void FeedText(const std::string& text) { next_.Text += text; }
    void FeedWheel(float notches) { next_.Wheel += notches; }

    /// Takes in what was fed, at most one change of the finger a frame.
    void BeginFrame();

private:
    struct Keyboard {
        std::vector<Key> Keys;
        std::vector<Key> Released;
        std::string Text;
        float Wheel = 0.0f;
    };

    void Apply(const Touch& change);

    std::deque<Touch> pending_;
    std::optional<Touch> touch_;
    Vec2 pointer_{0.0f};
    Keyboard current_;
    Keyboard next_;
};

InputState& Input();

}  // namespace engine
