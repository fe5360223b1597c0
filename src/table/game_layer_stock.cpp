// The stock and the waste: drawing, the fan of three, refilling, and their undo.

#include <algorithm>

#include "app/resource_tables.h"
#include "framework/audio/audio_kit.h"
#include "klondike/card_commands.h"
#include "klondike/commands_stack_utility.h"
#include "klondike/game_model.h"
#include "klondike/score_commands.h"
#include "klondike/undo_commands.h"
#include "table/game_layer.h"
#include "table/waste_fan.h"

namespace Tovrin::Klondike {
namespace {

constexpr float kPushUnderTime = 0.3f;
constexpr float kDrawFlipTime = 0.3f;
constexpr float kRefillFlipTime = 0.2f;

}  // namespace

void GameLayer::RegisterStockEvents() {
    RegisterEvent<PlaceholderCardTouchEvent>(this, &GameLayer::OnClickOpen);
    RegisterEvent(this, &GameLayer::OnClickOpenCard);
    RegisterEvent(this, &GameLayer::OnWasteBackCards);
    RegisterEvent<ResetOpenCardEvent>(this, &GameLayer::OnResetOpenCards);
    RegisterEvent(this, &GameLayer::OnWasteRepleteCards);
    RegisterEvent(this, &GameLayer::OnUndoClickOpenCard);
    RegisterEvent<UndoResetOpenCardEvent>(this, &GameLayer::OnUndoResetOpenCard);
}

// Built anew for each use, so it works with the places_ that hold at that moment.
WasteFan GameLayer::Fan() {
    return {Pile(PilesType::Waste), Pile(PilesType::Stock), places_};
}

// With both piles empty nothing is drawn or counted, yet the hint countdown still starts afresh.
void GameLayer::OnClickOpen() {
    if (!CheckCanTouch()) return;
    if (!RuleUtility::IsWasteAndStockEmpty(GetModel<GameModel>().GameCards)) {
        AudioKit::PlaySound(AudioRes::GAME_OPEN_CARD);
        LevelReport(PilesType::Stock, PilesType::Waste, DrawCount());
        SendCommand<ClickOpenCardCommand>(DrawCount());
        SendCommand<ChangeMoveStepCommand>();
    }
    // Comes after the commands, whose events add the inverses of a draw or a refill; this closes
    // them into one group for a single undo.
    GetUtility<CommandsStackUtility>().Push();
    StartHintTimeCount();
}

/// The drawn cards reach the fan through the event that follows this one.
void GameLayer::OnClickOpenCard(const ClickOpenCardEvent& e) {
    const int clothToken = IsStrip() ? e.tokenCard : kNoToken;
    for (int i = 0; i < e.RealDrawCount; ++i) DrawCard(clothToken);
    // Quick play is not looked for when the draw collects a cloth token, whose collection starts
    // only after the card has turned.
    if (clothToken == kNoToken && RuleUtility::CanQuickPlay(GetModel<GameModel>().GameCards)) CheckCanSendQuickPlay();
    Pile(PilesType::Stock).CheckShadows();
    if (e.IsStack) {
        auto& history = GetUtility<CommandsStackUtility>();
        history.AddCommand(ChangeMoveStepCommand());
        history.AddCommand(UndoClickOpenCardCommand(e.RealDrawCount));
    }
    FirstClick();
    UpdateCardsNum();
}

// The containers change at once, while the jump and the token's collection wait for the end of the
// turn.
void GameLayer::DrawCard(int clothToken) {
    const CardHandle card = Pile(PilesType::Stock).GetDownLast();
    Pile(PilesType::Stock).Remove(card);
    Pile(PilesType::Waste).AddUpCard(card);
    card->GetNode().SetActive(true);
    if (IsJourneyTargetMet()) CanTouch = false;
    if (clothToken != kNoToken) {
        // The token leaves the card's data before the turn starts. Its value lives on in
        // clothToken, which the callback passes to CollectCloth.
        card->CardData.CardTokenType = kNoToken;
        SendEvent(SetGameLayerCanTouchEvent{false});
    }
    card->UpdateFaceUp(true, kDrawFlipTime, false, [this, card, clothToken] {
        TryJump(card, PilesType::Waste);
        if (clothToken != kNoToken) CollectCloth(card, clothToken);
    });
    if (card->CardData.CardTokenType > 0) AudioKit::PlaySound(AudioRes::SWITCH_TOKEN_CARD);
}

void GameLayer::OnWasteBackCards(const WasteBackCardsEvent& e) {
    Fan().PushUnder(e.BackCount, kPushUnderTime);
}

void GameLayer::OnResetOpenCards() {
    Fan().TurnOver(kRefillFlipTime);
    GetUtility<CommandsStackUtility>().AddCommand(UndoClickOpenCardCommand());
    UpdateCardsNum();
}

void GameLayer::OnWasteRepleteCards(const WasteRepleteCardsEvent& e) {
    const Tween lowest = Fan().BringBack(e.RepleteCount);
    const CardsContainer& waste = Pile(PilesType::Waste);
    if (waste.UpCount() == 0) return;
    if (IsJourneyTargetMet()) CanTouch = false;
    // The front of the open cards is the lowest card of the fan, the one whose slide is waited for
    // before it may jump.
    lowest.OnComplete([this, card = waste.UpCards.front()] { TryJump(card, PilesType::Waste); });
}

void GameLayer::OnUndoClickOpenCard(const UndoClickOpenCardEvent& e) {
    LevelReport(PilesType::Waste, PilesType::Stock, e.UndoDrawCount);
    CardList drawn = Pile(PilesType::Waste).TakeUpCards(e.UndoDrawCount);
    // The card drawn last goes back first. After drawing A, B and C the stock receives C, B, A, so
    // A lies last again and is the next to be drawn.
    std::ranges::reverse(drawn);
    for (const CardHandle& card : drawn) {
        Fan().ReturnToStock(card, kDrawFlipTime);
        card->SetSortingOrder(Pile(PilesType::Stock).DownCount());
    }
    Pile(PilesType::Stock).CheckShadows();
    UpdateCardsNum();
}

void GameLayer::OnUndoResetOpenCard() {
    LevelReport(PilesType::Waste, PilesType::Stock, DrawCount());
    CardsContainer& waste = Pile(PilesType::Waste);
    CardList oldestFirst = std::exchange(Pile(PilesType::Stock).DownCards, {});
    // The stock is drawn from its end, so its last card is the one that lay deepest in the waste.
    // Reversing gives the order in which the waste has to be rebuilt.
    std::ranges::reverse(oldestFirst);
    const int total = static_cast<int>(oldestFirst.size());
    const int shown = std::min(total, kShownWasteCards);

    for (int i = 0; i < total; ++i) {
        const CardHandle& card = oldestFirst[i];
        // Negative for cards that lie hidden under the fan. With 10 cards and a fan of three,
        // cards 0 to 6 get -7 to -1 and go underneath, and 7 to 9 take the places 0 to 2. With 2
        // cards, both are in the fan.
        const int fanIndex = i - (total - shown);
        card->UpdateFaceUp(true, kDrawFlipTime);
        card->SlideTo(fanIndex < 0 ? places_.GetWasteDownPos() : places_.GetWasteUpPos(fanIndex, shown),
                      WasteFan::kSlideTime);
        card->GetNode().SetActive(true);
        card->SetSortingOrder(i);
        // Only the top card of the waste may be picked up.
        card->SetColliderEnable(i == total - 1);
        waste.Adopt(card);
        fanIndex < 0 ? waste.AddDownCard(card) : waste.AddUpCard(card);
    }
    waste.CheckShadows();
    UpdateCardsNum();
}

}  // namespace Tovrin::Klondike
