/*
 * Builds the level files and their solutions from one seed and writes them into a content folder.
 * Generate asks a single Dealer for the beginner deals, then for each entry of kLists, then for
 * two journeys, while Output collects the results as text in memory, keyed by relative path. Write
 * runs only after all of that, so an exception while dealing touches no file. Standard exceptions
 * end in main's handler, which prints the message and returns 1.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "deals/journey.h"
#include "deals/solution_string.h"

namespace deals {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr auto kVersion = "1.0.0";

/// A new player's deals are the shortest of this many that casual play always wins.
constexpr int kBeginnerCandidates = 200;
constexpr int kFixedDeals = 5;
constexpr int kGuideDeals = 20;

struct DealList {
    const char* name;
    int count;
    int drawCount;
    EaseRange ease;
    const char* solutions;  ///< The server offers those of "draw1" and "draw3".
};
constexpr DealList kLists[] = {
    {"randomLevels", 1000, 1, {0, 100}, "draw1"},     {"newDealLevels2", 1000, 1, {40, 100}, "draw1"},
    {"newDealLevels3", 1000, 1, {50, 100}, "draw1"},  {"dailyLevels", 366, 1, {10, 70}, "draw1"},
    {"draw3RandomLevels", 500, 3, {0, 100}, "draw3"}, {"draw3NewDealLevels", 500, 3, {30, 100}, "draw3"},
    {"draw3DailyLevels", 366, 3, {6, 70}, "draw3"},   {"protectLevels", 20, 1, {90, 100}, "other"},
    {"stripLevels", 20, 1, {80, 100}, "other"},
};

/// Gathers the level files and the solution files, so that a run that is cut short leaves the old ones alone.
class Output {
public:
    // Needs at least one deal, as the summary takes the last of the moves and divides by the
    // number of deals.
    void AddDeals(const DealList& list, std::span<const WinnableDeal> deals) {
        Json file = {{"version", kVersion}};
        std::vector<int> moves;
        int totalEase = 0;
        for (const auto& [deal, ease, solution] : deals) {
            file["data"].push_back(DealString(deal));
            // The table is set up with the list's own draw count, because the solution string
            // spells it out in each draw.
            AddSolution(list.solutions, deal, SolutionString(Table(deal, list.drawCount), solution));
            moves.push_back(CountMoves(solution));
            totalEase += ease;
        }
        std::ranges::sort(moves);
        AddLevelFile(list.name, file);
        // For an even count the median is the upper of the two middle values, entry 500 of 1000.
        // The ease is a whole-number average, rounded down.
        fmt::print(stderr, "{:20} {:4} deals, median {} moves, longest {}, casual play wins {}%\n", list.name,
                   deals.size(), moves[moves.size() / 2], moves.back(), totalEase / deals.size());
    }

    // The four arrays run in parallel: entry i of data, type, param and sign belongs to the same
    // level, so a level must add to each of them.
    void AddJourney(const std::string& name, const std::vector<JourneyLevel>& levels) {
        Json file = {{"version", kVersion}};
        for (const JourneyLevel& level : levels) {
            file["data"].push_back(DealString(level.deal));
            file["type"].push_back(Json::array({level.limit, level.target}));
            file["param"].push_back(level.parameters);
            file["sign"].push_back(level.sign);
            AddSolution("journey", level.deal, level.line);
        }
        AddLevelFile(name, file);
        fmt::print(stderr, "{:20} {:4} levels\n", name, levels.size());
    }

    void Write(const fs::path& content) const {
        for (const auto& [name, text] : files_) {
            const fs::path path = content / name;
            fs::create_directories(path.parent_path());
            // The flush belongs to the condition, since a full disk may show only when the buffer
            // is written out.
            if (!(std::ofstream(path) << text << std::flush)) throw std::runtime_error("Cannot write " + path.string());
        }
    }

private:
    void AddLevelFile(const std::string& name, const Json& file) {
        files_["config/" + name + ".json"] = file.dump() + '\n';
    }

    void AddSolution(const std::string& name, const Deal& deal, const std::string& solution) {
        // Appends where AddLevelFile replaces, because several lists share one solution file. The
        // first use of a name starts from an empty string.
        files_["solutions/" + name + ".txt"] += DealString(deal) + ' ' + solution + '\n';
    }

    std::map<std::string, std::string> files_;
};

void AddBeginnerDeals(Dealer& dealer, Output& output) {
    auto deals = dealer.Take(1, std::vector(kBeginnerCandidates, EaseRange{100, 100}));
    // Stable, so deals of equal length stay in the order in which the dealer gave them.
    std::ranges::stable_sort(deals, {}, [](const WinnableDeal& deal) { return CountMoves(deal.solution); });
    const std::span easiest(deals);
    // The two lists take neighbouring slices, places 0 to 4 and 5 to 24. Their ease stays empty
    // because AddDeals does not read it.
    output.AddDeals({"fixedLevels", kFixedDeals, 1, {}, "draw1"}, easiest.first(kFixedDeals));
    output.AddDeals({"guideLevels", kGuideDeals, 1, {}, "draw1"}, easiest.subspan(kFixedDeals, kGuideDeals));
}

Output Generate(uint32_t seed, int threads) {
    constexpr int kPlanBLength = 48;
    Output output;
    Dealer dealer(seed, threads);
    Random random(seed);
    AddBeginnerDeals(dealer, output);
    for (const DealList& list : kLists) {
        output.AddDeals(list, dealer.Take(list.drawCount, std::vector(list.count, list.ease)));
    }
    output.AddJourney("journeyMaps1", MakeJourney(kJourneyLength, /*levelsPerNewTarget=*/2, dealer, random));
    output.AddJourney("journeyMaps1b", MakeJourney(kPlanBLength, /*levelsPerNewTarget=*/4, dealer, random));
    return output;
}

}  // namespace
}  // namespace deals

int main(int argc, char** argv) try {
    std::string content;
    uint32_t seed = 1;
    // hardware_concurrency may return 0 when the number is unknown.
    int threads = std::max(1u, std::thread::hardware_concurrency());
    CLI::App app("Makes the level files and their solutions. The same seed gives the same files.");
    app.add_option("content", content, "The content folder to write into")->required()->check(CLI::ExistingDirectory);
    app.add_option("--seed", seed)->capture_default_str();
    app.add_option("--threads", threads)->check(CLI::PositiveNumber);
    // Leaves main at once for --help or bad arguments, with the exit code that CLI11 chooses.
    CLI11_PARSE(app, argc, argv);
    deals::Generate(seed, threads).Write(content);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
