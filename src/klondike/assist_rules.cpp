/*
 * Answers rule questions about a table without changing it: whether a step is left, whether the
 * game can collect itself, which card to quick-play and which card the wand should fetch. The
 * local helpers judge single piles and cards, and the RuleUtility functions run them over the
 * piles and return a move for the commands to carry out.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "klondike/rule_search.h"

namespace Tovrin::Klondike {
namespace {

using namespace Search;
using std::ranges::any_of;

bool HasPlaceOrBridge(const GameCards& cards, PilesType source, int head) {
    return any_of(kTablePiles, [&](PilesType target) {
        return target != source && (ColumnTakes(cards[target], head) || BridgeFor(cards, target, head));
    });
}

// For a column with hidden cards the head of its face-up run is tested, since only moving the
// whole run uncovers something. A column without hidden cards gains only by being emptied, so
// moving part of its run does not count.
bool HasUsefulMove(const GameCards& cards, PilesType source) {
    const auto& pile = cards[source];
    if (pile.Up.empty()) return false;
    if (FoundationForTopOf(cards, source)) return true;
    if (source == PilesType::Waste) return HasPlaceOrBridge(cards, source, pile.GetUpLast());
    if (!pile.Down.empty()) return HasPlaceOrBridge(cards, source, pile.GetUpFirst());
    return EmptyingMove(cards, source).has_value();
}

/// Tries the card that each draw brings to the top of the waste, short of the stock's very last card.
bool DrawsPlayableCard(const GameCards& cards, const std::vector<CardItemData>& stock, int drawCount) {
    // Seven cards drawn by three bring places 4 and 1 to the top. Place 0 is left to HasValidStep,
    // which tests it as the front of the next pass.
    for (int place = static_cast<int>(stock.size()) - drawCount; place > 0; place -= drawCount) {
        if (RuleUtility::CanStockMoveToFoundationOrTable(cards, stock[place].Id)) return true;
    }
    return false;
}

bool IsOnFoundation(const GameCards& cards, int card) {
    return any_of(kFoundationPiles, [&](PilesType pile) { return cards[pile].GetUpHaveThisId(card).has_value(); });
}

/// The two cards of the other colour whose value is `card`'s plus `offset`, the lower suit first.
std::array<int, 2> OtherColorCards(int card, int offset) {
    // Suits 0 and 2 are black, 1 and 3 red, so adding 2 keeps the colour. The Seven of hearts, id
    // 19, with offset 1 gives 7 and 33, the black Eights. The offset must keep the value within 0
    // to 12, or the id slips into a neighbouring suit.
    const int lowerSuit = 1 - ColorOf(card);
    return {CardIdOf(lowerSuit, ValueOf(card) + offset), CardIdOf(lowerSuit + 2, ValueOf(card) + offset)};
}

bool IsSafeToCollect(const GameCards& cards, const CardIdsData& source) {
    const int card = source.GetUpLast();
    // Leaving here for Aces and Twos also keeps the offset of -2 below from making a negative
    // value.
    if (ValueOf(card) <= static_cast<int>(CardValue::Two)) return true;
    if (source.GetUpCount() == 1 && !source.Down.empty()) {
        engine::Log::Info("触发条件1快速收牌");
        return true;
    }
    // For a red Seven both black Fives must be collected. The black Sixes can then follow to their
    // foundations, so neither needs the Seven to lie on.
    if (std::ranges::all_of(OtherColorCards(card, -2), [&](int other) { return IsOnFoundation(cards, other); })) {
        engine::Log::Info("触发异色减2快速收牌");
        return true;
    }
    return false;
}

/// A card that the wand should fetch, and the pile it goes to.
struct Wish {
    int Card;
    PilesType To;
};

bool GetDownCardHaveThis(const GameCards& cards, int card) {
    return any_of(cards, [&](const auto& entry) { return entry.second.GetDownHaveThisId(card).has_value(); });
}

std::optional<Wish> GetHaveMatchCard(const GameCards& cards, const std::array<int, 2>& candidates) {
    for (const auto target : kTablePiles) {
        for (const int card : candidates) {
            if (TopTakes(cards[target], card) && GetDownCardHaveThis(cards, card)) return Wish{card, target};
        }
    }
    return std::nullopt;
}

/// A hidden card that gives the run on the deepest possible column a place to go.
std::optional<Wish> WishToFreeColumn(const GameCards& cards) {
    std::optional<Wish> best;
    int mostHidden = 0;
    for (const auto column : kTablePiles) {
        const auto& pile = cards[column];
        // Starting from 0 skips columns without hidden cards, and a tie keeps the earlier column.
        // A King is skipped because no card ranks above it.
        if (pile.GetDownCount() <= mostHidden || pile.Up.empty() || RuleUtility::IsKing(pile.GetUpFirst())) continue;
        if (const auto wish = GetHaveMatchCard(cards, OtherColorCards(pile.GetUpFirst(), 1))) {
            best = wish;
            mostHidden = pile.GetDownCount();
        }
    }
    return best;
}

/// A missing Ace, or else the next card of the lowest foundation.
Wish WishForFoundation(const GameCards& cards) {
    std::vector missingSuits{CardSuit::Club, CardSuit::Heart, CardSuit::Diamond, CardSuit::Spade};
    auto empty = PilesType::Foundation1;
    auto lowest = PilesType::Foundation1;
    int lowestValue = kRankSize;
    for (const auto foundation : kFoundationPiles) {
        const int top = cards[foundation].GetUpLast();
        if (top == kNoCard) {
            empty = foundation;
            continue;
        }
        std::erase(missingSuits, static_cast<CardSuit>(SuitOf(top)));
        if (ValueOf(top) <= lowestValue) {
            lowestValue = ValueOf(top);
            lowest = foundation;
        }
    }
    // Ids within a suit follow rank, so adding 1 names the next card: 28, the Three of spades,
    // gives 29.
    if (missingSuits.empty()) return {cards[lowest].GetUpLast() + 1, lowest};
    return {CardIdOf(static_cast<int>(missingSuits.front()), static_cast<int>(CardValue::Ace)), empty};
}

}  // namespace

bool RuleUtility::CanStockMoveToFoundationOrTable(const GameCards& datas, int cardId) {
    return FoundationFor(datas, cardId) ||
           any_of(kTablePiles, [&](PilesType column) { return ColumnTakes(datas[column], cardId); });
}

std::vector<CardItemData> RuleUtility::MakeNewStock(const GameCards& datas) {
    const auto& waste = datas[PilesType::Waste];
    auto stock = datas[PilesType::Stock].Down;
    // Draws take from the back, so the waste is reversed to come round in the same order: Down a,
    // b and Up c, d, e become e, d, c, b, a. Cards still in the stock stay in front and are drawn
    // last.
    stock.insert(stock.end(), waste.Up.rbegin(), waste.Up.rend());
    stock.insert(stock.end(), waste.Down.rbegin(), waste.Down.rend());
    return stock;
}

bool RuleUtility::HasValidStep(const GameCards& datas, bool needDraw3) {
    if (any_of(kSources, [&](PilesType source) { return HasUsefulMove(datas, source); })) return true;
    if (any_of(kFoundationPiles, [&](PilesType pile) { return UncoveringMove(datas, pile).has_value(); })) return true;

    const int drawCount = needDraw3 ? 3 : 1;
    if (DrawsPlayableCard(datas, datas[PilesType::Stock].Down, drawCount)) return true;
    // A new pass groups the cards afresh. With three cards in the stock and five in the waste,
    // drawing three, the current pass tests no place, while the next one tests 5 and 2, then 0
    // through front().
    const auto nextPass = MakeNewStock(datas);
    return !nextPass.empty() && (DrawsPlayableCard(datas, nextPass, drawCount) ||
                                 CanStockMoveToFoundationOrTable(datas, nextPass.front().Id));
}

bool RuleUtility::CanAutoCollection(const GameCards& datas, bool needDraw3) {
    if (any_of(kTablePiles, [&](PilesType column) { return !datas[column].Down.empty(); })) return false;
    // Drawing three can bury a card under others, so at most one card may be left in stock and
    // waste together.
    return !needDraw3 || datas[PilesType::Stock].GetTotalCount() + datas[PilesType::Waste].GetTotalCount() < 2;
}

std::optional<QuickPlayMove> RuleUtility::CanQuickPlay(const GameCards& datas) {
    for (const auto source : kSources) {
        const auto foundation = FoundationForTopOf(datas, source);
        if (foundation && IsSafeToCollect(datas, datas[source])) {
            return QuickPlayMove{source, *foundation, datas[source].GetUpLast()};
        }
    }
    return std::nullopt;
}

bool RuleUtility::IsGameVictory(const GameCards& datas) {
    int collected = 0;
    for (const auto foundation : kFoundationPiles) collected += datas[foundation].GetUpCount();
    return collected == kDeckSize;
}

std::optional<MagicWandMove> RuleUtility::UseMagicWand(const GameCards& datas) {
    auto wish = WishToFreeColumn(datas);
    if (!wish) {
        engine::Log::Info("kfv >>>>>>> 走旧逻辑");
        wish = WishForFoundation(datas);
    }
    // The scan relies on pile numbers running from 0 to Stock. A foundation wish may name a
    // face-up card, so both parts of a pile are searched, and the flag tells which part the index
    // belongs to.
    for (int number = 0; number <= static_cast<int>(PilesType::Stock); ++number) {
        const auto from = static_cast<PilesType>(number);
        if (const auto at = datas[from].GetDownHaveThisId(wish->Card)) return MagicWandMove{from, wish->To, false, *at};
        if (const auto at = datas[from].GetUpHaveThisId(wish->Card)) return MagicWandMove{from, wish->To, true, *at};
    }
    return std::nullopt;
}

}  // namespace Tovrin::Klondike
