#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace deals {

constexpr int kRanks = 13;
constexpr int kSuits = 4;
constexpr int kDeckSize = kRanks * kSuits;
constexpr int kColumns = 7;
constexpr int kStockSize = 24;

/// Suit * 13 + value, as in the game.
using Card = uint8_t;
constexpr int SuitOf(Card card) {
    return card / kRanks;
}
constexpr int ValueOf(Card card) {
    return card % kRanks;
}
constexpr int ColorOf(Card card) {
    return SuitOf(card) % 2;
}

/// The cards in dealing order.
using Deal = std::array<Card, kDeckSize>;
std::string DealString(const Deal& deal);

/// Piles other than the columns 0 to 6. The talon is the waste and the stock taken as one row of cards.
constexpr uint8_t kTalon = kColumns;
constexpr uint8_t kHome = kColumns + 1;

/// One decision of a player: draw until a card shows, if it is in the talon, and move it with all that lies on it.
struct Play {
    Card card;
    uint8_t from;
    uint8_t index;  ///< The card's place in its pile, from the bottom.
    uint8_t to;
    uint8_t draws;  ///< Taps on the stock, refills included.
};
using Line = std::vector<Play>;

/// The moves that the game counts for a line.
int CountMoves(const Line& line);

struct Column {
    static constexpr int kCapacity = kColumns - 1 + kRanks;
    std::array<Card, kCapacity> cards{};
    uint8_t size = 0;
    uint8_t faceDown = 0;

    Card Top() const { return cards[size - 1]; }
};

/// A position of the game, small and flat so that a search can copy it millions of times.
class Table {
public:
    Table(const Deal& deal, int drawCount);

    /// Replaces `plays` with the legal plays that can lead somewhere. Cards never come back from the foundations.
    void ListPlays(std::vector<Play>& plays) const;
    /// The play's draws, then its move.
    void Apply(const Play& play);
    /// One tap on the stock.
    void Draw() { drawn_ = AfterDraw(drawn_); }
    /// Moves the play's cards, which must be showing, and turns up the card they uncover.
    void Move(const Play& play);

    const std::array<Column, kColumns>& Columns() const { return columns_; }
    std::span<const Card> Waste() const { return {talon_.data(), drawn_}; }
    int StockSize() const { return talonSize_ - drawn_; }
    int DrawCount() const { return drawCount_; }
    int CardsHome(int suit) const { return home_[suit]; }
    int CardsHome() const { return home_[0] + home_[1] + home_[2] + home_[3]; }
    bool IsWon() const { return CardsHome() == kDeckSize; }
    /// Equal for positions that differ only in the order of their open columns.
    uint64_t Hash() const;

private:
    bool GoesHome(Card card) const { return home_[SuitOf(card)] == ValueOf(card); }
    uint8_t AfterDraw(int drawn) const;
    void AddColumnPlays(uint8_t from, std::vector<Play>& plays) const;
    void AddTalonPlays(std::vector<Play>& plays) const;
    void AddPlaysOntoColumns(Play play, std::vector<Play>& plays) const;

    std::array<Column, kColumns> columns_;
    std::array<Card, kStockSize> talon_;  ///< In drawing order; the first `drawn_` are the waste.
    std::array<uint8_t, kSuits> home_{};
    uint8_t talonSize_ = kStockSize;
    uint8_t drawn_ = 0;
    uint8_t drawCount_;
};

}  // namespace deals
