/*
 * Plays the game as a finger would, by sending touches to the driver and reading its scenes. A
 * solution line is parsed into steps; each step looks up its cards in a fresh scene, becomes a tap
 * or a drag, and is judged by whether the cards changed once they settled. Other helpers pass the
 * opening panels, pay for the wand, search a scene for texts and panels, and measure screenshots.
 * Positions are fixed for the right-handed table.
 */
#include "play/table_hand.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/file.h"
#include "klondike/solution_lines.h"
#include "play/table_snapshot.h"
#include "table/solution_utility.h"

namespace play {
namespace {

using Tovrin::Klondike::SolutionCommand;
using Tovrin::Klondike::SolutionPilesType;
using Tovrin::Klondike::SolutionUtility;

// Where the piles lie on the 720x1280 screen when they are empty.
constexpr int kPileStep = 101;
constexpr int kLeftPileX = 57;
constexpr int kTopRowY = 197;
constexpr int kColumnsY = 365;
// Over the seventh column: 57 + 6 * 101 = 663.
constexpr int kStockX = 663;
constexpr int kQuickPlayRowY = 632;

/// A run of cards is picked up by the visible strip at the top of its first card, this far above the card's centre.
constexpr int kStripAboveCentre = 62;
/// The finger travels this far before the drag begins, as a real finger does.
constexpr int kDragStart = 16;
constexpr double kSettleSeconds = 0.3;
// With the first wait this allows 0.3 + 30 * 0.1 = 3.3 seconds for the cards to land.
constexpr int kMaxSettleWaits = 30;
/// A rewarded ad pays after its countdown.
constexpr double kRewardedAdSeconds = 4;

int PileOf(SolutionPilesType pile) {
    return static_cast<int>(pile);
}

// Relies on the order of the enumeration: the columns are numbered from A and lie below H, and the
// foundations come last.
bool IsFoundation(int pile) {
    return pile >= PileOf(SolutionPilesType::H);
}

// The third foundation, H + 2, is at 57 + 2 * 101 = 259 in the top row; the third column has the
// same x at the columns' height.
std::pair<int, int> EmptyPileAt(int pile) {
    if (IsFoundation(pile)) return {kLeftPileX + kPileStep * (pile - PileOf(SolutionPilesType::H)), kTopRowY};
    return {kLeftPileX + kPileStep * (pile - PileOf(SolutionPilesType::A)), kColumnsY};
}

/// The face-up cards of a pile, the one that covers the others last.
std::vector<nlohmann::json> FaceUpCards(const nlohmann::json& scene, int pile) {
    std::vector<nlohmann::json> cards;
    for (const auto& card : scene.at("cards")) {
        if (card.at("pile") == pile && card.at("faceUp") == true) cards.push_back(card);
    }
    // Lower cards cover higher ones, and cards on one row are ordered by x. The sort is stable so
    // that cards at the very same point keep the scene's order.
    std::ranges::stable_sort(cards, [](const auto& a, const auto& b) {
        return std::pair{a.at("y").template get<int>(), a.at("x").template get<int>()} <
               std::pair{b.at("y").template get<int>(), b.at("x").template get<int>()};
    });
    return cards;
}

/// Waits until no card is in flight, and returns the scene then.
nlohmann::json Settle(DriverProcess& driver) {
    // A scene read at once could still show every card in its pile, before the move has begun, and
    // pass for a settled one.
    driver.Send(fmt::format("wait {}", kSettleSeconds));
    nlohmann::json scene = driver.Send("scene");
    for (int i = 0; i < kMaxSettleWaits; ++i) {
        if (std::ranges::none_of(scene.at("cards"), [](const auto& card) { return card.at("pile").is_null(); })) break;
        driver.Send("wait 0.1");
        scene = driver.Send("scene");
    }
    return scene;
}

/// Makes the touches of a step on the table of the scene, up to the lift of the finger. False when the step finds no
/// run to take.
bool Touch(DriverProcess& driver, const SolutionCommand& step, const nlohmann::json& before) {
    // A draw is one tap whatever the step's count; callers spell out the repeats.
    if (step.From == SolutionPilesType::S) {
        driver.Send(fmt::format("tap {} {}", kStockX, kTopRowY));
        return true;
    }
    const auto run = FaceUpCards(before, PileOf(step.From));
    if (static_cast<int>(run.size()) < step.Count) return false;
    // The run's first card: with five face-up cards and a count of 2 this is index 3, and the card
    // at index 4 comes along.
    const auto& held = run[run.size() - step.Count];
    // In a longer run the next card covers the centre of the first, so the finger takes the strip
    // above it. A single card is held at its centre.
    const int lift = step.Count > 1 ? kStripAboveCentre : 0;
    const int x = held.at("x"), y = held.at("y").get<int>() - lift;
    const auto onto = FaceUpCards(before, PileOf(step.To));
    const auto [toX, toY] = onto.empty() ? EmptyPileAt(PileOf(step.To))
                                         : std::pair{onto.back().at("x").get<int>(), onto.back().at("y").get<int>()};
    driver.Send(fmt::format("down {} {}", x, y));
    driver.Send(fmt::format("move {} {}", x, y + kDragStart));
    // Lift and drag start are carried over, so the card travels from centre to centre. A run with
    // its first card at y 500 is touched at 438 and dragged from 454; for a target at 365 the
    // finger ends at 319, and 319 - 454 = 365 - 500.
    driver.Send(fmt::format("move {} {}", toX, toY - lift + kDragStart));
    driver.Send(fmt::format("wait {}", kSettleSeconds));
    driver.Send("up");
    return true;
}

// False when there was no run to take or when the settled table equals the one before, as after a
// refused drag.
bool Play(DriverProcess& driver, const SolutionCommand& step) {
    const nlohmann::json before = driver.Send("scene");
    return Touch(driver, step, before) && Cards(Settle(driver)) != Cards(before);
}

/// The steps of a line, each repeat spelled out.
std::vector<SolutionCommand> Steps(const std::string& solution) {
    // A line that does not parse gives no steps, hence length 0. Steps with repeats 2 and 1 become
    // three entries, numbered as PlaySolution counts them.
    const auto steps = SolutionUtility::Parse(solution);
    std::vector<SolutionCommand> spelled;
    for (const SolutionCommand& step : steps ? *steps : std::vector<SolutionCommand>{}) {
        spelled.insert(spelled.end(), step.Repeat, step);
    }
    return spelled;
}

}  // namespace

void PassTheGreeting(DriverProcess& driver) {
    driver.Send("wait 0.5");
    // The toggle comes before "Start", and the rules can be closed only once the deal is up.
    TapButton(driver, "Toggle");
    TapButton(driver, "Start");
    driver.Send("wait 6");
    TapButton(driver, "close");  // the rules that greet a new player
    driver.Send("wait 1");
}

void StartFirstDeal(DriverProcess& driver) {
    PassTheGreeting(driver);
    TapButton(driver, "settings");
    driver.Send("wait 1");
    // The tap flips the switch, so this suits a new player, whose quick play is on; a second call
    // would turn it on again.
    driver.Send(fmt::format("tap 360 {}", kQuickPlayRowY));
    driver.Send("wait 0.5");
    TapButton(driver, "close");
    driver.Send("wait 1");
}

std::string ShippedSolution(const std::string& deal, bool drawThree) {
    return ShippedSolutionIn(drawThree ? "draw3.txt" : "draw1.txt", deal);
}

std::string ShippedSolutionIn(const std::string& list, const std::string& deal) {
    const auto lines = Tovrin::Klondike::Testing::ShippedLines(list);
    const auto found = lines.find(deal);
    return found == lines.end() ? "" : found->second;
}

int SolutionLength(const std::string& solution) {
    return static_cast<int>(Steps(solution).size());
}

// A failed assertion leaves only this function, and the calling test runs on unless it checks for
// the failure.
void TouchStep(DriverProcess& driver, const std::string& solution, int step) {
    const auto steps = Steps(solution);
    ASSERT_LT(step, static_cast<int>(steps.size())) << solution;
    ASSERT_TRUE(Touch(driver, steps[step], driver.Send("scene"))) << "step " << step << " of " << solution;
}

void PlaySolution(DriverProcess& driver, const std::string& solution, int first, int last) {
    const auto steps = SolutionUtility::Parse(solution);
    ASSERT_TRUE(steps) << solution;
    int index = 0;
    for (const SolutionCommand& step : *steps) {
        for (int repeat = 0; repeat < step.Repeat; ++repeat, ++index) {
            // Skipped steps still count. With repeats 2, 1 and 3, first 1 and last 4, the steps 1,
            // 2 and 3 are played; a negative last plays to the end.
            if (index < first || (last >= 0 && index >= last)) continue;
            ASSERT_TRUE(Play(driver, step)) << "step " << index << " of " << solution;
        }
    }
}

bool ShowsText(const nlohmann::json& scene, const std::string& text) {
    // The whole text must match, not a part of it.
    return std::ranges::any_of(scene.at("texts"), [&](const auto& shown) { return shown.at("text") == text; });
}

bool ShowsPanel(const nlohmann::json& scene, const std::string& prefab) {
    return std::ranges::any_of(scene.at("panels"), [&](const auto& panel) { return panel == prefab; });
}

void UseTheWand(DriverProcess& driver) {
    TapButton(driver, "magic");
    driver.Send("wait 0.5");
    const auto tip = driver.Send("scene");
    // The tip is not shown every time. Without its button the ad is already under way, and a tap
    // on it would find nothing.
    if (std::ranges::any_of(tip.at("buttons"), [](const auto& button) { return button.at("name") == "btn_watch"; })) {
        TapButton(driver, "btn_watch");
    }
    driver.Send(fmt::format("wait {}", kRewardedAdSeconds));
    TapButton(driver, "close");
}

engine::Bitmap Screenshot(DriverProcess& driver, const std::filesystem::path& file) {
    driver.Send("shot " + file.string());
    // The bytes are read before the file is removed. An unreadable picture gives an empty bitmap.
    const auto bytes = engine::ReadFile(file, SIZE_MAX);
    std::filesystem::remove(file);
    return bytes ? engine::Bitmap::Decode(*bytes) : engine::Bitmap{};
}

int ColourSpread(const engine::Bitmap& shot, int y, int fromX, int toX) {
    // Channel ranges of 10-60, 100-110 and 5-5 give 50, 10 and 0, so the result is 50. The pixel
    // at toX is left out, and an empty range gives 0 because the start value outweighs 0 - 255.
    int spread = 0;
    for (int channel = 0; channel < 3; ++channel) {
        int lowest = 255, highest = 0;
        for (int x = fromX; x < toX; ++x) {
            lowest = std::min<int>(lowest, shot.At(x, y)[channel]);
            highest = std::max<int>(highest, shot.At(x, y)[channel]);
        }
        spread = std::max(spread, highest - lowest);
    }
    return spread;
}

}  // namespace play
