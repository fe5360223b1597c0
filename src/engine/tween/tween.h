#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/ease.h"

namespace engine {

class CanvasGroup;
class Drawable;
struct Timeline;

enum class LoopType { Restart, Yoyo };

/// A handle to a running animation. It starts with the next tween step, reads its start value when its delay ends,
/// and dies with its target. Once it is over the handle is false and every call on it does nothing.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<Timeline> timeline) : timeline_(std::move(timeline)) {}

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    /// OutQuad unless set; a sequence is linear.
    Tween Ease(engine::Ease ease) const;
    Tween Ease(std::function<float(float)> curve) const;
    Tween Delay(float seconds) const;
    Tween Loops(int count, LoopType type = LoopType::Restart) const;
    /// A factor on time; 0 holds the tween still.
    Tween Speed(float factor) const;
    Tween Unscaled() const;
    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

    /// Seconds played, without the delay.
    float Elapsed() const;
    /// Jumps to a time, skipping the delay, and plays on from there.
    Tween Seek(float seconds) const;
    /// With complete, it first jumps to its end and runs its callbacks. An endless tween just stops.
    void Kill(bool complete = false) const;

protected:
    friend class Sequence;
    /// Null once the tween is over.
    std::shared_ptr<Timeline> Lock() const;

private:
    template <class Change>
    Tween With(Change change) const;

    std::weak_ptr<Timeline> timeline_;
};

/// Tweens and callbacks on one time line. Set a tween up fully before adding it: from then on it belongs to the
/// sequence, and killing its target's tweens spares it.
class Sequence : public Tween {
public:
    using Tween::Tween;

    Sequence Append(const Tween& tween) const;
    /// Starts together with the tween appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float at, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float at, std::function<void()> callback) const;
};

/// Steps all tweens in the order they were made, so of two on one property the later wins.
class TweenRunner {
public:
    void Step();
    void Kill(const Object& target, bool complete);
    void Clear();

    std::vector<std::shared_ptr<Timeline>> Running;
};

namespace tween {

/// Shortest turns at most 180 degrees; Beyond360 goes to the angle as given; Add turns by it.
enum class Turn { Shortest, Beyond360, Add };

/// Linear goes through the points. CubicBezier takes them in threes: end, first control, second control.
enum class PathType { Linear, CubicBezier };

/// Applies an eased progress, 0 at the start and 1 at the end.
using Applier = std::function<void(float)>;

/// The general tween. `begin` runs when the delay ends, to read start values.
Tween Custom(Object& target, float seconds, std::function<Applier()> begin);

/// Tweens a float, Vec2 or Color through a getter and a setter.
template <class Getter, class Setter, class T>
Tween To(Object& target, Getter get, Setter set, T to, float seconds) {
    return Custom(target, seconds, [=]() -> Applier {
        return [set, to, from = static_cast<T>(get())](float t) { set(static_cast<T>(from * (1.0f - t) + to * t)); };
    });
}

Tween Value(Object& target, float from, float to, float seconds, std::function<void(float)> set);
/// Runs the callback after the time, unless the target is gone.
Tween After(Object& target, float seconds, std::function<void()> callback);
Sequence MakeSequence(Object& target);

Tween Move(Node& node, Vec2 to, float seconds);
Tween MoveX(Node& node, float to, float seconds);
Tween MoveY(Node& node, float to, float seconds);
Tween LocalMove(Node& node, Vec2 to, float seconds);
Tween LocalMoveX(Node& node, float to, float seconds);
Tween LocalMoveY(Node& node, float to, float seconds);
Tween AnchorMove(Node& node, Vec2 to, float seconds);
Tween AnchorMoveX(Node& node, float to, float seconds);
Tween AnchorMoveY(Node& node, float to, float seconds);
Tween Scale(Node& node, Vec2 to, float seconds);
Tween Scale(Node& node, float to, float seconds);
Tween ScaleX(Node& node, float to, float seconds);
Tween ScaleY(Node& node, float to, float seconds);
Tween SizeDelta(Node& node, Vec2 to, float seconds);
Tween Rotate(Node& node, float degrees, float seconds, Turn turn = Turn::Shortest);
Tween LocalRotate(Node& node, float degrees, float seconds, Turn turn = Turn::Shortest);

/// Swings out by `punch` and back, `vibrato` times a second; elasticity scales the swings to the other side.
Tween PunchScale(Node& node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Node& node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(Node& node, float degrees, float seconds, int vibrato = 10, float elasticity = 1.0f);

/// Hops to a place in arcs of the given height.
Tween Jump(Node& node, Vec2 to, float height, int jumps, float seconds);
Tween LocalJump(Node& node, Vec2 to, float height, int jumps, float seconds);

/// From where the node is along the points, at constant speed before easing.
Tween Path(Node& node, const std::vector<Vec2>& points, float seconds, PathType type = PathType::Linear);
Tween LocalPath(Node& node, const std::vector<Vec2>& points, float seconds, PathType type = PathType::Linear);

Tween Fade(CanvasGroup& group, float alpha, float seconds);
Tween Fade(Drawable& drawable, float alpha, float seconds);
Tween Tint(Drawable& drawable, Color to, float seconds);

/// Kills the tweens of exactly this target: not its children's, and for a node not its components'.
void Kill(const Object& target, bool complete = false);

}  // namespace tween
}  // namespace engine
