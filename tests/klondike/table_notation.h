#pragma once

#include <initializer_list>
#include <sstream>
#include <string>

#include "klondike/game_cards.h"

namespace Tovrin::Klondike::Testing {

/// "Ac", "Th", "Ks", "7d": a value and a suit.
inline int Card(std::string_view name) {
    return CardIdOf(static_cast<int>(std::string_view("chsd").find(name[1])),
                    static_cast<int>(std::string_view("A23456789TJQK").find(name[0])));
}

/// Cards from the bottom up; those before a "|" lie face down.
inline CardIdsData Pile(const std::string& text) {
    CardIdsData pile;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "|") {
            pile.Down.swap(pile.Up);
        } else {
            pile.Up.push_back({Card(word)});
        }
    }
    return pile;
}

using Piles = std::initializer_list<std::pair<PilesType, std::string>>;

/// A table of 13 piles, empty but for the given ones.
inline GameCards Table(Piles piles) {
    GameCards cards;
    cards.AddEmptyPiles();
    for (const auto column : kTablePiles) cards.Ensure(column);
    cards.Ensure(PilesType::Stock);
    for (const auto& [type, text] : piles) cards.Ensure(type) = Pile(text);
    return cards;
}

inline const std::string kOrderedDeal(kDealAlphabet.substr(0, kDeckSize));

}  // namespace Tovrin::Klondike::Testing
