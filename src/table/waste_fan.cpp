/*
 * Moves cards between the fan, the face-down list under it and the stock. The lists are settled
 * before the fan is laid out, because its places and sorting orders come from the final counts.
 * Orders run on from the face-down list into the fan, which keeps the fan in front.
 */
#include "table/waste_fan.h"

namespace Tovrin::Klondike {
void WasteFan::PushUnder(int back, float pushTime) const {
    for (int i = 0; i < back && waste_.UpCount() > 0; ++i) {
        const CardHandle card = waste_.UpCards.front();
        waste_.Remove(card);
        card->SlideTo(places_.GetWasteDownPos(), pushTime);
        card->SetColliderEnable(false);
        // The count before the card is added is its own index: with four cards down it gets 4, and
        // the fan then starts at 5.
        card->SetSortingOrder(waste_.DownCount());
        waste_.AddDownCard(card);
    }
    for (int i = 0; i < waste_.UpCount(); ++i) {
        const CardHandle card = waste_.UpCards[i];
        card->Steady();
        card->SetColliderEnable(false);
        card->SetSortingOrder(waste_.DownCount() + i);
        waste_.Adopt(card);
        // Asked again when the slide ends, since the fan may have changed meanwhile. The container
        // must outlive the slide; this object need not.
        card->SlideTo(places_.GetWasteUpPos(i, waste_.UpCount()), slideTime_).OnComplete([waste = &waste_, card] {
            if (card == waste->GetLow()) card->SetColliderEnable(true);
        });
    }
    waste_.CheckShadows();
}

Tween WasteFan::BringBack(int count) const {
    // With A B C face down and D in the fan, a count of 2 puts C and then B in front, giving B C
    // D.
    for (int i = 0; i < count && waste_.DownCount() > 0; ++i) {
        const CardHandle card = waste_.GetDownLast();
        waste_.DownCards.pop_back();
        waste_.InsertUpCard(0, card);
        card->GetNode().SetActive(true);
    }
    for (int i = 0; i < waste_.DownCount(); ++i) waste_.DownCards[i]->SetSortingOrder(i);
    Tween lowest;
    for (int i = 0; i < waste_.UpCount(); ++i) {
        const CardHandle card = waste_.UpCards[i];
        const Tween slide = card->SlideTo(places_.GetWasteUpPos(i, waste_.UpCount()), slideTime_);
        if (i == 0) lowest = slide;
        card->SetSortingOrder(waste_.DownCount() + i);
        card->SetColliderEnable(card == waste_.GetLow());
    }
    waste_.CheckShadows();
    return lowest;
}

void WasteFan::TurnOver(float time) const {
    // Read first, because taking all the cards empties the fan.
    const int shown = waste_.UpCount();
    const CardList newestFirst = waste_.TakeAllTopFirst();
    const int total = static_cast<int>(newestFirst.size());
    for (int i = 0; i < total; ++i) {
        ReturnToStock(newestFirst[i], time);
        // With five cards, three of them in the fan, the orders are 5 4 3 2 1 and the last two are
        // hidden.
        newestFirst[i]->SetSortingOrder(total - i);
        newestFirst[i]->GetNode().SetActive(i < shown);
    }
}

void WasteFan::ReturnToStock(const CardHandle& card, float flipTime) const {
    card->UpdateFaceUp(false, flipTime);
    card->SlideTo(places_.Base(PilesType::Stock), slideTime_);
    card->SetColliderEnable(false);
    stock_.AddDownCard(card);
    stock_.Adopt(card);
}

}  // namespace Tovrin::Klondike
