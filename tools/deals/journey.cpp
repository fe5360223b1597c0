#include "deals/journey.h"

#include <algorithm>
#include <cmath>

#include "deals/solution_string.h"

namespace deals {
namespace {

using enum Tovrin::Common::PushMapTaskTargetType;
constexpr std::array kTargetsInOrderOfArrival = {
    CountToFoundation, CardToFlip, NumToFoundation,        ClearTableColumn, CardToFoundation,     NumToFlip,
    ColorToFoundation, SuitToFlip, CountColorToFoundation, ColorToFlip,      TwoCardsToFoundation, FinishGame};

constexpr int kLevelsWithoutLimit = 3;
constexpr int kLevelsPerHardOne = 10;
constexpr double kHardLevelLead = 0.25;
constexpr int kCasualGames = 30;
constexpr int kTargetsTried = 200;

/// A quantity that changes along the journey, from the easiest level to the hardest.
struct Ramp {
    double easiest;
    double hardest;

    double At(double difficulty) const { return std::lerp(easiest, hardest, difficulty); }
};
constexpr Ramp kMinEase{90, 10};
constexpr Ramp kMaxEase{100, 40};
constexpr Ramp kMovesToTarget{12, 85};
constexpr Ramp kSlackOverBestLine{2.0, 1.3};
constexpr Ramp kSlackOverCasualPlay{1.5, 1.1};
constexpr Ramp kSecondsPerMove{3.5, 2.5};
constexpr int kSpareMoves = 10;
constexpr int kMovesRounding = 5;
constexpr int kSecondsRounding = 15;

bool IsHard(int level) {
    return (level + 1) % kLevelsPerHardOne == 0;
}

/// From 0 to 1, rising fastest at the start.
double Difficulty(int level) {
    const double progress = std::sqrt(static_cast<double>(level) / (kJourneyLength - 1));
    return progress * (1 - kHardLevelLead) + (IsHard(level) ? kHardLevelLead : 0);
}

int RoundUp(double value, int step) {
    return static_cast<int>(std::ceil(value / step)) * step;
}

/// The solver's line and some casual games of one deal: what is known of how long a target takes.
class KnownLines {
public:
    struct Effort {
        int fewestMoves;
        int usualMoves;
        const Line* shortest;
    };

    KnownLines(const Table& table, const Line& solution, Random& random) : lines_{solution} {
        for (int game = 0; game < kCasualGames; ++game) lines_.push_back(PlayCasually(table, random).line);
        for (const Line& line : lines_) histories_.push_back(Record(table, line));
    }

    /// The solver's line ends with every card home, so it meets any target.
    Effort EffortFor(const Target& target) const {
        std::vector<std::pair<int, const Line*>> meetings;
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (const auto moves = target.MetAfter(histories_[i])) meetings.emplace_back(*moves, &lines_[i]);
        }
        std::ranges::sort(meetings);
        return {meetings.front().first, meetings[meetings.size() / 2].first, meetings.front().second};
    }

private:
    std::vector<Line> lines_;
    std::vector<History> histories_;
};

/// The target of that kind, not met as dealt, that takes closest to the wanted number of moves.
Target ChooseTarget(TargetKind kind, double wantedMoves, const KnownLines& known, Random& random) {
    std::optional<Target> best;
    double bestMiss = 0;
    for (int tried = 0; tried < kTargetsTried || !best; ++tried) {
        Target target = RandomTarget(kind, random);
        const int moves = known.EffortFor(target).fewestMoves;
        const double miss = std::abs(std::log(moves / wantedMoves));
        if (moves == 0 || (best && miss >= bestMiss)) continue;
        best = std::move(target);
        bestMiss = miss;
    }
    return *best;
}

/// The best line may rest on knowing the face-down cards, so the limit also leaves room for casual play.
int LimitAmount(LimitKind limit, const KnownLines::Effort& effort, double difficulty) {
    const double moves = kSpareMoves + std::max(effort.fewestMoves * kSlackOverBestLine.At(difficulty),
                                                effort.usualMoves * kSlackOverCasualPlay.At(difficulty));
    if (limit == LimitKind::StepLimit) return RoundUp(moves, kMovesRounding);
    if (limit == LimitKind::TimeLimit) return RoundUp(moves * kSecondsPerMove.At(difficulty), kSecondsRounding);
    return 0;
}

/// Fills in the deal, the parameters and the line of a level whose kinds are chosen.
void SetTask(JourneyLevel& level, const WinnableDeal& deal, double difficulty, Random& random) {
    const Table table(deal.deal, 1);
    const KnownLines known(table, deal.solution, random);
    const Target target = ChooseTarget(level.target, kMovesToTarget.At(difficulty), known, random);
    const auto effort = known.EffortFor(target);
    level.deal = deal.deal;
    level.parameters = target.parameters;
    level.parameters.insert(level.parameters.begin(), LimitAmount(level.limit, effort, difficulty));
    level.line = SolutionString(table, *effort.shortest, effort.fewestMoves);
}

/// Chooses the kinds and the sign of the level that follows the earlier ones.
JourneyLevel PlanLevel(const std::vector<JourneyLevel>& earlier, size_t levelsPerNewTarget, Random& random) {
    const size_t index = earlier.size();
    const size_t newest = index / levelsPerNewTarget;
    if (index % levelsPerNewTarget == 0 && newest < kTargetsInOrderOfArrival.size()) {
        return {.limit = LimitKind::NoLimit, .target = kTargetsInOrderOfArrival[newest], .sign = Sign::New};
    }
    JourneyLevel level{.limit = LimitKind::NoLimit, .sign = IsHard(index) ? Sign::Hard : Sign::Heart};
    const size_t arrived = std::min(newest + 1, kTargetsInOrderOfArrival.size());
    do {
        level.target = kTargetsInOrderOfArrival[random() % arrived];
    } while (arrived > 1 && level.target == earlier.back().target);
    constexpr std::array kLimits = {LimitKind::StepLimit, LimitKind::TimeLimit, LimitKind::NoLimit};
    if (index >= kLevelsWithoutLimit) level.limit = kLimits[random() % (kLimits.size() - IsHard(index))];
    return level;
}

}  // namespace

std::vector<JourneyLevel> MakeJourney(int count, int levelsPerNewTarget, Dealer& dealer, Random& random) {
    std::vector<EaseRange> ranges;
    for (int index = 0; index < count; ++index) {
        const double difficulty = Difficulty(index);
        ranges.push_back({static_cast<int>(kMinEase.At(difficulty)), static_cast<int>(kMaxEase.At(difficulty))});
    }
    std::vector<JourneyLevel> levels;
    for (const WinnableDeal& deal : dealer.Take(1, ranges)) {
        JourneyLevel level = PlanLevel(levels, levelsPerNewTarget, random);
        SetTask(level, deal, Difficulty(levels.size()), random);
        levels.push_back(std::move(level));
    }
    return levels;
}

}  // namespace deals
