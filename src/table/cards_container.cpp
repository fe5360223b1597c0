/*
 * Keeps the card views of one pile in two lists, face up and face down, with the top card at the
 * end of each. Inserting also stamps the pile on the card, while taking cards out leaves the stamp
 * until the next insertion. These list changes do not move nodes in the scene; Adopt does that
 * separately.
 */
#include "table/cards_container.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace Tovrin::Klondike {
namespace {

constexpr std::size_t kVisibleStackCards = 3;

}  // namespace

void CardsContainer::Describe(Fields& fields) {
    fields.Required("PilesType", &CardsContainer::PilesType);
}
ENGINE_COMPONENT(CardsContainer);

int CardsContainer::UpIndexOf(const CardHandle& card) const {
    const auto found = std::ranges::find(UpCards, card);
    return found == UpCards.end() ? -1 : static_cast<int>(found - UpCards.begin());
}

// The index may run from 0 to UpCount(), the latter meaning on top.
void CardsContainer::InsertUpCard(int index, const CardHandle& card) {
    card->Extra = PilesType;
    UpCards.insert(UpCards.begin() + index, card);
}

void CardsContainer::InsertDownCard(int index, const CardHandle& card) {
    card->Extra = PilesType;
    DownCards.insert(DownCards.begin() + index, card);
}

// Takes its own copy of the handle: a reference into one of these lists would change under the
// erasing.
void CardsContainer::Remove(CardHandle card) {
    std::erase(UpCards, card);
    std::erase(DownCards, card);
}

CardList CardsContainer::TakeUpCards(int count) {
    // Asking for more than there is takes them all, and a negative count takes none. With five
    // cards and a count of 3, indices 2 to 4 leave in list order.
    const auto first = UpCards.end() - std::clamp(count, 0, UpCount());
    CardList run(first, UpCards.end());
    UpCards.erase(first, UpCards.end());
    return run;
}

CardList CardsContainer::TakeAllTopFirst() {
    // Up cards [a, b] over down cards [c, d] come out as b, a, d, c.
    CardList cards(UpCards.rbegin(), UpCards.rend());
    cards.insert(cards.end(), DownCards.rbegin(), DownCards.rend());
    Clear();
    return cards;
}

std::vector<CardList> CardsContainer::TakeDealColumns() {
    std::vector<CardList> columns(kTablePiles.size());
    for (std::size_t row = 0; row < columns.size(); ++row) {
        // Row r skips the columns before r, which are already full. Seven piles take 7 + 6 + ... +
        // 1 = 28 cards; a shorter deck just ends the deal early.
        for (std::size_t column = row; column < columns.size() && !DownCards.empty(); ++column) {
            columns[column].push_back(DownCards.back());
            DownCards.pop_back();
        }
    }
    return columns;
}

void CardsContainer::Clear() {
    UpCards.clear();
    DownCards.clear();
}

void CardsContainer::CheckShadows() {
    if (IsTable(PilesType)) return;
    const CardList& stack = IsFoundation(PilesType) ? UpCards : DownCards;
    // Of five cards, indices 2, 3 and 4 stay on. Adding on the left avoids an unsigned subtraction
    // that would wrap with fewer than three cards.
    for (std::size_t i = 0; i < stack.size(); ++i)
        stack[i]->GetNode().SetActive(i + kVisibleStackCards >= stack.size());
}

}  // namespace Tovrin::Klondike
