#pragma once

#include <set>

#include "deals/casual_player.h"

namespace deals {

/// A range of ease: the percentage of casual games that win a deal.
struct EaseRange {
    int min = 0;
    int max = 100;
};

struct WinnableDeal {
    Deal deal;
    int ease;
    Line solution;
};

/// Shuffles, and hands out the deals that the solver wins, never the same one twice. What it hands out depends on the
/// seed and on the calls so far, not on the number of threads.
class Dealer {
public:
    Dealer(uint32_t seed, int threads) : seed_(seed), threads_(threads) {}

    /// One deal for each of the ranges.
    std::vector<WinnableDeal> Take(int drawCount, const std::vector<EaseRange>& ranges);

private:
    uint32_t seed_;
    int threads_;
    uint32_t nextStream_ = 0;
    std::set<Deal> dealt_;
};

}  // namespace deals
