/*
 * Deals a table, lists the plays worth trying and carries them out. A play from ListPlays fits
 * only the position it was listed for, as it stores places in piles and a number of draws. Apply
 * brings the waste to the right card and lets Move shift the cards; a caller who wants to see each
 * draw calls Draw and then Move instead. The talon is one row split by drawn_, so drawing moves no
 * cards.
 */
#include "deals/table.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace deals {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop";
constexpr int kKing = kRanks - 1;

bool Fits(Card card, Card onto) {
    return ValueOf(onto) == ValueOf(card) + 1 && ColorOf(onto) != ColorOf(card);
}

uint64_t HashOf(const Card* cards, size_t count) {
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(cards), count});
}

}  // namespace

std::string DealString(const Deal& deal) {
    std::string text;
    for (const Card card : deal) text += kAlphabet[card];
    return text;
}

int CountMoves(const Line& line) {
    int moves = 0;
    for (const Play& play : line) moves += play.draws + 1;
    return moves;
}

Table::Table(const Deal& deal, int drawCount) : drawCount_(drawCount) {
    auto next = deal.begin();
    // Row r gives one card to each column from r on, so column c ends with c + 1 cards, the last
    // face up. That uses 28 cards and leaves 24 for the talon.
    for (int row = 0; row < kColumns; ++row) {
        columns_[row].faceDown = row;
        for (int column = row; column < kColumns; ++column) columns_[column].cards[columns_[column].size++] = *next++;
    }
    std::copy(next, deal.end(), talon_.begin());
}

void Table::ListPlays(std::vector<Play>& plays) const {
    plays.clear();
    for (uint8_t from = 0; from < kColumns; ++from) AddColumnPlays(from, plays);
    AddTalonPlays(plays);
}

void Table::AddColumnPlays(uint8_t from, std::vector<Play>& plays) const {
    const Column& column = columns_[from];
    for (uint8_t index = column.faceDown; index < column.size; ++index) {
        const Play play{column.cards[index], from, index, kHome, 0};
        if (index == column.size - 1 && GoesHome(play.card)) plays.push_back(play);
        // A king at the bottom of its column gains nothing by moving to an empty one.
        const bool isSettledKing = index == 0 && ValueOf(play.card) == kKing;
        // A run is worth splitting only to send the card below home.
        const bool isUseful = index == column.faceDown ? !isSettledKing : GoesHome(column.cards[index - 1]);
        if (isUseful) AddPlaysOntoColumns(play, plays);
    }
}

void Table::AddTalonPlays(std::vector<Play>& plays) const {
    uint32_t seen = 0;
    // Follows the taps until a waste size comes round again. With 8 cards, 2 of them drawn, and 3
    // per draw, the sizes are 2, 5, 8, 0, 3 and 6, then 8 ends the loop. The refill to 0 costs a
    // tap too.
    for (uint8_t drawn = drawn_, draws = 0; !(seen >> drawn & 1); drawn = AfterDraw(drawn), ++draws) {
        seen |= 1u << drawn;
        if (drawn == 0) continue;
        const uint8_t index = drawn - 1;
        const Play play{talon_[index], kTalon, index, kHome, draws};
        if (GoesHome(play.card)) plays.push_back(play);
        AddPlaysOntoColumns(play, plays);
    }
}

void Table::AddPlaysOntoColumns(Play play, std::vector<Play>& plays) const {
    for (play.to = 0; play.to < kColumns; ++play.to) {
        const Column& column = columns_[play.to];
        // Empty columns are interchangeable, so a king is offered only the first.
        if (column.size == 0 && ValueOf(play.card) == kKing) return plays.push_back(play);
        if (column.size > 0 && Fits(play.card, column.Top())) plays.push_back(play);
    }
}

uint8_t Table::AfterDraw(int drawn) const {
    return drawn == talonSize_ ? 0 : std::min<int>(drawn + drawCount_, talonSize_);
}

void Table::Apply(const Play& play) {
    // Jumps to the state that the play's draws lead to, without taking them one by one.
    if (play.from == kTalon) drawn_ = play.index + 1;
    Move(play);
}

void Table::Move(const Play& play) {
    const auto put = [&](Card card) {
        if (play.to == kHome) {
            ++home_[SuitOf(card)];
        } else {
            columns_[play.to].cards[columns_[play.to].size++] = card;
        }
    };
    if (play.from == kTalon) {
        put(play.card);
        std::shift_left(talon_.begin() + play.index, talon_.begin() + talonSize_, 1);
        --talonSize_;
        --drawn_;
        return;
    }
    Column& source = columns_[play.from];
    std::for_each(source.cards.begin() + play.index, source.cards.begin() + source.size, put);
    source.size = play.index;
    // With no face-up card left, the next one turns up. An emptied column is left out, as its
    // faceDown is already 0 and would wrap round to 255.
    if (source.size > 0 && source.size == source.faceDown) --source.faceDown;
}

uint64_t Table::Hash() const {
    uint64_t hash = HashOf(talon_.data(), talonSize_) * (2 * drawn_ + 3);
    // Adding makes the order of the columns irrelevant, and the factor separates equal cards with
    // different numbers face down. The foundations need no share, since they hold whatever cards
    // are missing elsewhere.
    for (const Column& column : columns_) hash += HashOf(column.cards.data(), column.size) * (2 * column.faceDown + 1);
    return hash;
}

}  // namespace deals
