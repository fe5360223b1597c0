#pragma once

/// The kinds that a journey level is made of, numbered as the level files number them. They stand alone, so that the
/// deal generator, which writes those files, uses these lists without the game.
namespace Tovrin::Common {

/// What a journey level asks the player to do.
enum class PushMapTaskTargetType {
    Unknown = -1,
    FinishGame,
    NumToFoundation,
    CardToFoundation,
    ColorToFoundation,
    NumToFlip,
    CardToFlip,
    ColorToFlip,
    TwoCardsToFoundation,
    CountToFoundation,
    CountColorToFoundation,
    ClearTableColumn,
    SuitToFlip,
};

/// What a journey level holds the player to.
enum class PushMapTaskLimitType { Unknown = -1, NoLimit = 0, StepLimit = 1, TimeLimit = 2 };

/// The sign of a level on the map.
enum class PushMapLocatorType { Heart, New, Hard };

}  // namespace Tovrin::Common
