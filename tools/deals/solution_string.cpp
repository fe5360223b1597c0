/*
 * Writes a line of play as text in two steps. ListMoves replays the line on its own copy of the
 * table and spells out each tap and move. SolutionString cuts that list to the limit, then folds
 * equal neighbours into one entry, so the limit counts moves and not groups.
 */
#include "deals/solution_string.h"

#include <fmt/format.h>

namespace deals {
namespace {

constexpr size_t kMaxRepeat = 'z' - 'a' + 1;

std::vector<std::string> ListMoves(Table table, const Line& line) {
    std::vector<std::string> moves;
    std::array<char, kSuits> foundationOf{};
    char freeFoundation = 'H';
    for (const Play& play : line) {
        moves.insert(moves.end(), play.draws, fmt::format("SW{}", table.DrawCount()));
        char& foundation = foundationOf[SuitOf(play.card)];
        // Foundations get their letters from H on in the order in which suits first send a card
        // home.
        if (play.to == kHome && !foundation) foundation = freeFoundation++;
        const char from = play.from == kTalon ? 'W' : 'A' + play.from;
        const char to = play.to == kHome ? foundation : 'A' + play.to;
        // Must be read before Apply below takes the cards away.
        const int count = play.from == kTalon ? 1 : table.Columns()[play.from].size - play.index;
        moves.push_back(fmt::format("{}{}{}", from, to, count));
        table.Apply(play);
    }
    return moves;
}

}  // namespace

std::string SolutionString(Table table, const Line& line, size_t maxMoves) {
    std::vector<std::string> moves = ListMoves(table, line);
    if (moves.size() > maxMoves) moves.resize(maxMoves);
    std::string text;
    // A run longer than 26 goes on in a new group: 40 equal draws become "zSW1nSW1", 26 and then
    // 14.
    for (size_t i = 0, repeat; i < moves.size(); i += repeat) {
        for (repeat = 1; repeat < kMaxRepeat && i + repeat < moves.size() && moves[i + repeat] == moves[i];) ++repeat;
        if (repeat > 1) text += static_cast<char>('a' + repeat - 1);
        text += moves[i];
    }
    return text;
}

}  // namespace deals
