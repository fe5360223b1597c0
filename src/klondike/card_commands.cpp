/*
 * Carries out draws, moves, taps and card turns in two steps: HandleModelData changes and saves
 * the table, then HandleEvent tells the views from results kept in the command's own fields. A tap
 * picks a move and hands it to MoveCardsCommand, which checks it through CanMoveCardQuery.
 * Auto-collect changes the data directly and then asks for the bared column to be turned up.
 */
#include "klondike/card_commands.h"

#include <algorithm>

#include "klondike/assist_commands.h"
#include "klondike/game_model.h"
#include "klondike/pile_moves.h"
#include "klondike/score_commands.h"
#include "strip/strip_queries.h"

namespace Tovrin::Klondike {

bool CanMoveCardQuery::OnDo() {
    auto& cards = GetModel<GameModel>().GameCards;
    // A missing target is an empty pile, which a King may fill; an empty table between games stays empty.
    if (!cards.empty()) cards.Ensure(To);
    const auto& source = cards[From].Up;
    // This check keeps the index below in range. With five face-up cards and a Count of 2, the
    // card at index 3 is the lowest one moved.
    if (From == PilesType::Stock || Count <= 0 || Count > std::ssize(source)) return false;
    return RuleUtility::CanMoveCards(cards, From, To, source[source.size() - Count].Id, Count);
}

void ClickOpenCardCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    auto& cards = game.GameCards;
    if (!cards.Contains(PilesType::Stock)) return;
    repeat_ = cards[PilesType::Stock].Down.empty();
    if (repeat_) {
        // The new stock must be built before the next line empties the waste it is read from. A
        // tap either refills or draws, so the first card of the new pass needs another tap.
        cards.Ensure(PilesType::Stock).Down = RuleUtility::MakeNewStock(cards);
        cards.Ensure(PilesType::Waste) = {};
    } else {
        Draw(cards);
        if (cards[PilesType::Stock].Down.empty()) SendCommand<CheckHasVaildStepCommand>(DrawCount == 3);
    }
    game.SaveGameCardsData();
    game.AddClickOpenCardCount();
}

void ClickOpenCardCommand::Draw(GameCards& cards) {
    auto& waste = cards.Ensure(PilesType::Waste);
    auto& stock = cards.Ensure(PilesType::Stock);
    auto& token = stock.Down.back().Token;
    // The token is cleared while the card is still in the stock, so the card reaches the waste
    // without it. back() needs a card there, which the caller has checked.
    if (DrawCount == 1 && SendQuery<IsCurStripTokenQuery>(token)) tokenCard_ = std::exchange(token, kNoToken);
    // With two cards left and a DrawCount of 3, two are drawn.
    realDrawCount_ = std::clamp(DrawCount, 0, stock.GetDownCount());
    MoveOneByOne(stock.Down, waste.Up, realDrawCount_);
    backCount_ = PushWasteUnder(waste);
}

void ClickOpenCardCommand::HandleEvent() {
    if (repeat_) {
        SendEvent<ResetOpenCardEvent>();
    } else if (realDrawCount_ > 0) {
        SendEvent(ClickOpenCardEvent{realDrawCount_, IsStack, tokenCard_});
        SendEvent(WasteBackCardsEvent{backCount_});
    }
}

void MoveCardsCommand::HandleModelData() {
    // The rules are checked before anything changes, so a refused move leaves the table alone and
    // only sends the reset event, with no score or step.
    canMove_ = SendQuery<CanMoveCardQuery>(From, To, Card, Count, IsDraw3);
    if (!canMove_) return;
    auto& game = GetModel<GameModel>();
    auto& source = game.GameCards.Ensure(From);
    MoveRun(source.Up, game.GameCards.Ensure(To).Up, Count);
    if (From == PilesType::Waste) repletCount_ = BringWasteUp(source, 1);
    game.SaveGameCardsData();
    if (IsFoundation(From) && IsTable(To)) ++game.FoundationToTableCount;
}

void MoveCardsCommand::HandleEvent() {
    if (!canMove_) return SendEvent<ResetMoveCardsEvent>();
    SendEvent(MoveCardsEvent{From, To, Card, Count});
    if (From == PilesType::Waste) SendEvent(WasteRepleteCardsEvent{repletCount_});
    SendCommand<ChangeScoreCommand>(From, To);
    SendCommand<ChangeMoveStepCommand>();
}

void ClickCardCommand::HandleModelData() {
    const auto& cards = GetModel<GameModel>().GameCards;
    // In a column a tap may pick up a run from any face-up card, but elsewhere only the top card
    // can move.
    if (IsTable(From) || Index == cards[From].GetUpCount() - 1) move_ = RuleUtility::EasyClickHint(cards, From, Index);
}

void ClickCardCommand::HandleEvent() {
    if (From == PilesType::Stock) return;
    if (move_) {
        SendCommand<MoveCardsCommand>(From, move_->To, Card, move_->Count);
    } else {
        SendEvent(CardsShakeEvent{From, Card, Index});
    }
}

void MoveCardDataCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    auto* source = game.GameCards.Find(From);
    if (!source || !IsFoundation(To)) return;
    // No move rule is checked here, only that the card is in the pile, so the caller must have
    // chosen a fitting foundation.
    if (!source->GetUpHaveThisId(CardId.Id) && !source->GetDownHaveThisId(CardId.Id)) return;
    if (SendQuery<IsCurStripTokenQuery>(CardId.Token)) CardId.Token = kNoToken;
    source->TryRemoveById(CardId.Id);
    if (From == PilesType::Waste) BringWasteUp(*source, 1);
    game.GameCards.Ensure(To).Up.push_back(CardId);
    if (IsTable(From)) SendCommand<CheckOpenTableCardCommand>(From, false, true);
    game.SaveGameCardsData();
}

void CheckOpenTableCardCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    needOpen_ = IsTable(To) && RuleUtility::CanFlipTopCard(game.GameCards, To);
    if (!needOpen_) return;
    auto& column = game.GameCards.Ensure(To);
    MoveRun(column.Down, column.Up, 1);
    if (SendQuery<CheckStripModelQuery>()) {
        // In strip mode the card loses its token whatever it is, but only one of the current strip
        // is passed on to the event.
        const int token = std::exchange(column.Up.back().Token, kNoToken);
        if (SendQuery<IsCurStripTokenQuery>(token)) tokenCard_ = token;
    }
    game.SaveGameCardsData();
}

void CheckOpenTableCardCommand::HandleEvent() {
    if (needOpen_) SendEvent(OpenTableCardEvent{To, IsStack, tokenCard_, isAutoCollection_});
}

}  // namespace Tovrin::Klondike
