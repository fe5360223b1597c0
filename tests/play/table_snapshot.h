#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace play {

/// Piles as the scene numbers them.
inline constexpr int kWastePile = 0;
inline constexpr int kStockPile = 8;
inline constexpr int kDeckSize = 52;

/// One card view as the scene reports it.
struct CardAt {
    int Id = 0;
    int Pile = 0;
    bool FaceUp = false;
    bool operator==(const CardAt&) const = default;
    friend void PrintTo(const CardAt& card, std::ostream* out) {
        *out << card.Id << (card.FaceUp ? "+" : "-") << "@" << card.Pile;
    }
};

/// The cards on show, in card order: the scene lists them in the order of its tree, which moves leave shuffled.
/// A card in flight or under the finger, with no pile, counts as pile -1.
std::vector<CardAt> Cards(const nlohmann::json& scene);
int CountIn(const std::vector<CardAt>& cards, int pile);
int CountIn(const nlohmann::json& scene, int pile);
/// The stock's top card in a scene, or null when the stock is empty.
const nlohmann::json* StockTop(const nlohmann::json& scene);
/// The cards that differ between two tables, as "id+@pile" (face up) or "id-@pile", for a failure message.
std::string CardsDiff(const std::vector<CardAt>& expected, const std::vector<CardAt>& actual);

/// What is wrong with the card views in the piles of a scene: a card shown twice, or an id outside the deck. Empty when
/// nothing is.
std::string CardViewFault(const nlohmann::json& scene);

/// The game mode kept in a data folder's store, 0 when none is. Only while no game has the folder open.
int StoredGameMode(const std::filesystem::path& dataDir);
/// What is wrong with the table kept in a data folder's store: unreadable, or not the 52 distinct cards of the deck.
/// Empty when nothing is, or no table is kept. Only while no game has the folder open.
std::string StoredTableFault(const std::filesystem::path& dataDir);

}  // namespace play
