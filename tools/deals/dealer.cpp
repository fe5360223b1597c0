/*
 * Finds one winnable deal per range by shuffling until casual play rates a deal within the range
 * and the solver wins it. Worker threads share the ranges, and each search draws from its own
 * random stream, so its result does not depend on which thread runs it.
 */
#include "deals/dealer.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

#include "deals/solver.h"

namespace deals {
namespace {

constexpr int kCasualGames = 50;

int MeasureEase(const Table& table, Random& random) {
    int wins = 0;
    for (int game = 0; game < kCasualGames; ++game) wins += PlayCasually(table, random).won;
    return 100 * wins / kCasualGames;
}

// Loops until a deal fits, so a range that no deal can meet never returns.
WinnableDeal FindDeal(int drawCount, EaseRange range, uint32_t seed, uint32_t stream) {
    std::seed_seq seeds{seed, stream};
    Random random(seeds);
    Deal deal;
    std::iota(deal.begin(), deal.end(), 0);
    while (true) {
        std::ranges::shuffle(deal, random);
        const Table table(deal, drawCount);
        const int ease = MeasureEase(table, random);
        if (ease < range.min || ease > range.max) continue;
        if (auto solution = Solve(table)) return {deal, ease, std::move(*solution)};
    }
}

}  // namespace

std::vector<WinnableDeal> Dealer::Take(int drawCount, const std::vector<EaseRange>& ranges) {
    std::vector<WinnableDeal> found(ranges.size());
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> workers;
    for (int thread = 0; thread < threads_; ++thread) {
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < found.size();)
                found[i] = FindDeal(drawCount, ranges[i], seed_, nextStream_ + i);
        });
    }
    // Destroying the jthreads joins them, so every slot is filled before it is read below.
    workers.clear();
    nextStream_ += found.size();

    // Repeats are replaced in slot order on the calling thread, each retry taking a fresh stream.
    for (size_t i = 0; i < found.size(); ++i) {
        while (!dealt_.insert(found[i].deal).second) found[i] = FindDeal(drawCount, ranges[i], seed_, nextStream_++);
    }
    return found;
}

}  // namespace deals
