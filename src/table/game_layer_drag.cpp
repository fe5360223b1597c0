// The player's hand: dragging, dropping and tapping cards.

#include <algorithm>

#include "app/resource_tables.h"
#include "engine/engine.h"
#include "engine/scene/collider.h"
#include "framework/audio/audio_kit.h"
#include "klondike/card_commands.h"
#include "klondike/timer_commands.h"
#include "table/game_layer.h"

namespace Tovrin::Klondike {
namespace {

/// Shares of the remaining way that are covered in a second.
constexpr float kFollowRate = 30;
constexpr float kTiltRate = 10;

/// A card tilts while the finger is further ahead of it than this.
constexpr float kTiltLead = 0.2f;
constexpr float kTiltDegrees = 15;
constexpr float kTiltSnapDegrees = 0.1f;
constexpr float kReturnTime = 0.2f;

// Turns a rate into the share to cover this frame: at 60 frames a second a rate of 30 gives 0.5.
// The cap at 1 keeps a long frame from overshooting the goal.
float StepShare(float rate) {
    return std::min(Time().Delta * rate, 1.0f);
}

// Leans a card against its direction of travel and straightens it again once it has nearly caught
// up.
void CardMoveXInertia(Node& card, float lead) {
    const float aim = lead > kTiltLead ? -kTiltDegrees : lead < -kTiltLead ? kTiltDegrees : 0;
    // With a lead of 0.3 the aim is -15. From upright at 60 frames a second, 5/6 of the turn
    // remains, -12.5, so the card is set to -2.5.
    const float remaining = DeltaAngle(card.Rotation(), aim) * (1 - StepShare(kTiltRate));
    // Covering a share each frame never quite arrives, so the last tenth of a degree is snapped.
    card.SetRotation(std::abs(remaining) < kTiltSnapDegrees ? aim : aim - remaining);
}

// Finds what lies under the card's own box, scaled to world size and turned with the card. The
// card must have a collider; that one is left out of the result.
std::vector<BoxCollider*> CollidersTouching(const Node& card) {
    BoxCollider* own = card.Get<BoxCollider>();
    auto others = BoxCollider::Overlapping(card.Position(), own->Size * card.WorldScale(), card.Rotation());
    std::erase(others, own);
    return others;
}

}  // namespace

void GameLayer::RegisterDragEvents() {
    RegisterEvent(this, &GameLayer::OnCardDrag);
    RegisterEvent<CommonCardDragEndEvent>(this, &GameLayer::OnCardDragEnd);
    RegisterEvent<ResetMoveCardsEvent>(this, &GameLayer::RecoverDragCard);
    RegisterEvent(this, &GameLayer::OnCardClick);
    RegisterEvent(this, &GameLayer::OnCardsShake);
}

void GameLayer::OnCardDrag(const CommonCardDragEvent& e) {
    // A second card cannot be picked up while one is held.
    if (!dragGroup_.empty() || !CheckCanTouch()) return;
    StopHintTimeCount();
    const CardsContainer& pile = Pile(e.Card->Extra);
    const int index = pile.UpIndexOf(e.Card);
    // The waste and the foundations part only with their top card.
    if (index < 0 || (!IsTable(pile.PilesType) && e.Card != pile.GetLow())) return;

    // Kept so that the card follows by the point where it was grabbed and does not jump to centre
    // on the finger.
    dragOffset_ = e.Pos - e.Card->GetNode().Position();
    // Takes the card and all that lie on it. The pile keeps its own list unchanged, which is how
    // RecoverDragCard finds each card's index again.
    dragGroup_.assign(pile.UpCards.begin() + index, pile.UpCards.end());
    for (const CardHandle& card : dragGroup_) {
        card->GetNode().SetParent(AnimationLayer.Get());
        // The followers lose their colliders, or they would count among the things the held card
        // touches when it is dropped.
        card->SetColliderEnable(card == e.Card);
    }
}

// Moves the held run one frame towards the finger. The first card chases the touch; the others
// hang below it.
void GameLayer::CardDrag() {
    const auto& touch = Input().GetTouch();
    if (dragGroup_.empty() || !CheckCanTouch() || !touch) return;
    const float share = StepShare(kFollowRate);
    const Vec2 goal = GameCamera->ScreenToWorld(touch->Position) - dragOffset_;

    Node& held = dragGroup_.front()->GetNode();
    held.SetPosition(glm::mix(held.Position(), goal, share));
    // The lead is measured after the move, so it is the way still left: 1 unit behind with a share
    // of 0.5 leaves 0.5, enough to tilt.
    CardMoveXInertia(held, goal.x - held.Position().x);

    for (std::size_t i = 1; i < dragGroup_.size(); ++i) {
        Node& follower = dragGroup_[i]->GetNode();
        // Aims one step below the card ahead, which has already moved this frame. Each card closes
        // only a share of its gap, so a long run stretches and trails in height while its x stays
        // in line.
        const float slot = dragGroup_[i - 1]->GetNode().Position().y - places_.FaceUpStep();
        follower.SetPosition({held.Position().x, glm::mix(follower.Position().y, slot, share)});
        follower.SetRotation(held.Rotation());
    }
}

// Drops the run on the nearest pile that accepts it, or sends it back when none does.
void GameLayer::OnCardDragEnd() {
    if (dragGroup_.empty()) return;
    const CardHandle held = dragGroup_.front();
    const PilesType from = held->Extra;
    const int count = static_cast<int>(dragGroup_.size());
    for (const PilesType to : DragCollisionResult()) {
        if (!SendQuery<CanMoveCardQuery>(from, to, held, count, GameSetting.Draw3)) continue;
        SendCommand<MoveCardsCommand>(from, to, held, count, GameSetting.Draw3);
        // Emptied without RecoverDragCard, since the cards now belong to the move.
        dragGroup_.clear();
        FirstClick();
        return;
    }
    RecoverDragCard();
    StartHintTimeCount();
}

/// The piles that the held card is dropped on, nearest first. When it touches several things, only markers and the top
/// cards of other piles count.
std::vector<PilesType> GameLayer::DragCollisionResult() const {
    const CommonCard& held = *dragGroup_.front();
    const std::vector<BoxCollider*> touched = CollidersTouching(held.GetNode());
    // Sorts by distance as it fills, and keeps piles that are equally far. A pile touched at two
    // places appears twice.
    std::multimap<float, PilesType> byDistance;
    for (const BoxCollider* collider : touched) {
        const Node& node = collider->GetNode();
        const auto* member = node.Get<IGetExtra>();
        if (!member) break;
        if (member->Extra == held.Extra) continue;
        const auto* card = node.Get<CommonCard>();
        // A card that is the only thing touched counts even when it is not the top one.
        if (touched.size() > 1 && card && card != Pile(member->Extra).GetLow().Get()) continue;
        byDistance.emplace(glm::distance(node.Position(), held.GetNode().Position()), member->Extra);
    }
    std::vector<PilesType> piles;
    for (const auto& [distance, pile] : byDistance) piles.push_back(pile);
    return piles;
}

/// Ends the drag by sending the cards back where they came from.
void GameLayer::RecoverDragCard() {
    if (dragGroup_.empty()) return;
    AudioKit::PlaySound(AudioRes::GAME_OPEN_CARD);
    // The group is emptied first, so CardDrag stops pulling at the cards that are about to slide
    // home.
    for (const CardHandle& card : std::exchange(dragGroup_, {})) {
        CardsContainer& pile = Pile(card->Extra);
        const int index = pile.UpIndexOf(card);
        const Vec2 target = GetTargetPos(pile.PilesType, index, pile.DownCount());
        tween::Kill(card->GetNode(), true);
        card->Steady();
        card->SetColliderEnable(true);
        // The face-down cards come first: with 3 of them, the face-up card at index 1 gets order
        // 4.
        card->SetSortingOrder(pile.DownCount() + index);
        Punch(*card, target, kReturnTime);
        // The pile is looked up when the slide ends, so the card is adopted by whichever pile it
        // belongs to by then.
        card->SlideTo(target, kReturnTime).OnComplete([this, card] { Pile(card->Extra).Adopt(card); });
    }
}

void GameLayer::OnCardClick(const CommonCardClickEvent& e) {
    if (IsMagnifierActive() || !e.Card || !CheckCanTouch()) return;
    const int index = Pile(e.Card->Extra).UpIndexOf(e.Card);
    // A face-down card is not in the face-up list, so a tap on it does nothing.
    if (index < 0) return;
    SendCommand<ClickCardCommand>(e.Card->Extra, index, e.Card);
    FirstClick();
    StartHintTimeCount();
}

void GameLayer::OnCardsShake(const CardsShakeEvent& e) {
    const CardsContainer& pile = Pile(e.From);
    // An index past the face-up cards gives neither sound nor shake.
    if (e.Index >= pile.UpCount()) return;
    AudioKit::PlaySound(AudioRes::CARD_SHAKE);
    for (int i = e.Index; i < pile.UpCount(); ++i) pile.UpCards[i]->ShakeAction();
}

/// Every action keeps the play clock going; the first of a deal starts it. The action that won leaves it stopped.
void GameLayer::FirstClick() {
    if (!HasGame()) return;
    SendCommand<ResetCountDownShowAdTimerDurationCommand>();
    SendCommand<ContinueCorePlayTimerCommand>();
    // exchange returns the old value: false on the first action, which goes on to start the clock,
    // and true on every later one until ClearGameState resets the flag.
    if (std::exchange(isFirstClickOrDrag_, true)) return;
    SendCommand<StartCorePlayTimerCommand>();
    TryShowBlurBg();
}

}  // namespace Tovrin::Klondike
