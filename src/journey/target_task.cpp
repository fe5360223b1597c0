/*
 * Reads a level's task numbers and judges whether the cards on the table meet its target. In
 * `type`, position 0 is the limit and position 1 the target kind; the kind then fixes what each
 * position of the parameters means, from position 1 on. ParamCountOf and ParamsInRange describe
 * the lists that the task methods can work with, and those methods read with at(), which throws on
 * a list that is too short. The success check and the shake check share the same card test.
 */
#include <algorithm>

#include "journey/journey_tasks.h"
#include "klondike/rule_utility.h"

namespace Tovrin::Common {

using enum PushMapTaskTargetType;

namespace {

bool IsKnownTarget(int kind) {
    // Relies on Unknown and SuitToFlip being the two ends of the enum: a kind numbered outside
    // them would be treated as FinishGame.
    return kind >= static_cast<int>(Unknown) && kind <= static_cast<int>(SuitToFlip);
}

}  // namespace

PushMapTaskTargetType TargetKindOf(const std::vector<int>& type) {
    return IsKnownTarget(type.at(1)) ? static_cast<PushMapTaskTargetType>(type[1]) : FinishGame;
}

PushMapTaskLimitType LimitKindOf(const std::vector<int>& type) {
    const auto limit = static_cast<PushMapTaskLimitType>(type.at(0));
    const bool isLimit = limit == PushMapTaskLimitType::StepLimit || limit == PushMapTaskLimitType::TimeLimit;
    // An unknown target drops the limit as well, so the FinishGame that TargetKindOf falls back to
    // is played without one.
    return isLimit && IsKnownTarget(type.at(1)) ? limit : PushMapTaskLimitType::NoLimit;
}

// The count includes position 0, which ParamsInRange does not check.
std::size_t ParamCountOf(PushMapTaskTargetType kind) {
    switch (kind) {
        case Unknown:
        case FinishGame:
            return 1;
        case CardToFoundation:
        case CardToFlip:
        case CountToFoundation:
        case ClearTableColumn:
            return 2;
        case ColorToFoundation:
        case ColorToFlip:
            return 4;
        default:
            return 3;
    }
}

bool ParamsInRange(PushMapTaskTargetType kind, const std::vector<int>& param) {
    const auto within = [&param](std::size_t at, int low, int high) {
        // A missing position fails like a value out of range, so a short list is rejected without
        // reading past its end.
        return at < param.size() && param[at] >= low && param[at] <= high;
    };
    constexpr int kLastCard = 51, kKing = 13, kMostCards = 52, kRed = 1, kDiamond = 3;
    const int firstColumn = static_cast<int>(PilesType::Table1), lastColumn = static_cast<int>(PilesType::Table7);
    switch (kind) {
        case CardToFoundation:
        case CardToFlip:
            return within(1, 0, kLastCard);
        case TwoCardsToFoundation:
            return within(1, 0, kLastCard) && within(2, 0, kLastCard);
        case NumToFoundation:
        case NumToFlip:
            return within(1, 1, kMostCards) && within(2, 1, kKing);
        case ColorToFoundation:
        case ColorToFlip:
            // For example {0, 2, 1, 13} passes and asks for two red kings: count 2, colour 1, rank
            // 13.
            return within(1, 1, kMostCards) && within(2, 0, kRed) && within(3, 1, kKing);
        case CountToFoundation:
            return within(1, 1, kMostCards);
        case CountColorToFoundation:
            return within(1, 1, kMostCards) && within(2, 0, kRed);
        case SuitToFlip:
            return within(1, 1, kMostCards) && within(2, 0, kDiamond);
        case ClearTableColumn:
            return within(1, firstColumn, lastColumn);
        default:
            return true;
    }
}

bool PushMapTargetTask::IsTargetCard(int cardId) const {
    // Parameters count ranks from 1 to 13, while ValueOf starts at 0, so an ace has value 0 and
    // rank 1.
    const int rank = ValueOf(cardId) + 1;
    switch (kind_) {
        case NumToFoundation:
        case NumToFlip:
            return rank == param_.at(2);
        case CardToFoundation:
        case CardToFlip:
            return cardId == param_.at(1);
        case ColorToFoundation:
        case ColorToFlip:
            return ColorOf(cardId) == param_.at(2) && rank == param_.at(3);
        case TwoCardsToFoundation:
            return cardId == param_.at(1) || cardId == param_.at(2);
        case CountColorToFoundation:
            return ColorOf(cardId) == param_.at(2);
        case SuitToFlip:
            return SuitOf(cardId) == param_.at(2);
        default:
            return false;
    }
}

bool PushMapTargetTask::CountsFaceUpCards() const {
    return kind_ == NumToFlip || kind_ == CardToFlip || kind_ == ColorToFlip || kind_ == SuitToFlip;
}

int PushMapTargetTask::CardsNeeded() const {
    // For these kinds position 1 is a card id, not a count: {0, 51} asks for card 51, not for 51
    // cards. The same holds for the two-card kind below.
    if (kind_ == CardToFoundation || kind_ == CardToFlip) return 1;
    return kind_ == TwoCardsToFoundation ? 2 : param_.at(1);
}

bool PushMapTargetTask::CheckSuccess(const GameCards& cards) const {
    // A table that was emptied after a win has no face-down card and no full column, yet wins nothing.
    if (kind_ == Unknown || cards.empty()) return false;
    if (kind_ == FinishGame) return RuleUtility::CanAutoCollection(cards, false);
    if (kind_ == ClearTableColumn) return cards[static_cast<PilesType>(param_.at(1))].GetTotalCount() == 0;

    const auto counts = [this](const CardItemData& card) {
        return kind_ == CountToFoundation || IsTargetCard(card.Id);
    };
    std::ptrdiff_t found = 0;
    for (const auto& [type, pile] : cards) {
        // Only face-up cards count. A flip target looks at all piles, so a card that was turned up
        // and then moved to a foundation still counts; other targets look at the foundations
        // alone. With SuitToFlip and {0, 5, 2}, five face-up cards of suit 2 are enough.
        if (IsFoundation(type) || CountsFaceUpCards()) found += std::ranges::count_if(pile.Up, counts);
    }
    return found >= CardsNeeded();
}

bool PushMapTargetTask::NeedCheckShakeCard(const GameCards& cards, int cardId, PilesType pilesType) const {
    // Any card fits this kind, so IsTargetCard returns false for it and it must be handled first.
    // The answer is true only once the whole count is reached.
    if (kind_ == CountToFoundation) return IsFoundation(pilesType) && CheckSuccess(cards);
    if (!IsTargetCard(cardId)) return false;
    // A CardToFlip target qualifies in any pile, the stock included; the other flip kinds leave
    // the stock out, and the remaining kinds need a foundation.
    return kind_ == CardToFlip || (CountsFaceUpCards() ? pilesType != PilesType::Stock : IsFoundation(pilesType));
}

}  // namespace Tovrin::Common
