/*
 * Slides Content by setting its anchored position, which Travel bounds and Overshoot measures
 * against. Drag and wheel handlers place it at once; LateUpdate then runs each frame to track the
 * finger's speed or glide, place the thumb and report a move. Velocity links the two phases: it is
 * built up during a drag and spent by Glide after release.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

/// The share of the speed that is left after a second of gliding.
constexpr float kGlideRetention = 0.135f;
/// The share of a pull beyond the end that the content follows.
constexpr float kPullShare = 0.4f;
/// Per second: how fast the content springs back, and how fast the speed follows the finger.
constexpr float kSpringRate = 14.0f;
constexpr float kFingerRate = 20.0f;
constexpr float kRestSpeed = 4.0f;
constexpr float kRestDistance = 0.5f;
constexpr float kWheelStep = 90.0f;

}  // namespace

void ScrollView::Describe(Fields& fields) {
    fields.Required("Content", &ScrollView::Content).Add("Thumb", &ScrollView::Thumb);
    fields.Add("Horizontal", &ScrollView::Horizontal).Add("Vertical", &ScrollView::Vertical);
    fields.Add("Elastic", &ScrollView::Elastic).Add("Inertia", &ScrollView::Inertia);
    fields.Add("onValueChanged", &ScrollView::onValueChanged);
}
ENGINE_COMPONENT(ScrollView);

// With a view 100 high starting at 0, content 300 high, and pivot and anchor offset 0, the range
// runs from -200, where the top edges meet, to 0, where the bottom edges meet. Content that fits
// gets a range of zero size.
Rect ScrollView::Travel() const {
    const Rect view = Content->Parent()->GetRect();
    // Content smaller than the view rests where its pivot says.
    const Vec2 size = glm::max(Content->Size() * Content->Scale(), view.Size());
    const Vec2 anchor = Content->LocalPosition() - Content->AnchoredPosition();
    const Vec2 highest = view.Min + size * Content->Pivot() - anchor;
    return {highest - (size - view.Size()), highest};
}

Vec2 ScrollView::Overshoot(Vec2 position) const {
    const Rect travel = Travel();
    return (position - glm::clamp(position, travel.Min, travel.Max)) * Axes();
}

Vec2 ScrollView::NormalizedPosition() const {
    const Rect travel = Travel();
    // The lower bound on the divisor avoids dividing by zero when the content fits. The result
    // leaves 0 to 1 during an elastic pull.
    return (travel.Max - Content->AnchoredPosition()) / glm::max(travel.Size(), Vec2{kRestDistance});
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const Rect travel = Travel();
    StopMovement();
    Content->SetAnchoredPosition(glm::mix(Content->AnchoredPosition(), travel.Max - travel.Size() * position, Axes()));
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    dragging_ = true;
    StopMovement();
    // Taken from the point before this event's delta, so the first OnDrag includes that movement
    // too.
    grabOffset_ = Content->AnchoredPosition() - ScreenToLocal(*Content->Parent(), event.Position - event.Delta);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging_) return;
    Vec2 wanted = ScreenToLocal(*Content->Parent(), event.Position) + grabOffset_;
    // An elastic pull of 100 beyond the end moves the content 40; without Elastic the whole excess
    // is removed.
    wanted -= Overshoot(wanted) * (Elastic ? 1.0f - kPullShare : 1.0f);
    Content->SetAnchoredPosition(glm::mix(Content->AnchoredPosition(), wanted, Axes()));
}

void ScrollView::OnWheel(float notches) {
    const Vec2 wanted = Content->AnchoredPosition() + Axes() * Vec2{notches, -notches} * kWheelStep;
    StopMovement();
    Content->SetAnchoredPosition(wanted - Overshoot(wanted));
}

void ScrollView::OnDisable() {
    dragging_ = false;
    StopMovement();
}

void ScrollView::LateUpdate() {
    const float seconds = Time().UnscaledDelta;
    if (!Content || seconds <= 0.0f) return;
    if (!dragging_) {
        Glide();
    } else if (Inertia) {
        const Vec2 fingerSpeed = (Content->AnchoredPosition() - lastPosition_) / seconds;
        // At 0.05 seconds exp(-1) keeps about 37% of the old speed, which smooths jitter and lets
        // the speed fade while the finger rests. It needs lastPosition_ from the previous frame,
        // so that is replaced only further down.
        Velocity = glm::mix(fingerSpeed, Velocity, std::exp(-kFingerRate * seconds)) * Axes();
    }
    if (Thumb) PlaceThumb();
    if (std::exchange(lastPosition_, Content->AnchoredPosition()) != Content->AnchoredPosition()) {
        onValueChanged(NormalizedPosition());
    }
}

void ScrollView::Glide() {
    const float seconds = Time().UnscaledDelta;
    Vec2 position = Content->AnchoredPosition() + Velocity * seconds;
    Velocity *= std::pow(kGlideRetention, seconds);

    if (const Vec2 overshoot = Overshoot(position); overshoot != Vec2{0.0f}) {
        const bool springs = Elastic && glm::length(overshoot) > kRestDistance;
        // At 0.05 seconds about half the overshoot stays. A factor of 0 puts the content exactly
        // on the end and stops it.
        const float kept = springs ? std::exp(-kSpringRate * seconds) : 0.0f;
        position -= overshoot * (1.0f - kept);
        Velocity *= kept * kept;
    }
    if (glm::length(Velocity) < kRestSpeed) StopMovement();
    Content->SetAnchoredPosition(position);
}

void ScrollView::PlaceThumb() {
    const Vec2 view = Content->Parent()->Size();
    // A view of 100 with a travel of 200 gives a share of 1/3, so the thumb starts between 0 and
    // 2/3. A locked axis gets 1 and fills the track.
    const Vec2 share = glm::mix(Vec2{1.0f}, view / glm::max(view + Travel().Size(), Vec2{1.0f}), Axes());
    const Vec2 min = glm::clamp(NormalizedPosition(), 0.0f, 1.0f) * (1.0f - share);
    Thumb->SetAnchors(min, min + share);
}

}  // namespace engine
