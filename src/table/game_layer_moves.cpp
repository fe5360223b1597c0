// Animating the moves that the rules have applied, recording their inverses, and replaying those on undo.

#include "app/resource_tables.h"
#include "engine/engine.h"
#include "framework/audio/audio_kit.h"
#include "journey/journey_commands.h"
#include "journey/push_map_activity_model.h"
#include "klondike/assist_commands.h"
#include "klondike/card_commands.h"
#include "klondike/commands_stack_utility.h"
#include "klondike/game_commands.h"
#include "klondike/score_commands.h"
#include "klondike/timer_commands.h"
#include "klondike/undo_commands.h"
#include "services/platform.h"
#include "strip/strip_queries.h"
#include "table/game_layer.h"
#include "table/table_effects.h"

namespace Tovrin::Klondike {
namespace {

constexpr float kPunchScale = 0.15f;
constexpr float kPunchDegrees = 3;
constexpr float kTurnUpTime = 0.2f;
constexpr float kTurnDownTime = 0.3f;
// Seconds for which touch stays shut while a token shown on a foundation card is displayed.
constexpr float kTokenLockTime = 2;
constexpr int kRisingSounds = 9;
/// Single steps are reported during a player's first deals.
constexpr int kStepReportDeals = 5;

}  // namespace

void GameLayer::RegisterMoveEvents() {
    RegisterEvent(this, &GameLayer::OnMoveCards);
    RegisterEvent(this, &GameLayer::OnOpenTableCard);
    RegisterEvent<GameUndoEvent>(this, &GameLayer::OnUndoEvent);
    RegisterEvent(this, &GameLayer::OnUndoMoveCards);
    RegisterEvent(this, &GameLayer::OnUndoOpenTableCard);
}

// The flights start first and finish later; the piles themselves change within this call. What
// follows here, such as the inverse commands and the checks for further moves, therefore works on
// the piles as they stand after the move.
void GameLayer::OnMoveCards(const MoveCardsEvent& e) {
    LevelReport(e.Form, e.To, e.Count);
    if (IsFoundation(e.To) && !IsFoundation(e.Form)) {
        PlayFoundationSound();
    } else {
        AudioKit::PlaySound(AudioRes::GAME_OPEN_CARD);
    }
    // A card whose token is showing shuts touch for two seconds when it goes to a foundation. The
    // event may carry no card, hence the null test before the view is read.
    if (IsFoundation(e.To) && e.Card && e.Card->CardView->Token->GetNode().IsActiveSelf()) {
        CanTouch = false;
        tween::After(*this, kTokenLockTime, [this] { CanTouch = true; });
    }
    FlyRun(e.Form, e.To, e.Count, &GameLayer::LandMove);

    auto& history = GetUtility<CommandsStackUtility>();
    history.AddCommand(ChangeMoveStepCommand());
    // The piles are swapped here, so that the stored score command describes the way back.
    // UndoMoveCardsCommand below takes them in the order of the move instead.
    history.AddCommand(ChangeScoreCommand(e.To, e.Form));
    history.AddCommand(UndoMoveCardsCommand(e.Form, e.To, e.Count));
    // Has to run before Push(): a card turned up here can add its own inverse in OnOpenTableCard,
    // and that must join the group of this move for one undo to take back both.
    CheckSourcePile(e.Form);
    history.Push();

    SendCommand<CheckSafeVaildStepCommand>(GameSetting.Draw3);
    // A picture's last token goes up here, and its show follows.
    SendCommand<HoldCorePlayTimerWhenWonCommand>();
    SendCommand<CheckIsVictoryCommand>();
    UpdateCardsNum();
}

// Moves the cards between the containers at once and lets only their nodes lag behind. Until a
// card lands its node hangs under AnimationLayer, then onLanded hands it to the pile. Player moves
// pass LandMove; undo passes Land and so skips the journey checks and jumps.
void GameLayer::FlyRun(PilesType from, PilesType to, int count,
                       void (GameLayer::*onLanded)(const CardHandle&, PilesType)) {
    CardsContainer& destination = Pile(to);
    for (const CardHandle& card : Pile(from).TakeUpCards(count)) {
        // Slot and sorting order are read before the card is added, so each card of a run lines up
        // behind the one before it. Onto a pile of 3, a run of two gets the orders 3 and 4.
        const Vec2 target = NextSlot(to);
        card->SetSortingOrder(destination.GetTotalSize());
        card->SetColliderEnable(true);
        card->GetNode().SetParent(AnimationLayer.Get());
        card->Steady();
        Punch(*card, target, kFlightTime);
        card->SlideTo(target, kFlightTime).Ease(Ease::InOutQuad).OnComplete([this, onLanded, card, to] {
            (this->*onLanded)(card, to);
        });
        destination.AddUpCard(card);
    }
    RefreshMarker(from);
    RefreshMarker(to);
    // A foundation that lost a card is refreshed now; one that gains a card waits for Land.
    if (IsFoundation(from)) Pile(from).CheckShadows();
}

/// Swells the card and leans it into the direction it travels.
void GameLayer::Punch(CommonCard& card, Vec2 target, float seconds) {
    Node& node = card.GetNode();
    tween::PunchScale(node, Vec2{kPunchScale}, seconds, 1, 0);
    // Compares target with the local position, so the card must already hang under the layer in
    // whose coordinates target is given. Straight up or down counts as leftwards and gets the
    // negative angle.
    tween::PunchRotation(node, target.x > node.LocalPosition().x ? kPunchDegrees : -kPunchDegrees, seconds, 1, 0);
}

// Ends a flight for the node; the pile's lists have held the card since FlyRun.
void GameLayer::Land(const CardHandle& card, PilesType pile) {
    // A card that was picked up in flight stays above the piles.
    if (std::ranges::find(dragGroup_, card) == dragGroup_.end()) Pile(pile).Adopt(card);
    if (!IsFoundation(pile)) return;
    Pile(pile).CheckShadows();
    ShowRecoverCardAction(*card, GetTargetPos(pile));
}

// Runs once per landed card, so a run of three tests the journey target three times. Once it is
// met touch shuts, whatever the target type; the type then decides whether auto-collection or the
// success check follows.
void GameLayer::LandMove(const CardHandle& card, PilesType pile) {
    Land(card, pile);
    if (IsJourneyTargetMet()) {
        CanTouch = false;
        const auto target = GetModel<PushMapActivityModel>().GetTargetType();
        if (target == PushMapTaskTargetType::FinishGame) SendEvent<AutoCollectionEvent>();
        if (target == PushMapTaskTargetType::ClearTableColumn) SendCommand<CheckPushMapTaskSuccessCommand>();
    }
    if (IsFoundation(pile)) TryJump(card, pile);
}

void GameLayer::PlayFoundationSound() {
    // The index is used before it advances: 8, 9 and 10 give the sounds 8, 0 and 1.
    AudioKit::PlaySound(fmt::format(fmt::runtime(AudioRes::GAME_RECOVER), moveFunctionIndex_++ % kRisingSounds));
}

void GameLayer::ShowRecoverCardAction(const CommonCard& card, Vec2 position) {
    RecoverCardAction::ShowAt(*AnimationLayer, card.CardData.CardSuit, position);
}

/// Turns up what a move uncovered and looks for a quick-play move, unless a cloth token now has the stage.
void GameLayer::CheckSourcePile(PilesType from) {
    if (IsFoundation(from)) return;
    if (IsTable(from)) {
        SendCommand<CheckOpenTableCardCommand>(from, true);
        const CardsContainer& column = Pile(from);
        // Relies on the turn above having changed the column already: the uncovered card is then
        // its single open one, and its token decides whether quick play has to wait.
        if (column.UpCount() == 1 && SendQuery<IsCurStripTokenQuery>(column.GetLow()->CardData.CardTokenType)) return;
    }
    CheckCanSendQuickPlay();
}

void GameLayer::OnOpenTableCard(const OpenTableCardEvent& e) {
    CardsContainer& column = Pile(e.To);
    // Auto-collection turns the view up before the model reports the same turn.
    const CardHandle card = column.UpCount() == 0 ? column.GetDownLast() : nullptr;
    if (!card) return;
    column.DownCards.pop_back();
    column.AddUpCard(card);
    CollectWhenJourneyTargetMet();

    const bool collectsCloth = IsStrip() && !e.IsAutoCollection && e.TokenCard != kNoToken;
    // The pile is copied into the callback, because the event is only a reference and need not
    // exist any more when the turn ends.
    card->UpdateFaceUp(true, kTurnUpTime, IsRevealed(), [this, card, to = e.To, collectsCloth] {
        TryJump(card, to);
        if (collectsCloth) CollectCloth(card, card->CardData.CardTokenType);
    });
    card->SetColliderEnable(true);
    if (e.IsStack) GetUtility<CommandsStackUtility>().AddCommand(UndoOpenTableCardCommand(e.To));
}

void GameLayer::OnUndoEvent() {
    // The keyboard can ask at any moment, also when the cards are in the player's hand or already gone.
    if (!CheckCanTouch() || !dragGroup_.empty() || !HasGame()) return;
    ClearHintLayer();
    StartHintTimeCount();
    auto& history = GetUtility<CommandsStackUtility>();
    // Closes a group that is still open, so that Pop() can hand back the latest commands as well.
    history.Push();
    const auto group = history.Pop();
    if (!group || group->empty()) return;

    AudioKit::PlaySound(AudioRes::GAME_UNDO);
    for (const UndoEntry& entry : *group) {
        if (const auto command = CommandsStackUtility::GetCommand(entry)) SendCommand(*command);
    }
    SendCommand<CheckSafeVaildStepCommand>(GameSetting.Draw3);
    SendCommand<AddUndoCountCommand>();
    Log::Info("撤销完成----------------------");
}

/// Cards that return to the waste get their place in the fan from the event that follows.
void GameLayer::OnUndoMoveCards(const UndoMoveCardsEvent& e) {
    LevelReport(e.Form, e.To, e.Count);
    FlyRun(e.Form, e.To, e.Count, &GameLayer::Land);
}

// Takes the topmost open card, so it has to run while the uncovered card is still on top, before
// the moved run comes back to the column.
void GameLayer::OnUndoOpenTableCard(const UndoOpenTableCardEvent& e) {
    CardsContainer& column = Pile(e.To);
    for (const CardHandle& card : column.TakeUpCards(1)) {
        column.AddDownCard(card);
        card->UpdateFaceUp(false, kTurnDownTime, IsRevealed());
        card->SetColliderEnable(false);
    }
}

void GameLayer::LevelReport(PilesType from, PilesType to, int count) {
    // Deal 5 is still reported, deal 6 no longer. The step is a JSON array of strings: a fixed
    // "1", source, target, number of cards and the move counter at the time of the call.
    if (GetModel<LevelModel>().TotalLevels_Dollar > kStepReportDeals) return;
    const std::string step = fmt::format(R"(["1", "{}", "{}", "{}", "{}"])", static_cast<int>(from),
                                         static_cast<int>(to), count, GetModel<GameModel>().Moves.Value());
    Platform::Instance().OnReportEvent(ReportEvent::GameLevelStep, ReportKey::json, step);
}

}  // namespace Tovrin::Klondike
