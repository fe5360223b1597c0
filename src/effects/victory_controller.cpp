/*
 * Owns the running figure and the handles of its cards. DoAnim first clears whatever ran before,
 * and StopAnim may be called when nothing is running.
 */
#include "effects/victory_controller.h"

#include "engine/core/log.h"

namespace Tovrin::Common {
namespace {

VictoryAnimPtr MakeAnim(CardsCongratulationAnimType type) {
    // The first family that knows the kind wins; a kind unknown to them all becomes a path.
    for (const auto make : {MakeFigureAnim, MakeCircleAnim, MakeShowerAnim, MakeArrowHeartAnim}) {
        if (VictoryAnimPtr anim = make(type)) return anim;
    }
    return MakeFigureAnim(CardsCongratulationAnimType::PathAnim);
}

}  // namespace

void CardsCongratulationAnimController::DoAnim(std::vector<CardHandle> cards, const CardsCongratulationAnimData& data) {
    StopAnim();
    // Cards that have joined the figure pass over those still lying on the table.
    GetNode().GetOrAdd<SortingGroup>().SortingOrder = 1;
    // Stored before the check, so that StopAnim parks the cards even when no figure plays.
    cards_ = std::move(cards);
    if (!data.IsPlayable()) {
        Log::Error("Victory animation of kind {} lacks its positions or rotations; no figure plays",
                   static_cast<int>(data.animType));
        return;
    }
    anim_ = MakeAnim(data.animType);
    anim_->DoAnim(data, *this, cards_);
}

void CardsCongratulationAnimController::StopAnim() {
    // The cards go first, because the figure expects its containers to be empty when it stops.
    for (const CardHandle& card : std::exchange(cards_, {})) {
        if (card) card->OnRecycled();
    }
    if (anim_) std::exchange(anim_, nullptr)->StopAnim();
}

}  // namespace Tovrin::Common
