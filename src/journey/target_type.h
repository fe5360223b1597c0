#pragma once

namespace Tovrin::Common {

/// What a journey level asks the player to do, numbered as the level files number it. It stands alone, so that the
/// deal generator, which writes those files, uses this list without the game.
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

}  // namespace Tovrin::Common
