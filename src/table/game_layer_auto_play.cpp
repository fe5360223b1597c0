// The moves that the table makes by itself: quick play and auto-collection.

#include <fmt/core.h>

#include <algorithm>

#include "app/resource_tables.h"
#include "framework/audio/audio_kit.h"
#include "journey/push_map_activity_model.h"
#include "klondike/assist_commands.h"
#include "klondike/card_commands.h"
#include "klondike/game_model.h"
#include "klondike/score_commands.h"
#include "klondike/timer_commands.h"
#include "strip/strip_queries.h"
#include "table/game_layer.h"

namespace Tovrin::Klondike {
namespace {

// Shorter than kFlightTime, so flights overlap: with starts at 0, 0.12 and 0.24 seconds, three
// cards are in the air before the first lands at 0.3.
constexpr float kCollectInterval = 0.12f;
constexpr float kCollectRelayTime = 0.1f;
constexpr int kFinalSound = 9;

}  // namespace

void GameLayer::RegisterAutoPlayEvents() {
    RegisterEvent(this, &GameLayer::OnQuickPlay);
    RegisterEvent(this, &GameLayer::OnSetQuickPlay);
    RegisterEvent<StopQuickPlayEvent>(this, &GameLayer::StopQuickPlay);
    RegisterEvent<ShowAutoCollectEvent>(this, &GameLayer::OnShowAutoCollect);
    RegisterEvent<AutoCollectionEvent>(this, &GameLayer::OnAutoCollection);
    RegisterEvent<ResumeAutoCollectionEvent>(this, &GameLayer::ResumeAutoCollection);
}

void GameLayer::CheckCanSendQuickPlay() {
    if (!GameSetting.QuickPlay) {
        // The event goes out even with the setting off, so the quick-play check still runs, told
        // that no quick play is wanted.
        SendEvent(QuickPlayEvent{false});
        return;
    }
    // Stops the previous link first, so that two chains never run side by side.
    CancelQuickPlay();
    CanTouch = false;
    // A decided journey level gets no further link, and touch stays closed.
    if (IsJourneyDecided()) return;
    isQuickPlaying_ = true;
    quickPlay_ = StartRoutine(QuickPlay());
}

/// One link of the chain: a move that it makes starts the next link, and the last one gives touch back.
Routine GameLayer::QuickPlay() {
    co_await WaitSeconds(kQuickPlayWait);
    // Both flags are restored before the event is sent. A move that it causes may start the next
    // link, which sets them again; restoring them afterwards would undo that.
    isQuickPlaying_ = false;
    if (IsJourneyDecided()) co_return;
    CanTouch = true;
    SendEvent(QuickPlayEvent{GameSetting.QuickPlay});
}

// Leaves CanTouch alone, because CheckCanSendQuickPlay closes it right after this call.
// StopQuickPlay is the variant that gives touch back.
void GameLayer::CancelQuickPlay() {
    quickPlay_.Stop();
    isQuickPlaying_ = false;
}

void GameLayer::StopQuickPlay() {
    CancelQuickPlay();
    CanTouch = true;
}

void GameLayer::OnQuickPlay(const QuickPlayEvent& e) {
    if (HasGame()) SendCommand<CheckCanQuickPlayCommand>(Cards, GameSetting.Draw3, e.needQuickPlay);
}

void GameLayer::OnSetQuickPlay(const SetQuickPlayEvent& e) {
    GameSetting.QuickPlay = e.QuickPlay;
    // A wand move or a collection that is under way makes its own check when it ends.
    if (isFirstClickOrDrag_ && isCanUseMagicWand_) OnQuickPlay({e.QuickPlay});
}

void GameLayer::OnShowAutoCollect() {
    FirstClick();
    StopHintTimeCount();
    isStopAutoHint_ = true;
    if (!IsJourney()) return;
    SendCommand<StopCorePlayTimerCommand>();
    auto& game = GetModel<GameModel>();
    // Keeps the move count from before the collection, which adds steps of its own.
    game.AutoCollectionBeforeMoves = game.Moves.Value();
}

void GameLayer::OnAutoCollection() {
    // A repeated event is ignored, as a second routine would move the same cards; without a game
    // there is nothing to collect.
    if (isAutoCollection_ || !HasGame()) return;
    auto& game = GetModel<GameModel>();
    game.ValidMovesFinal = game.ValidMoves.Value();
    SendEvent<HideAutoCollectEvent>();
    isAutoCollection_ = true;
    // The rising foundation sounds start from the lowest again for the collection.
    moveFunctionIndex_ = 0;
    StopHintTimeCount();
    autoCollection_ = StartRoutine(AutoCollection());
    if (IsJourney()) SendCommand<StopCorePlayTimerCommand>();
}

void GameLayer::CancelAutoCollection() {
    // Resets the routine and its two flags only. CanTouch and isCanUseMagicWand_, which
    // AutoCollection lowers, keep their values.
    autoCollection_.Stop();
    isAutoCollection_ = needBlockAutoCollection_ = false;
}

Routine GameLayer::AutoCollection() {
    CanTouch = isCanUseMagicWand_ = false;
    // Fixed once before any card moves, so a foundation that starts empty keeps its suit
    // throughout.
    const std::map<PilesType, int> suits = FoundationSuits();
    int collected = 0;
    // Rank is the outer loop, so the foundations grow together and each receives its cards in
    // rising order.
    for (int value = 0; value < kRankSize; ++value) {
        for (const PilesType foundation : kFoundationPiles) {
            const int id = CardIdOf(suits.at(foundation), value);
            const CardHandle card = Cards.at(id);
            // Must be read before the lift, after which Extra names the foundation, as
            // FlyToFoundation expects.
            const PilesType from = card->Extra;
            if (from == foundation) continue;

            // The king of the fourth foundation is the last card the loops visit, so it gets the
            // closing sound. Of the others, every second one sounds: the 2nd, the 4th and so on.
            if (RuleUtility::IsKing(id) && foundation == PilesType::Foundation4) {
                AudioKit::PlaySound(fmt::format(fmt::runtime(AudioRes::GAME_RECOVER), kFinalSound));
            } else if (++collected % 2 == 0) {
                PlayFoundationSound();
            }
            LiftForCollection(card, foundation);
            const int token = card->CardData.CardTokenType;
            SendCommand<MoveCardDataCommand>(from, foundation, CardItemData{id, token});
            SendCommand<HoldCorePlayTimerWhenWonCommand>();
            if (SendQuery<IsCurStripTokenQuery>(token)) {
                // Set before CollectCloth, so that a resume event sent during that call is not
                // overwritten. The card stays lifted until the event clears the flag.
                needBlockAutoCollection_ = true;
                CollectCloth(card, token);
                co_await WaitUntil([this] { return !needBlockAutoCollection_; });
            }
            FlyToFoundation(card);
            // The flight has already begun, so the card that ends the level still reaches its
            // foundation. isAutoCollection_ stays set, which keeps input closed.
            if (!CountCollectedCard(from, foundation)) co_return;
            co_await WaitSeconds(kCollectInterval);
        }
    }
    OnGameVictory();
}

/// The suit of each foundation. The empty ones take the suits that are left, in order.
std::map<PilesType, int> GameLayer::FoundationSuits() const {
    std::vector<int> unclaimed{0, 1, 2, 3};
    std::map<PilesType, int> suits;
    for (const PilesType foundation : kFoundationPiles) {
        if (const CardHandle top = Pile(foundation).GetLow()) {
            // Claims the suit of the top card. If the first foundation holds suit 2 and the rest
            // are empty, they get 0, 1 and 3 in that order.
            std::erase(unclaimed, suits[foundation] = static_cast<int>(top->CardData.CardSuit));
        }
    }
    auto next = unclaimed.begin();
    for (const PilesType foundation : kFoundationPiles) {
        // Cannot run past the end while the top cards have different suits, because then as many
        // suits remain as there are empty foundations.
        if (!suits.contains(foundation)) suits[foundation] = *next++;
    }
    return suits;
}

void GameLayer::LiftForCollection(const CardHandle& card, PilesType foundation) {
    const PilesType from = card->Extra;
    Pile(from).Remove(card);
    Pile(foundation).AddUpCard(card);
    card->Steady();
    card->GetNode().SetActive(true);
    card->GetNode().SetParent(AnimationLayer.Get());
    // The count already includes this card, so each later card flies above the earlier ones of its
    // foundation.
    card->SetSortingOrder(Pile(foundation).UpCount());
    // A collected card may come from the stock or from the hidden part of a column.
    card->UpdateFaceUp(true);
    // Called after the removal, so the counts it works from no longer include this card.
    UpdatePilesView(from);
    Punch(*card, GetTargetPos(foundation), kFlightTime);
}

void GameLayer::FlyToFoundation(const CardHandle& card) {
    const PilesType foundation = card->Extra;
    card->SlideTo(GetTargetPos(foundation), kFlightTime).Ease(Ease::InOutQuad).OnComplete([this, card, foundation] {
        Pile(foundation).Adopt(card);
        ShowRecoverCardAction(*card, GetTargetPos(foundation));
        TryJump(card, foundation);
    });
}

/// Counts the card as a move. False when it has ended a strip or journey level, whose own flow takes over.
bool GameLayer::CountCollectedCard(PilesType from, PilesType foundation) {
    if (SendQuery<CheckStripWinQuery>()) return false;
    // Steps and score are counted only until the journey target is met. After that a FinishGame
    // target lets the collection go on uncounted, and any other target ends it.
    if (!IsJourneyTargetMet()) {
        SendCommand<ChangeMoveStepCommand>();
        SendCommand<ChangeScoreCommand>(from, foundation);
    } else if (GetModel<PushMapActivityModel>().GetTargetType() != PushMapTaskTargetType::FinishGame) {
        return false;
    }
    UpdateCardsNum();
    return true;
}

/// Closes the gap that a collected card has left.
void GameLayer::UpdatePilesView(PilesType type) {
    CardsContainer& pile = Pile(type);
    if (IsTable(type)) {
        RelayPile(type, kCollectRelayTime);
        // The card now lowest in the column may be face down, so the column is also put through
        // the handler that opens table cards.
        OnOpenTableCard({type});
    } else if (type == PilesType::Waste) {
        // Asks for as many cards as the open fan lacks: if it shows 3 and 2 remain, one is added.
        OnWasteRepleteCards({kShownWasteCards - pile.UpCount()});
    } else {
        pile.CheckShadows();
    }
}

/// Slides every card of a pile other than the waste to its place.
void GameLayer::RelayPile(PilesType type, float seconds) {
    const CardsContainer& pile = Pile(type);
    for (int i = 0; i < pile.GetTotalSize(); ++i) {
        // Splits the index into cards beneath that are face down and face up. With 2 down and 3
        // up, index 1 gives 1 and 0 and picks DownCards[1]; index 3 gives 2 and 1 and picks
        // UpCards[1].
        const int downCount = std::min(i, pile.DownCount());
        const int upCount = i - downCount;
        const CardHandle card = i < pile.DownCount() ? pile.DownCards[i] : pile.UpCards[upCount];
        card->SetSortingOrder(i);
        card->SlideTo(GetTargetPos(type, upCount, downCount), seconds);
    }
}

}  // namespace Tovrin::Klondike
