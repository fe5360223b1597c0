/*
 * Keeps the table as a short list of piles, and lays it out, checks it, writes it and reads it
 * back. Changes go through `Ensure`, which adds a missing pile, while `Find` and `operator[]` add
 * none. `FromJson` checks just the shape of the text and the pile names; whether the cards make up
 * a real table is for `IsComplete` and `HasOrderedFoundations`, which the caller has to ask
 * afterwards.
 */
#include "klondike/game_cards.h"

#include <algorithm>
#include <bitset>
#include <nlohmann/json.hpp>

#include "engine/core/json_fwd.h"
#include "engine/core/json_reader.h"

namespace Tovrin::Klondike {
namespace {

using engine::Json;

// Indexed by the value of `PilesType` and used as the keys of the stored table. The order must
// follow the enum, and a changed name makes tables stored under the old one unreadable.
constexpr std::array<std::string_view, kPileCount> kPileNames{
    "Waste",  "Table1", "Table2",      "Table3",      "Table4",      "Table5",     "Table6",
    "Table7", "Stock",  "Foundation1", "Foundation2", "Foundation3", "Foundation4"};

std::optional<int> PositionOf(const std::vector<CardItemData>& cards, int id) {
    const auto found = std::ranges::find(cards, id, &CardItemData::Id);
    return found == cards.end() ? std::nullopt : std::optional(static_cast<int>(found - cards.begin()));
}

Json WriteCards(const std::vector<CardItemData>& cards) {
    auto list = Json::array();
    for (const auto& card : cards) list.push_back({{"Id", card.Id}, {"Token", card.Token}});
    return list;
}

std::vector<CardItemData> ReadCards(const Json& list) {
    std::vector<CardItemData> cards;
    for (const auto& card : list.get_ref<const Json::array_t&>()) {
        // The older form lists bare ids, which get no token. The choice is made card by card, so a
        // list may mix both forms.
        if (card.is_object()) {
            cards.push_back({card.at("Id").get<int>(), card.value("Token", kNoToken)});
        } else {
            cards.push_back({card.get<int>()});
        }
    }
    return cards;
}

}  // namespace

std::optional<int> CardIdsData::GetUpHaveThisId(int id) const {
    return PositionOf(Up, id);
}

std::optional<int> CardIdsData::GetDownHaveThisId(int id) const {
    return PositionOf(Down, id);
}

void CardIdsData::TryRemoveById(int id) {
    if (const auto up = GetUpHaveThisId(id)) {
        Up.erase(Up.begin() + *up);
    } else if (const auto down = GetDownHaveThisId(id)) {
        Down.erase(Down.begin() + *down);
    }
}

CardIdsData* GameCards::Find(PilesType type) {
    return const_cast<CardIdsData*>(std::as_const(*this).Find(type));
}

const CardIdsData* GameCards::Find(PilesType type) const {
    for (const auto& [key, pile] : piles_) {
        if (key == type) return &pile;
    }
    return nullptr;
}

const CardIdsData& GameCards::operator[](PilesType type) const {
    static const CardIdsData kEmpty;
    const auto* pile = Find(type);
    return pile ? *pile : kEmpty;
}

CardIdsData& GameCards::Ensure(PilesType type) {
    // With room for all 13 piles and one entry for each type, adding a pile never moves the
    // others. Code that holds a pointer or reference into one pile while it asks for the next
    // depends on this.
    piles_.reserve(kPileCount);
    auto* pile = Find(type);
    return pile ? *pile : piles_.emplace_back(type, CardIdsData{}).second;
}

void GameCards::AddEmptyPiles() {
    for (const auto foundation : kFoundationPiles) Ensure(foundation);
    Ensure(PilesType::Waste);
}

void GameCards::Deal(std::string_view deal) {
    std::size_t next = 0;
    const auto nextCard = [&] { return CardItemData{CardIdOfChar(deal.at(next++)).value()}; };
    // Row 0 gives Table1 its open card and Table2 to Table7 a hidden one each, row 1 starts at
    // Table2, and so on: 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 cards.
    for (std::size_t row = 0; row < kTablePiles.size(); ++row) {
        for (std::size_t column = row; column < kTablePiles.size(); ++column) {
            auto& pile = Ensure(kTablePiles[column]);
            (column == row ? pile.Up : pile.Down).push_back(nextCard());
        }
    }
    // Each further card goes in at the front, beneath the earlier ones, so the first card left
    // after the tableau ends up on top of the stock.
    auto& stock = Ensure(PilesType::Stock).Down;
    while (next < deal.size()) stock.insert(stock.begin(), nextCard());
}

bool GameCards::IsComplete() const {
    std::bitset<kDeckSize> seen;
    for (const auto& [type, pile] : piles_) {
        for (const auto* cards : {&pile.Up, &pile.Down}) {
            for (const auto& card : *cards) {
                // The id has to be checked before it serves as an index into the 52 bits.
                if (!IsCardId(card.Id) || seen[card.Id]) return false;
                seen.set(card.Id);
            }
        }
    }
    return piles_.size() == kPileCount && seen.all();
}

bool GameCards::HasOrderedFoundations() const {
    return std::ranges::all_of(kFoundationPiles, [this](PilesType type) {
        const CardIdsData& pile = (*this)[type];
        for (int place = 0; place < pile.GetUpCount(); ++place) {
            const int card = pile.Up[place].Id;
            // Values count from 0, so an Ace belongs at place 0 and a Three at place 2. An empty
            // foundation never gets here, which keeps `front()` valid.
            if (ValueOf(card) != place || SuitOf(card) != SuitOf(pile.Up.front().Id)) return false;
        }
        return pile.Down.empty();
    });
}

std::string GameCards::ToJson() const {
    auto table = Json::object();
    for (const auto& [type, pile] : piles_) {
        table[kPileNames.at(static_cast<int>(type))] = {{"Up", WriteCards(pile.Up)}, {"Down", WriteCards(pile.Down)}};
    }
    return table.dump();
}

std::optional<GameCards> GameCards::FromJson(std::string_view text) {
    try {
        const auto table = engine::ParseJson(text);
        GameCards cards;
        for (const auto& [name, pile] : table.get_ref<const Json::object_t&>()) {
            const auto known = std::ranges::find(kPileNames, name);
            if (known == kPileNames.end()) return std::nullopt;
            cards.Ensure(static_cast<PilesType>(known - kPileNames.begin())) = {ReadCards(pile.at("Up")),
                                                                                ReadCards(pile.at("Down"))};
        }
        return cards;
    } catch (const Json::exception&) {
        // A missing `Up` or `Down` list or a value of the wrong type ends here, so a half-read
        // table is never returned.
        return std::nullopt;
    }
}

}  // namespace Tovrin::Klondike
