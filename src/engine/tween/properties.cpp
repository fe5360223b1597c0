// The ready-made tweens. A tween never runs once its target is gone, so these may hold the target by reference.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace engine::tween {
namespace {

// More pieces follow a curve more closely, but each adds a point and a distance to the Polyline.
constexpr int kStepsPerCurve = 32;

// A getter and setter of Node as member pointers, so that one helper can drive any property of the
// same type.
template <class T>
struct Property {
    T (Node::*Get)() const;
    void (Node::*Set)(T);
};

constexpr Property<Vec2> kPosition{&Node::Position, &Node::SetPosition};
constexpr Property<Vec2> kLocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Property<Vec2> kAnchored{&Node::AnchoredPosition, &Node::SetAnchoredPosition};
constexpr Property<Vec2> kScale{&Node::Scale, &Node::SetScale};
constexpr Property<Vec2> kSizeDelta{&Node::SizeDelta, &Node::SetSizeDelta};
constexpr Property<float> kRotation{&Node::Rotation, &Node::SetRotation};
constexpr Property<float> kLocalRotation{&Node::LocalRotation, &Node::SetLocalRotation};

/// `plan` takes the start value and returns the value as a function of progress.
template <class T, class Plan>
Tween Drive(Node& node, Property<T> property, float seconds, Plan plan) {
    // Works in two stages: the outer function runs when the timeline starts, reads the property
    // once and lets the plan build valueAt; the inner one runs on each update and only evaluates
    // it. Loops therefore replay from the same start value.
    return Custom(node, seconds, [&node, property, plan]() -> Applier {
        return [&node, property, valueAt = plan((node.*property.Get)())](float t) { (node.*property.Set)(valueAt(t)); };
    });
}

Tween Both(Node& node, Property<Vec2> property, Vec2 to, float seconds) {
    return Drive(node, property, seconds, [to](Vec2 from) { return [=](float t) { return glm::mix(from, to, t); }; });
}

Tween Axis(Node& node, Property<Vec2> property, int axis, float to, float seconds) {
    const auto get = [&node, property, axis] { return (node.*property.Get)()[axis]; };
    const auto set = [&node, property, axis](float value) {
        // Reads both axes afresh on each update and replaces one, so a MoveX and a MoveY on the
        // same node can run side by side. A vector kept from the start would undo the other
        // tween's progress.
        Vec2 both = (node.*property.Get)();
        both[axis] = value;
        (node.*property.Set)(both);
    };
    return To(node, get, set, to, seconds);
}

Tween Spin(Node& node, Property<float> property, float degrees, float seconds, Turn turn) {
    return Drive(node, property, seconds, [=](float from) {
        // A turn to an angle counts from the start's place on the dial, however often the node has gone round.
        if (turn != Turn::Add) from -= 360.0f * std::floor(from / 360.0f);
        // With a start of 730 and Beyond360 to 720, the start becomes 10 and the turn 710 degrees.
        // Add keeps the start at 730 and turns by the angle given.
        const float by = turn == Turn::Add        ? degrees
                         : turn == Turn::Shortest ? DeltaAngle(from, degrees)
                                                  : degrees - from;
        return [=](float t) { return from + by * t; };
    });
}

template <class T>
Tween Punch(Node& node, Property<T> property, T punch, float seconds, int vibrato, float elasticity) {
    // Counts half waves: vibrato 10 over 0.5 seconds gives 5 - 1 = 4. A whole number lets the sine
    // end at zero, and the minimum of 1 keeps short punches visible and the divisor below at 0.5
    // or more.
    const float swings = std::max(std::floor(static_cast<float>(vibrato) * seconds) - 1.0f, 1.0f);
    const auto strength = [=](float t) {
        // Stays at 1 up to the peak of the first half wave, then falls to 0 at the end. With 4
        // swings that peak is at t = 0.125, so the first swing reaches the full punch.
        const float fading = std::min((1.0f - t) / (1.0f - 0.5f / swings), 1.0f);
        const float wave = std::sin(t * swings * std::numbers::pi_v<float>) * fading;
        return wave < 0.0f ? wave * elasticity : wave;
    };
    const auto plan = [=](T from) { return [=](float t) { return from + punch * strength(t); }; };
    // The wave and its fading are already shaped over time, so this replaces the OutQuad that
    // Custom sets.
    return Drive(node, property, seconds, plan).Ease(Ease::Linear);
}

Tween Hop(Node& node, Property<Vec2> property, Vec2 to, float height, int jumps, float seconds) {
    const auto lift = [=](float t) {
        // Each jump is a parabola that is 0 at both ends and reaches the height halfway. With 2
        // jumps of height 80, t = 0.125 gives phase 0.25 and a lift of 60. At t = 1 the phase
        // wraps to 0, so the node lands exactly on its goal.
        const float phase = glm::fract(t * static_cast<float>(std::max(jumps, 1)));
        return Vec2{0.0f, 4.0f * height * phase * (1.0f - phase)};
    };
    const auto plan = [=](Vec2 from) { return [=](float t) { return glm::mix(from, to, t) + lift(t); }; };
    return Drive(node, property, seconds, plan).Ease(Ease::Linear);
}

/// A path cut into straight pieces, to be walked at constant speed.
class Polyline {
public:
    // Both lists grow together: distances_[i] is the length walked from the start to points_[i].
    // They begin with the start itself, so neither is ever empty, even for a path without points.
    Polyline(Vec2 start, const std::vector<Vec2>& points, PathType type) : points_{start}, distances_{0.0f} {
        if (type == PathType::Linear) {
            for (const Vec2 point : points) LineTo(point);
            return;
        }
        // Points that don't complete a group of three are ignored: 7 points make two curves.
        for (std::size_t i = 0; i + 2 < points.size(); i += 3) CurveTo(points[i], points[i + 1], points[i + 2]);
    }

    Vec2 operator()(float t) const {
        // An easing curve that dips below 0 holds the node at the start; one that overshoots 1
        // holds it at the last point.
        const float distance = std::max(t, 0.0f) * distances_.back();
        // Finds the first point strictly beyond the distance. The entry 0 at the front keeps next
        // at 1 or more, and pieces of zero length from repeated points are skipped, so the
        // division below never has a zero divisor.
        const auto next = static_cast<std::size_t>(std::ranges::upper_bound(distances_, distance) - distances_.begin());
        if (next == points_.size()) return points_.back();
        // With distances 0, 30 and 100, t = 0.5 means 50: next is 2 and the share is 20 / 70,
        // about 0.29 of the second piece.
        const float share = (distance - distances_[next - 1]) / (distances_[next] - distances_[next - 1]);
        return glm::mix(points_[next - 1], points_[next], share);
    }

private:
    void LineTo(Vec2 point) {
        distances_.push_back(distances_.back() + glm::distance(points_.back(), point));
        points_.push_back(point);
    }

    void CurveTo(Vec2 end, Vec2 first, Vec2 second) {
        // Must be a copy, because LineTo appends to points_ and may move its storage. Equal steps
        // of t give pieces of unequal length, which the distance table evens out to constant
        // speed.
        const Vec2 start = points_.back();
        for (int step = 1; step <= kStepsPerCurve; ++step) {
            const float t = static_cast<float>(step) / kStepsPerCurve;
            const float u = 1.0f - t;
            LineTo(u * u * u * start + 3.0f * u * t * (u * first + t * second) + t * t * t * end);
        }
    }

    std::vector<Vec2> points_;
    std::vector<float> distances_;
};

// The member must live as long as the target, since the tween holds a bare reference to it and
// stops only with the target.
template <class T>
Tween Member(Object& target, T& member, T to, float seconds) {
    return To(
        target, [&member] { return member; }, [&member](T value) { member = value; }, to, seconds);
}

}  // namespace

// Unlike the other tweens here, the start value is fixed by the caller and not read when the delay
// ends.
Tween Value(Object& target, float from, float to, float seconds, std::function<void(float)> set) {
    return To(
        target, [from] { return from; }, std::move(set), to, seconds);
}

Tween Move(Node& node, Vec2 to, float seconds) {
    return Both(node, kPosition, to, seconds);
}
Tween MoveX(Node& node, float to, float seconds) {
    return Axis(node, kPosition, 0, to, seconds);
}
Tween MoveY(Node& node, float to, float seconds) {
    return Axis(node, kPosition, 1, to, seconds);
}
Tween LocalMove(Node& node, Vec2 to, float seconds) {
    return Both(node, kLocalPosition, to, seconds);
}
Tween LocalMoveX(Node& node, float to, float seconds) {
    return Axis(node, kLocalPosition, 0, to, seconds);
}
Tween LocalMoveY(Node& node, float to, float seconds) {
    return Axis(node, kLocalPosition, 1, to, seconds);
}
Tween AnchorMove(Node& node, Vec2 to, float seconds) {
    return Both(node, kAnchored, to, seconds);
}
Tween AnchorMoveX(Node& node, float to, float seconds) {
    return Axis(node, kAnchored, 0, to, seconds);
}
Tween AnchorMoveY(Node& node, float to, float seconds) {
    return Axis(node, kAnchored, 1, to, seconds);
}
Tween Scale(Node& node, Vec2 to, float seconds) {
    return Both(node, kScale, to, seconds);
}
Tween Scale(Node& node, float to, float seconds) {
    return Both(node, kScale, Vec2{to}, seconds);
}
Tween ScaleX(Node& node, float to, float seconds) {
    return Axis(node, kScale, 0, to, seconds);
}
Tween ScaleY(Node& node, float to, float seconds) {
    return Axis(node, kScale, 1, to, seconds);
}
Tween SizeDelta(Node& node, Vec2 to, float seconds) {
    return Both(node, kSizeDelta, to, seconds);
}

Tween Rotate(Node& node, float degrees, float seconds, Turn turn) {
    return Spin(node, kRotation, degrees, seconds, turn);
}

Tween LocalRotate(Node& node, float degrees, float seconds, Turn turn) {
    return Spin(node, kLocalRotation, degrees, seconds, turn);
}

Tween PunchScale(Node& node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, kScale, punch, seconds, vibrato, elasticity);
}

Tween PunchPosition(Node& node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, kLocalPosition, punch, seconds, vibrato, elasticity);
}

// Adds to the angle without bringing it into one turn first, so a node at 370 degrees ends at 370
// again.
Tween PunchRotation(Node& node, float degrees, float seconds, int vibrato, float elasticity) {
    return Punch(node, kLocalRotation, degrees, seconds, vibrato, elasticity);
}

Tween Jump(Node& node, Vec2 to, float height, int jumps, float seconds) {
    return Hop(node, kPosition, to, height, jumps, seconds);
}

Tween LocalJump(Node& node, Vec2 to, float height, int jumps, float seconds) {
    return Hop(node, kLocalPosition, to, height, jumps, seconds);
}

// The points are copied into the tween, so the caller's list may go away. The Polyline is cut
// once, when the start position is known, and then serves as the function of progress itself.
Tween Path(Node& node, const std::vector<Vec2>& points, float seconds, PathType type) {
    return Drive(node, kPosition, seconds, [=](Vec2 from) { return Polyline(from, points, type); });
}

Tween LocalPath(Node& node, const std::vector<Vec2>& points, float seconds, PathType type) {
    return Drive(node, kLocalPosition, seconds, [=](Vec2 from) { return Polyline(from, points, type); });
}

Tween Fade(CanvasGroup& group, float alpha, float seconds) {
    return Member(group, group.Alpha, alpha, seconds);
}
Tween Fade(Drawable& drawable, float alpha, float seconds) {
    return Member(drawable, drawable.Tint.a, alpha, seconds);
}
// Writes the whole colour, alpha included, so while both run it overrides a Fade of the same
// drawable that was made earlier.
Tween Tint(Drawable& drawable, Color to, float seconds) {
    return Member(drawable, drawable.Tint, to, seconds);
}

}  // namespace engine::tween
