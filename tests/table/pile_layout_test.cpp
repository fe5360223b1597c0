/*
 * Checks the positions computed for a 7.2 by 12.8 screen against fixed coordinates, for
 * right-handed and left-handed play.
 */
#include "table/pile_layout.h"

#include <gtest/gtest.h>

namespace Tovrin::Klondike {
namespace {

TEST(PileLayout, PlacesEveryKindOfCardOnTheDesignScreen) {
    using enum PilesType;
    const PileLayout right({}, {7.2f, 12.8f}, false);
    const PileLayout left({}, {7.2f, 12.8f}, true);
    // Horizontal positions count from the centre and neighbouring piles stand 1.01 apart, so the
    // fourth foundation lies at -3.03 + 3 * 1.01 = 0. The left-handed table is no plain mirror
    // image: the newest waste card stays at the right end of the fan, at -1.14, and the cards
    // under the fan lie at -2.02.
    const struct {
        const char* What;
        Vec2 Actual, Expected;
    } cases[] = {
        {"first column", right.Base(Table1), {-3.03, 2.755}},
        {"last foundation", right.Base(Foundation4), {0, 4.425}},
        {"stock", right.Base(Stock), {3.03, 4.425}},
        {"lone waste card", right.GetWasteUpPos(0, 1), {2.02, 4.425}},
        {"middle of a full fan", right.GetWasteUpPos(1, 3), {1.58, 4.425}},
        {"under the fan", right.GetWasteDownPos(), {1.14, 4.425}},
        {"in a column", right.GetTargetPos(Table4, 2, 3, false), {0, 1.235}},
        {"in a revealed column", right.GetTargetPos(Table4, 2, 3, true), {0, 0.455}},
        {"foundations do not fan", right.GetTargetPos(Foundation1, 5, 0, false), {-3.03, 4.425}},
        {"column sign", right.GetColumnSignPos(Table7), {3.03, 3.59}},
        {"left: first column", left.Base(Table1), {3.03, 2.755}},
        {"left: stock", left.Base(Stock), {-3.03, 4.425}},
        {"left: newest waste card", left.Base(Waste), {-1.14, 4.425}},
        {"left: under the fan", left.GetWasteDownPos(), {-2.02, 4.425}},
    };
    for (const auto& place : cases) EXPECT_LT(glm::distance(place.Actual, place.Expected), 1e-4f) << place.What;
}

}  // namespace
}  // namespace Tovrin::Klondike
