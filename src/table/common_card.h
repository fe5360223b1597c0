#pragma once

#include <functional>

#include "engine/tween/tween.h"
#include "table/base_card.h"

namespace Tovrin::Klondike {

/// A card of the table. It turns a touch into a tap or a drag, and plays its own animations.
class CommonCard final : public BaseCard, public IGetExtra {
public:
    using Callback = std::function<void()>;

    using BaseCard::UpdateFaceUp;
    /// Flips the card. With `isPerspective` a face-down card shows its face under the reveal mask.
    void UpdateFaceUp(bool faceUp, float time, bool isPerspective = false, Callback cb = {});
    /// Flips the picture of a face-down card to its masked face, or back.
    void FlipMaskFaceUp(bool faceUp, float time, Callback cb = {});
    void ShakeAction();
    /// A squash-and-stretch hop of the card, or of its token alone.
    void JumpAction(Callback cb = {}, bool forToken = false);

    /// Moves to a local position. An earlier slide ends where it is, though its completion still runs.
    Tween SlideTo(Vec2 target, float seconds);
    /// Ends the card's moves and punches, not its flip, and stands it upright at its usual size.
    void Steady();

    void OnTouchStart() override;
    void OnTouchMove() override;
    void OnTouchEnd() override;
    void OnRecycled() override;

private:
    void Flip(bool showFace, bool showMask, float time, Callback cb);

    Tween rotateTween_, shakeTween_, jumpSequence_, slideTween_;
    bool drag_ = false;
    Vec2 touchStartPos_{0};
};

using CardHandle = Handle<CommonCard>;

}  // namespace Tovrin::Klondike
