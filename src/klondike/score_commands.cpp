/*
 * Applies a move's points to the score and steps the move counters, forwards or back.
 */
#include "klondike/score_commands.h"

#include <algorithm>

#include "klondike/game_model.h"

namespace Tovrin::Klondike {

int ChangeScoreCommand::Points() const {
    // Tested first, so every move onto a foundation that gets this far earns the same, whatever
    // pile it came from.
    if (IsFoundation(to)) return ChargeScore;
    if (from == PilesType::Waste && IsTable(to)) return ValidMoveScore;
    if (IsTable(from) && to == PilesType::Waste) return -ValidMoveScore;
    if (IsFoundation(from) && (to == PilesType::Waste || IsTable(to))) return -ChargeScore;
    return 0;
}

void ChangeScoreCommand::HandleModelData() {
    if (IsFoundation(from) && IsFoundation(to)) return;  // Not even the score is written.
    auto& game = GetModel<GameModel>();
    // The score stops at zero: with 10 points, taking a card off a foundation gives 0, not -10.
    game.Score = std::max(game.Score.Value() + Points(), 0);
    game.SaveScore();
}

void ChangeMoveStepCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    const int step = isDecrease ? -1 : 1;
    game.Moves += step;
    game.SaveMoves();
    game.ValidMoves += step;
}

}  // namespace Tovrin::Klondike
