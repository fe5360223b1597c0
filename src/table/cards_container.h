#pragma once

#include <vector>

#include "table/common_card.h"

namespace Tovrin::Klondike {

using CardList = std::vector<CardHandle>;

/// The card views of one pile, in the order of the model's lists: the last of each is on top.
class CardsContainer final : public Component {
public:
    static void Describe(Fields& fields);

    int UpCount() const { return static_cast<int>(UpCards.size()); }
    int DownCount() const { return static_cast<int>(DownCards.size()); }
    int GetTotalSize() const { return UpCount() + DownCount(); }
    /// The top face-up card, the lowest on the screen in a column; empty when there is none.
    CardHandle GetLow() const { return UpCards.empty() ? nullptr : UpCards.back(); }
    CardHandle GetDownLast() const { return DownCards.empty() ? nullptr : DownCards.back(); }
    /// The card's position among the face-up cards, or -1.
    int UpIndexOf(const CardHandle& card) const;

    void AddUpCard(const CardHandle& card) { InsertUpCard(UpCount(), card); }
    void AddDownCard(const CardHandle& card) { InsertDownCard(DownCount(), card); }
    void InsertUpCard(int index, const CardHandle& card);
    void InsertDownCard(int index, const CardHandle& card);
    /// Takes the card out of whichever list holds it.
    void Remove(CardHandle card);
    /// Takes out the top face-up cards, lowest first.
    CardList TakeUpCards(int count);
    /// Empties the pile, handing back its cards from the top down: the face-up ones, then the face-down ones.
    CardList TakeAllTopFirst();
    /// Takes the deal's column cards off the top of a stacked deck as the deal lays them: a row at a time, one card to
    /// each column from the row's own on. Column i gets i + 1 cards.
    std::vector<CardList> TakeDealColumns();
    void Clear();

    /// Makes the card's node a child of the pile's, where it is.
    void Adopt(const CardHandle& card) { card->GetNode().SetParent(&GetNode()); }
    /// In a stack whose cards cover each other only the top three are switched on, so shadows do not pile up.
    void CheckShadows();

    CardList UpCards;
    /// On the waste these are the older cards, pushed under the fan.
    CardList DownCards;
    Klondike::PilesType PilesType{};
};

}  // namespace Tovrin::Klondike
