#pragma once

#include <string>

#include "klondike/events.h"
#include "klondike/game_model.h"

/// The steps of the table's deal routine.
namespace Tovrin::Klondike {

/// Adds the piles that start empty.
class CreateDealCardForOtherCommand final : public AbstractCommand {
    void HandleModelData() override { GetModel<GameModel>().GameCards.AddEmptyPiles(); }
};

/// Fills the tableau and the stock from a deal string, and hides a strip picture's tokens under face-down cards.
class DealActionCommand final : public AbstractCommand {
public:
    explicit DealActionCommand(std::string deal) : level(std::move(deal)) {}
    std::string level;

private:
    void HandleModelData() override;
};

class CreateDealCardCommand final : public AbstractCommand {
public:
    CreateDealCardCommand(PilesType to, Handle<CommonCard> card) : To(to), Card(std::move(card)) {}
    PilesType To;
    Handle<CommonCard> Card;

private:
    void HandleEvent() override { SendEvent(CreateDealCardEvent{Card}); }
};

class DealCardCommand final : public AbstractCommand {
public:
    DealCardCommand(PilesType to, Handle<CommonCard> card, int cardId)
        : To(to), Card(std::move(card)), CardId(cardId) {}
    PilesType To;
    Handle<CommonCard> Card;
    int CardId;

private:
    void HandleEvent() override { SendEvent(DealCardEvent{To, Card}); }
};

}  // namespace Tovrin::Klondike
