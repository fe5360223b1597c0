/*
 * Takes back a move, a draw or refill, and a card turned up on the table. In each command the
 * model step checks the stored record against the piles, changes them and saves, and the event
 * step then announces the result. The steps share the command's fields, so the model step must run
 * first.
 */
#include "klondike/undo_commands.h"

#include "engine/core/log.h"
#include "klondike/events.h"
#include "klondike/game_model.h"
#include "klondike/pile_moves.h"

namespace Tovrin::Klondike {
namespace {

void LogMisfit(const char* typeName) {
    Log::Error("The undo record {} does not fit the table", typeName);
}

}  // namespace

void UndoMoveCardsCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    auto* source = game.GameCards.Find(From);
    auto* target = game.GameCards.Find(To);
    // All checks come before the first card moves, so a refused record leaves the piles whole:
    // with two cards face up, a Count of 3 is refused.
    applied_ = source && target && From != To && To != PilesType::Stock && Count > 0 && Count <= source->GetUpCount();
    if (!applied_) return LogMisfit(kTypeName);
    MoveRun(source->Up, target->Up, Count);
    if (To == PilesType::Waste) backCount_ = PushWasteUnder(*target);
    game.SaveGameCardsData();
}

void UndoMoveCardsCommand::HandleEvent() {
    if (!applied_) return;
    SendEvent(UndoMoveCardsEvent{From, To, Count});
    if (To == PilesType::Waste) SendEvent(WasteBackCardsEvent{backCount_});
}

void UndoClickOpenCardCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    auto* stock = game.GameCards.Find(PilesType::Stock);
    auto* waste = game.GameCards.Find(PilesType::Waste);
    // An empty waste means that the refill is what is undone, so RealDrawCount is ignored and the
    // whole stock goes back.
    repeat_ = waste && waste->GetTotalCount() == 0;
    applied_ = stock && waste && (repeat_ || (RealDrawCount > 0 && RealDrawCount <= waste->GetUpCount()));
    if (!applied_) return LogMisfit(kTypeName);
    if (repeat_) {
        MoveOneByOne(stock->Down, waste->Up, stock->GetDownCount());
        PushWasteUnder(*waste);
    } else {
        MoveOneByOne(waste->Up, stock->Down, RealDrawCount);
        repletCount_ = BringWasteUp(*waste, kShownWasteCards);
    }
    game.SaveGameCardsData();
}

void UndoClickOpenCardCommand::HandleEvent() {
    if (!applied_) return;
    if (repeat_) return SendEvent<UndoResetOpenCardEvent>();
    SendEvent(UndoClickOpenCardEvent{RealDrawCount});
    SendEvent(WasteRepleteCardsEvent{repletCount_});
}

void UndoOpenTableCardCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    // With no card face up there is nothing to turn down, and the record is refused.
    applied_ = IsTable(To) && !game.GameCards[To].Up.empty();
    if (!applied_) return LogMisfit(kTypeName);
    auto& column = game.GameCards.Ensure(To);
    MoveRun(column.Up, column.Down, 1);
    game.SaveGameCardsData();
}

void UndoOpenTableCardCommand::HandleEvent() {
    if (applied_) SendEvent(UndoOpenTableCardEvent{To});
}

}  // namespace Tovrin::Klondike
