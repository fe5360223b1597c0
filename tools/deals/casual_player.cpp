/*
 * Plays a deal greedily: each play on offer is scored with a random whim added, the highest is
 * applied and the plays are listed afresh, until none remains or the line is full.
 */
#include "deals/casual_player.h"

namespace deals {
namespace {

constexpr size_t kMaxPlays = 150;

// A play's appeal is counted in the draws that the player would rather not make.
constexpr int kUncoverAppeal = 6;
constexpr int kHomeAppeal = 3;
constexpr int kMaxWhim = 5;

int Appeal(const Table& table, const Play& play) {
    // Only moving a column's whole face-up run uncovers a card, and at index 0 nothing lies
    // beneath. A talon card sent home after two draws scores 3 - 2 = 1.
    const bool uncovers = play.from != kTalon && play.index > 0 && play.index == table.Columns()[play.from].faceDown;
    return (uncovers ? kUncoverAppeal : 0) + (play.to == kHome ? kHomeAppeal : 0) - play.draws;
}

}  // namespace

CasualGame PlayCasually(Table table, Random& random) {
    Line line;
    std::vector<Play> plays;
    for (table.ListPlays(plays); !plays.empty() && line.size() < kMaxPlays; table.ListPlays(plays)) {
        Play choice = plays.front();
        int best = std::numeric_limits<int>::min();
        for (const Play& play : plays) {
            const int appeal = Appeal(table, play) + static_cast<int>(random() % (kMaxWhim + 1));
            if (appeal <= best) continue;
            best = appeal;
            choice = play;
        }
        table.Apply(choice);
        line.push_back(choice);
    }
    return {std::move(line), table.IsWon()};
}

}  // namespace deals
