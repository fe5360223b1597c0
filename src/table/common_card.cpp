/*
 * Turns touches into click and drag events and runs the card's animations. Flips, shakes and hops
 * act on the CardView or token node, while slides act on the card's own node, so a card can flip
 * as it travels. Each kind keeps its last tween and finishes it before starting another. Recycling
 * stops them all.
 */
#include "table/common_card.h"

#include "app/events.h"
#include "engine/engine.h"

namespace Tovrin::Klondike {
namespace {

/// How far the finger must go along one axis before a touch becomes a drag.
constexpr float kTouchThreshold = 0.1f;

constexpr float kShakeStepTime = 0.03f;
// Absolute positions around the view's resting place at 0. The last one is 0, so the shake ends
// where it began, after 8 x 0.03 = 0.24 seconds.
constexpr float kShakeOffsets[] = {-0.1f, 0, 0.1f, 0, -0.1f, 0, 0.1f, 0};

// One step of the hop: its length, the height above the resting place and the scale reached at its
// end.
struct JumpPhase {
    float Seconds;
    float Height;
    Vec2 Scale;
};
const Vec2 kThin{0.9f, 1.06f};
const Vec2 kFat{1.21f, 0.75f};
// Crouch, stretch, peak and the same way back, 0.85 seconds in all. The last phase restores height
// 0 and scale 1.
const JumpPhase kJumpPhases[] = {{0.15f, -0.3f, kFat}, {0.1f, 0.06f, kThin}, {0.2f, 0.87f, kFat},
                                 {0.1f, 0.06f, kThin}, {0.15f, -0.3f, kFat}, {0.15f, 0, Vec2{1}}};
constexpr float kTokenRestHeight = -0.32f;

Vec2 FingerInWorld() {
    return Camera::Main().ScreenToWorld(Input().PointerPosition());
}

}  // namespace

ENGINE_COMPONENT(CommonCard);

void CommonCard::UpdateFaceUp(bool faceUp, float time, bool isPerspective, Callback cb) {
    FaceUp = faceUp;
    // Face up shows the plain face; face down shows the back, or with perspective the face under
    // the mask.
    Flip(faceUp || isPerspective, isPerspective && !faceUp, time, std::move(cb));
}

// Leaves FaceUp alone: to the game the card is still face down, whatever its picture shows.
void CommonCard::FlipMaskFaceUp(bool faceUp, float time, Callback cb) {
    Flip(faceUp, faceUp, time, std::move(cb));
}

void CommonCard::Flip(bool showFace, bool showMask, float time, Callback cb) {
    rotateTween_.Kill(true);
    Node& view = CardView->GetNode();
    // The sides change when the width is zero and the swap cannot be seen. A flip of 0.3 seconds
    // narrows for 0.1 and widens for 0.2.
    rotateTween_ = tween::MakeSequence(view)
                       .Append(tween::ScaleX(view, 0, time / 3))
                       .AppendCallback([this, showFace, showMask] {
                           CardView->UpdateFaceUp(showFace);
                           CardView->SetCardMaskVisible(showMask);
                       })
                       .Append(tween::ScaleX(view, 1, time * 2 / 3))
                       .OnComplete(std::move(cb));
}

void CommonCard::ShakeAction() {
    shakeTween_.Kill(true);
    Node& view = CardView->GetNode();
    const Sequence shake = tween::MakeSequence(view);
    for (const float x : kShakeOffsets) shake.Append(tween::LocalMoveX(view, x, kShakeStepTime));
    shakeTween_ = shake;
}

void CommonCard::JumpAction(Callback cb, bool forToken) {
    jumpSequence_.Kill(true);
    Node& target = forToken ? CardView->Token->GetNode() : CardView->GetNode();
    // A token rests at -0.32, below the card's centre, so its peak is at -0.32 + 0.87 = 0.55.
    const float rest = forToken ? kTokenRestHeight : 0;
    const Sequence jump = tween::MakeSequence(target);
    for (const JumpPhase& phase : kJumpPhases) {
        jump.Append(tween::LocalMoveY(target, rest + phase.Height, phase.Seconds));
        jump.Join(tween::Scale(target, phase.Scale, phase.Seconds));
    }
    jumpSequence_ = jump.OnComplete(std::move(cb));
}

Tween CommonCard::SlideTo(Vec2 target, float seconds) {
    const Vec2 here = GetNode().Position();
    slideTween_.Kill(true);
    // Kill(true) finishes the old slide at its target; putting the card back lets the new one
    // start from where the player saw it.
    GetNode().SetPosition(here);
    return slideTween_ = tween::LocalMove(GetNode(), target, seconds);
}

void CommonCard::Steady() {
    // Flips run on the view's node and therefore survive this.
    tween::Kill(GetNode());
    GetNode().SetScale(kCardDefaultScale);
    GetNode().SetRotation(0);
}

void CommonCard::OnTouchStart() {
    touchStartPos_ = FingerInWorld();
}

void CommonCard::OnTouchMove() {
    if (drag_) return;
    const Vec2 finger = FingerInWorld();
    const Vec2 travelled = glm::abs(finger - touchStartPos_);
    // Passing the threshold on one axis is enough: 0.05 across and 0.12 up starts a drag. After
    // that, drag_ keeps the event from being sent again during this touch.
    if (travelled.x <= kTouchThreshold && travelled.y <= kTouchThreshold) return;
    drag_ = true;
    SendEvent(CommonCardDragEvent{this, finger});
}

void CommonCard::OnTouchEnd() {
    // The flag is cleared before the event goes out, so the card is ready for its next touch
    // whatever the listeners do.
    if (std::exchange(drag_, false)) {
        SendEvent<CommonCardDragEndEvent>();
    } else {
        SendEvent(CommonCardClickEvent{this});
    }
}

void CommonCard::OnRecycled() {
    Extra = kNoPile;
    drag_ = false;
    // Killed without `true`, unlike the restarts above: a card leaving the table is not to play
    // its animations to their end. Slides fall under the next line, as they run on the card's
    // node.
    for (const Tween& running : {rotateTween_, shakeTween_, jumpSequence_}) running.Kill();
    tween::Kill(GetNode());
    // A token's jump may have been cut short; the view's own place is reset with the card.
    Node& token = CardView->Token->GetNode();
    token.SetLocalPosition({token.LocalPosition().x, kTokenRestHeight});
    token.SetScale(1);
    // Comes last because it switches the node off and may hand it back for good; the token has to
    // be reset before that.
    BaseCard::OnRecycled();
}

}  // namespace Tovrin::Klondike
