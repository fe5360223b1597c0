/*
 * Decides which card moves are allowed and which hints to offer, working from a table it only
 * reads. MultistepHint runs a HintFinder through its five phases, which add to one shared list,
 * and falls back to a draw. EasyClickHint answers for one chosen card, and CanMoveCards tests a
 * single given move.
 */
#include "engine/core/log.h"
#include "klondike/rule_search.h"

namespace Tovrin::Klondike {
namespace {

using namespace Search;

/// Collects the hints of one table, most useful kind first.
class HintFinder {
public:
    // Keeps a reference, so the cards must outlive the finder. The list and the bridge flag are
    // not reset, so one finder serves one search.
    explicit HintFinder(const GameCards& cards) : cards_(cards) {}

    std::vector<HintData> Find() {
        AddTurningMoves();
        LogCount("翻牌");
        AddEmptyingMoves();
        LogCount("空档");
        AddFoundationMoves();
        LogCount("首轮");
        AddWasteMoves();
        LogCount("牌堆");
        AddUncoveringMoves();
        LogCount("特殊");
        // A draw is offered only when no phase found anything. Cards in the waste are enough for
        // it, even with an empty stock.
        if (hints_.empty() && !RuleUtility::IsWasteAndStockEmpty(cards_)) hints_.push_back({HintType::Draw});
        LogCount("最终");
        return hints_;
    }

private:
    void AddTurningMoves() {
        for (const auto source : kTablePiles) {
            const auto& pile = cards_[source];
            // No covered card means nothing to turn, and no open card means no head to move. A
            // column whose top card can go to a foundation is left to AddFoundationMoves.
            if (pile.Down.empty() || pile.Up.empty() || FoundationForTopOf(cards_, source)) continue;
            AddMoveOrBridge(source, pile.GetUpFirst(), pile.GetUpCount());
        }
    }

    void AddEmptyingMoves() {
        for (const auto source : kTablePiles) {
            if (FoundationForTopOf(cards_, source)) continue;
            if (const auto move = EmptyingMove(cards_, source)) hints_.push_back(*move);
        }
    }

    void AddFoundationMoves() {
        for (const auto source : kSources) {
            if (const auto to = FoundationForTopOf(cards_, source)) hints_.push_back({HintType::Move, source, *to});
        }
    }

    void AddWasteMoves() {
        const auto& waste = cards_[PilesType::Waste];
        if (waste.Up.empty() || FoundationForTopOf(cards_, PilesType::Waste)) return;
        AddMoveOrBridge(PilesType::Waste, waste.GetUpLast(), 1);
    }

    void AddUncoveringMoves() {
        for (const auto foundation : kFoundationPiles) {
            if (const auto move = UncoveringMove(cards_, foundation)) hints_.push_back(*move);
        }
    }

    /// Once one bridge is found, every later search ends at its first target.
    void AddMoveOrBridge(PilesType source, int head, int count) {
        for (const auto target : kTablePiles) {
            if (target == source) continue;
            if (ColumnTakes(cards_[target], head)) {
                hints_.push_back({HintType::Move, source, target, count});
                return;
            }
            // Reached only after the direct move was tried for this target. The flag holds for the
            // whole finder, so a table gets one bridge hint at most.
            if (bridged_) return;
            if (const auto foundation = BridgeFor(cards_, target, head)) {
                hints_.push_back({HintType::Move, *foundation, target});
                bridged_ = true;
            }
        }
    }

    void LogCount(std::string_view phase) const {
        engine::Log::Info("kfv >>>>>>> {}提示数量 = {}", phase, hints_.size());
    }

    const GameCards& cards_;
    std::vector<HintData> hints_;
    bool bridged_ = false;
};

}  // namespace

bool RuleUtility::CanMoveCards(const GameCards& datas, PilesType fromType, PilesType toType, int headCardId,
                               int length) {
    // The Contains tests come before the lookups below, which index the table by pile.
    if (length <= 0 || fromType == toType || !datas.Contains(fromType) || !datas.Contains(toType)) return false;
    if (IsFoundation(toType)) return length == 1 && FoundationTakes(datas[toType], headCardId);
    // Only the head card is matched against the column; the caller answers for the order of the
    // cards that come with it.
    if (IsTable(toType)) return ColumnTakes(datas[toType], headCardId);
    return fromType == PilesType::Stock && toType == PilesType::Waste;
}

std::optional<HintData> RuleUtility::EasyClickHint(const GameCards& datas, PilesType from, int index) {
    const auto& pile = datas[from];
    if (index < 0 || index >= pile.GetUpCount()) return std::nullopt;
    const int card = pile.Up[index].Id;
    // The chosen card takes along the open cards after it: index 1 of 4 moves 3. Only the last
    // one, with a count of 1, may go to a foundation, and that is tried before the columns.
    const int count = pile.GetUpCount() - index;
    if (count == 1) {
        if (const auto foundation = FoundationFor(datas, card)) return HintData{HintType::Move, from, *foundation};
    }
    for (const auto target : kTablePiles) {
        if (ColumnTakes(datas[target], card)) return HintData{HintType::Move, from, target, count};
    }
    return std::nullopt;
}

std::vector<HintData> RuleUtility::MultistepHint(const GameCards& datas) {
    return HintFinder(datas).Find();
}

bool RuleUtility::CanFlipTopCard(const GameCards& datas, PilesType pilesType) {
    // A covered card can turn only when no open card is left in its pile.
    return !datas[pilesType].Down.empty() && datas[pilesType].Up.empty();
}

bool RuleUtility::IsWasteAndStockEmpty(const GameCards& datas) {
    return datas[PilesType::Stock].GetTotalCount() + datas[PilesType::Waste].GetTotalCount() == 0;
}

}  // namespace Tovrin::Klondike
