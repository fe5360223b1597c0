/*
 * Moves cards between lists whose last element is the top card. A count must lie between zero and
 * the size of the source list.
 */
#include "klondike/pile_moves.h"

#include <algorithm>

namespace Tovrin::Klondike {

void MoveRun(std::vector<CardItemData>& from, std::vector<CardItemData>& to, int count) {
    // The two lists must be different, because a vector cannot insert a range of its own elements.
    to.insert(to.end(), from.end() - count, from.end());
    from.erase(from.end() - count, from.end());
}

void MoveOneByOne(std::vector<CardItemData>& from, std::vector<CardItemData>& to, int count) {
    MoveRun(from, to, count);
    std::reverse(to.end() - count, to.end());
}

int PushWasteUnder(CardIdsData& waste) {
    const int count = std::max(waste.GetUpCount() - kShownWasteCards, 0);
    // With five cards up, the first two go onto the end of `Down` and the last three stay shown.
    waste.Down.insert(waste.Down.end(), waste.Up.begin(), waste.Up.begin() + count);
    waste.Up.erase(waste.Up.begin(), waste.Up.begin() + count);
    return count;
}

int BringWasteUp(CardIdsData& waste, int limit) {
    // With one card up, four down and a limit of 1, two are wanted but one comes up. A negative
    // limit would break the bounds of the clamp.
    const int count = std::clamp(kShownWasteCards - waste.GetUpCount(), 0, std::min(waste.GetDownCount(), limit));
    waste.Up.insert(waste.Up.begin(), waste.Down.end() - count, waste.Down.end());
    waste.Down.erase(waste.Down.end() - count, waste.Down.end());
    return count;
}

}  // namespace Tovrin::Klondike
