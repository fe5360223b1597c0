#pragma once

#include "table/cards_container.h"
#include "table/pile_layout.h"

namespace Tovrin::Klondike {

/// The stock and the waste's fan of three, as the game table and the solution replay both animate them. The waste's
/// face-down list holds the older cards pushed under the fan, and only the top card of the fan takes a touch.
class WasteFan {
public:
    static constexpr float kSlideTime = 0.2f;

    /// `slideTime` is how long a card takes to its place in the fan or on the stock.
    WasteFan(CardsContainer& waste, CardsContainer& stock, const PileLayout& places, float slideTime = kSlideTime)
        : waste_(waste), stock_(stock), places_(places), slideTime_(slideTime) {}

    /// Pushes the lowest `back` cards of the fan under it, and slides the fan's cards to their places.
    void PushUnder(int back, float pushTime) const;
    /// Brings up to `count` of the pushed-under cards back into the fan, the newest first, and slides the fan to its
    /// places. Answers the slide of the fan's lowest card, empty when the fan is empty.
    Tween BringBack(int count) const;
    /// Turns the waste over into a new stock, whose next card is the oldest of the waste. Only the cards of the fan are
    /// seen to go, over the ones that were under it.
    void TurnOver(float time) const;
    /// Lays the card face down on top of the stock.
    void ReturnToStock(const CardHandle& card, float flipTime) const;

private:
    CardsContainer& waste_;
    CardsContainer& stock_;
    const PileLayout& places_;
    float slideTime_;
};

}  // namespace Tovrin::Klondike
