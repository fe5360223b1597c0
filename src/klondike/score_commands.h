#pragma once

#include "framework/architecture/roles.h"
#include "framework/utils/json_fields.h"
#include "klondike/game_cards.h"

/// The score and the move count. Both commands also serve as undo records.
namespace Tovrin::Klondike {

/// Scores a move. With the piles swapped it takes the same points back.
class ChangeScoreCommand final : public AbstractCommand {
public:
    static constexpr const char* kTypeName = "Tovrin.Klondike.ChangeScoreCommand";
    static constexpr int ChargeScore = 20;
    static constexpr int ValidMoveScore = 5;

    explicit ChangeScoreCommand(PilesType fromType = {}, PilesType toType = {}) : from(fromType), to(toType) {}
    PilesType from;
    PilesType to;
    JSON_FIELDS(from, to)

private:
    void HandleModelData() override;
    int Points() const;
};

class ChangeMoveStepCommand final : public AbstractCommand {
public:
    static constexpr const char* kTypeName = "Tovrin.Klondike.ChangeMoveStepCommand";

    bool isDecrease = false;
    JSON_FIELDS(isDecrease)

private:
    void HandleModelData() override;
};

}  // namespace Tovrin::Klondike
