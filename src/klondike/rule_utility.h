#pragma once

#include <optional>
#include <vector>

#include "framework/architecture/roles.h"
#include "klondike/game_cards.h"

namespace Tovrin::Klondike {

enum class HintType { Draw, Move };

/// One step that the player could take: a draw, or a move of the top `Count` cards of a pile.
struct HintData {
    HintType Type = HintType::Draw;
    PilesType From = PilesType::Waste;
    PilesType To = PilesType::Waste;
    int Count = 1;

    bool operator==(const HintData&) const = default;
};

/// A card that quick play may send to a foundation.
struct QuickPlayMove {
    PilesType From;
    PilesType To;
    int CardId;

    bool operator==(const QuickPlayMove&) const = default;
};

/// The card that the magic wand plays: position `Index` of the face-up or face-down list of `From`.
struct MagicWandMove {
    PilesType From;
    PilesType To;
    bool IsUp;
    int Index;

    bool operator==(const MagicWandMove&) const = default;
};

/// The rules of Klondike as pure functions of a table. Where several answers are possible, the order of search
/// decides what the player sees, so it is part of the rules.
class RuleUtility : public IUtility {
public:
    static bool IsAce(int card) { return ValueOf(card) == static_cast<int>(CardValue::Ace); }
    static bool IsKing(int card) { return ValueOf(card) == static_cast<int>(CardValue::King); }
    static bool IsCardDecrease(int first, int last) { return ValueOf(first) == ValueOf(last) + 1; }
    /// Holds only for cards whose values differ by one: 13 is odd, so equal parity then means different colours.
    static bool IsCardDiffColor(int first, int last) { return (first + last) % 2 == 0; }
    static bool IsCardSameSuit(int first, int last) { return SuitOf(first) == SuitOf(last); }
    static bool IsSameSuitIncrease(int small, int big) {
        return IsCardSameSuit(small, big) && IsCardDecrease(big, small);
    }
    static bool IsDiffColorDecrease(int big, int small) {
        return IsCardDiffColor(big, small) && IsCardDecrease(big, small);
    }

    /// May the run of `length` cards whose lowest card is `headCardId` go from one pile to the other?
    static bool CanMoveCards(const GameCards& datas, PilesType fromType, PilesType toType, int headCardId, int length);
    /// The move made by a tap on the face-up card at `index`.
    static std::optional<HintData> EasyClickHint(const GameCards& datas, PilesType from, int index);
    /// Every hint for the table, in the order they are shown.
    static std::vector<HintData> MultistepHint(const GameCards& datas);
    static bool CanFlipTopCard(const GameCards& datas, PilesType pilesType);
    static bool IsWasteAndStockEmpty(const GameCards& datas);

    /// False in a dead end. Candidates are judged against the present table; no move is simulated.
    static bool HasValidStep(const GameCards& datas, bool needDraw3);
    static bool CanStockMoveToFoundationOrTable(const GameCards& datas, int cardId);
    /// The stock as the next refill would make it.
    static std::vector<CardItemData> MakeNewStock(const GameCards& datas);
    static bool CanAutoCollection(const GameCards& datas, bool needDraw3);
    static std::optional<QuickPlayMove> CanQuickPlay(const GameCards& datas);
    static bool IsGameVictory(const GameCards& datas);
    static std::optional<MagicWandMove> UseMagicWand(const GameCards& datas);
};

}  // namespace Tovrin::Klondike
