#pragma once

#include <vector>

#include "app/enums.h"
#include "framework/architecture/roles.h"
#include "journey/level_kinds.h"
#include "klondike/game_cards.h"

namespace Tovrin::Common {

/// The kinds in a level's `type` entry. An unknown target makes it a whole game without a limit.
PushMapTaskTargetType TargetKindOf(const std::vector<int>& type);
PushMapTaskLimitType LimitKindOf(const std::vector<int>& type);
/// How long a level's `param` entry must be, the limit amount included.
std::size_t ParamCountOf(PushMapTaskTargetType kind);
/// The target's cards, ranks, colours, suits, counts and columns exist.
bool ParamsInRange(PushMapTaskTargetType kind, const std::vector<int>& param);

/// What a journey level asks of the player.
class PushMapTargetTask {
public:
    PushMapTargetTask(PushMapTaskTargetType kind, std::vector<int> param) : kind_(kind), param_(std::move(param)) {}

    bool CheckSuccess(const GameCards& cards) const;
    /// The card, lying on that pile, counts towards the target, so the table lets it jump.
    bool NeedCheckShakeCard(const GameCards& cards, int cardId, PilesType pilesType) const;
    /// The table marks the card with a flag.
    bool IsTargetCard(int cardId) const;

private:
    bool CountsFaceUpCards() const;
    int CardsNeeded() const;

    PushMapTaskTargetType kind_;
    std::vector<int> param_;
};

/// The moves or seconds that a journey level allows, and the panels that end it.
class PushMapLimitTask : public ICanGetModel, public ICanSendEvent {
public:
    PushMapLimitTask(PushMapTaskLimitType kind, std::int64_t allowance) : kind_(kind), allowance_(allowance) {}

    /// Moves fail on reaching the allowance, seconds only beyond it.
    bool CheckFailed() const;
    void ShowSuccessPanel() const;
    void ShowFailedPanel() const;

private:
    PushMapTaskLimitType kind_;
    std::int64_t allowance_;
};

}  // namespace Tovrin::Common
