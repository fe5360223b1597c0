#include "deals/solver.h"

#include <algorithm>
#include <unordered_set>

namespace deals {
namespace {

constexpr size_t kBeamWidth = 300;
constexpr int kMaxPlays = 130;

// The weights of the estimate of a position, in quarters of a move.
constexpr int kPerMove = 4;
constexpr int kPerCardOut = 4;
constexpr int kPerFaceDownCard = 6;
constexpr int kPerBlockingCard = 4;
constexpr int kPerTalonCard = 8;

/// The cards that lie over a lower one: most of them must move once more before they can go home.
int CountBlocking(const Column& column) {
    int count = 0;
    int lowest = kRanks;
    for (int i = 0; i < std::min<int>(column.size, column.faceDown + 1); ++i) {
        count += ValueOf(column.cards[i]) > lowest;
        lowest = std::min(lowest, ValueOf(column.cards[i]));
    }
    return count;
}

int EstimateRemaining(const Table& table) {
    int estimate = kPerCardOut * (kDeckSize - table.CardsHome());
    estimate += kPerTalonCard * (table.StockSize() + table.Waste().size());
    estimate += kPerMove * table.StockSize() / table.DrawCount();
    for (const Column& column : table.Columns()) {
        estimate += kPerFaceDownCard * column.faceDown + kPerBlockingCard * CountBlocking(column);
    }
    return estimate;
}

/// Keeps, play after play, the most promising positions that it has not met before.
class BeamSearch {
public:
    explicit BeamSearch(const Table& start) : beam_{{start, 0, kNoStep}} {}

    std::optional<Line> Run() {
        for (int depth = 0; depth < kMaxPlays && !beam_.empty(); ++depth) {
            Advance();
            const auto won = std::ranges::find_if(beam_, [](const Position& each) { return each.table.IsWon(); });
            if (won != beam_.end()) return LineTo(won->step);
        }
        return std::nullopt;
    }

private:
    static constexpr int kNoStep = -1;

    struct Step {
        Play play;
        int previous;
    };
    struct Position {
        Table table;
        int moves;
        int step;
    };
    struct Candidate {
        int score;
        const Position* parent;
        Play play;
    };

    std::vector<Candidate> RankCandidates() const {
        std::vector<Candidate> candidates;
        std::vector<Play> plays;
        for (const Position& position : beam_) {
            position.table.ListPlays(plays);
            for (const Play& play : plays) {
                Table table = position.table;
                table.Apply(play);
                const int score = kPerMove * (position.moves + play.draws) + EstimateRemaining(table);
                candidates.push_back({score, &position, play});
            }
        }
        std::ranges::stable_sort(candidates, {}, &Candidate::score);
        return candidates;
    }

    void Advance() {
        std::vector<Position> next;
        for (const auto& [score, parent, play] : RankCandidates()) {
            Table table = parent->table;
            table.Apply(play);
            if (!seen_.insert(table.Hash()).second) continue;
            next.push_back({table, parent->moves + play.draws + 1, static_cast<int>(steps_.size())});
            steps_.push_back({play, parent->step});
            if (next.size() == kBeamWidth) break;
        }
        beam_ = std::move(next);
    }

    Line LineTo(int step) const {
        Line line;
        for (; step != kNoStep; step = steps_[step].previous) line.push_back(steps_[step].play);
        std::ranges::reverse(line);
        return line;
    }

    std::vector<Position> beam_;
    std::vector<Step> steps_;
    std::unordered_set<uint64_t> seen_;
};

/// What a play puts its card on, whichever column that is in: a card, an empty column or the foundations.
int Landing(const Table& table, const Play& play) {
    if (play.to == kHome) return kDeckSize;
    const Column& column = table.Columns()[play.to];
    return column.size == 0 ? kDeckSize + 1 : column.Top();
}

/// The line with one play left out and the later ones taking their cards from wherever they then lie, if that works.
std::optional<Line> Without(const Table& start, const Line& line, size_t omitted) {
    Table before = start;
    Table after = start;
    Line shorter;
    std::vector<Play> plays;
    for (size_t i = 0; i < line.size(); before.Apply(line[i++])) {
        if (i == omitted) continue;
        after.ListPlays(plays);
        const auto same = std::ranges::find_if(plays, [&](const Play& play) {
            return play.card == line[i].card && Landing(after, play) == Landing(before, line[i]);
        });
        if (same == plays.end()) return std::nullopt;
        after.Apply(*same);
        shorter.push_back(*same);
    }
    return shorter;
}

void DropPointlessPlays(const Table& start, Line& line) {
    for (size_t i = line.size(); i-- > 0;) {
        if (line[i].to == kHome) continue;
        if (auto shorter = Without(start, line, i); shorter && CountMoves(*shorter) < CountMoves(line)) {
            line = std::move(*shorter);
            i = line.size();
        }
    }
}

}  // namespace

std::optional<Line> Solve(const Table& start) {
    auto line = BeamSearch(start).Run();
    if (line) DropPointlessPlays(start, *line);
    return line;
}

}  // namespace deals
