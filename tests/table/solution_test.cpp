/*
 * Tests solutions from the text of their steps to the replay on the screen. Replies are handed
 * straight to the controller, so no server is needed. A good reply hides the game table, opens a
 * menu and replays the steps on piles of its own until an end tip appears, while a bad one opens
 * the no-network panel and leaves the table in place. Closing a replay must bring the game back as
 * it was, ready to be played on.
 */
#include <gmock/gmock.h>

#include "app/game_architecture.h"
#include "app/resource_tables.h"
#include "engine/scene/scene.h"
#include "framework/ui/ui_kit.h"
#include "klondike/game_model.h"
#include "klondike/solution_lines.h"
#include "table/game_solution.h"
#include "table/get_solution_controller.h"
#include "table_fixture.h"
#include "ui/solution/solution_panels.h"

namespace Tovrin::Klondike::Testing {
namespace {

// Wraps the body as the data of a reply with code 0, which stands for success. The body is
// inserted as it is, so it has to be valid JSON itself.
std::string Reply(const std::string& body) {
    return R"({"code":0,"reason":"","data":)" + body + "}";
}

TEST(SolutionUtilityTest, ReadsStepsAndRefusesWhatItCannotRead) {
    // The leading 12 is not a step and is passed over. The letter before a step is its repeat
    // count, so cAB2 moves two cards three times and bAH1 moves one card twice.
    const auto steps = SolutionUtility::Parse("12SW1cAB2SW3bAH1");
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 4u);
    EXPECT_EQ((*steps)[0].From, SolutionPilesType::S);
    EXPECT_EQ((*steps)[0].To, SolutionPilesType::W);
    EXPECT_EQ((*steps)[1].From, SolutionPilesType::A);
    EXPECT_EQ((*steps)[1].To, SolutionPilesType::B);
    EXPECT_EQ((*steps)[1].Count, 2);
    EXPECT_EQ((*steps)[1].Repeat, 3);
    EXPECT_EQ((*steps)[3].Repeat, 2);
    // Splitting does not validate: AH has no count and is still returned as a piece, whereas Parse
    // refuses such a step.
    EXPECT_EQ(SolutionUtility::CommandsSplit("SW1AH"), (std::vector<std::string>{"SW1", "AH"}));
    std::string longest;
    // The limit applies to steps as written, so a step repeated by z takes one place like any
    // other. A text of exactly this length is read, and the same text with SW1 added is among the
    // refused ones below.
    for (std::size_t step = 0; step < kMaxSolutionSteps; ++step) longest += "zAB12";
    const auto read = SolutionUtility::Parse(longest);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), kMaxSolutionSteps);
    // Covers a missing count or target, unknown piles, an upper-case repeat letter, a count that
    // is zero, starts with zero or is far too large, and texts that hold no step at all.
    for (const std::string& bad :
         std::vector<std::string>{"SW", "XY1", "S1", "ZAB1", "SW0", "SW99999999999", "AAAB1", "", "12", "AB012",
                                  "SW" + std::string(30'000, '1'), longest + "SW1"}) {
        EXPECT_FALSE(SolutionUtility::Parse(bad)) << bad.substr(0, 20);
    }
}

class SolutionTest : public TableTest {
protected:
    GameSolution& Replay() { return *FindInScene<GameSolution>(true); }

    /// A controller of our own, since the registered one cannot be looked up.
    GetSolutionController& Controller() {
        // Registered at the first use and remembered, so all replies within one test go to the
        // same controller.
        if (!controller_) controller_ = &GameArchitecture::Interface().RegisterController<GetSolutionController>();
        return *controller_;
    }

    void Answer(const std::string& deal, const std::string& reply) {
        // The deal has to be set before the reply is handled. The level id inside the reply cannot
        // stand in for it, as the tests send ids such as "ignored" or an empty one and still
        // expect a replay.
        Controller().curLevelId = deal;
        Controller().OnGetSolutionComplete(reply);
        Wait(0.5f);
    }

    GameSolutionMenu* Menu() { return UIKit::GetPanel<GameSolutionMenu>(PrefabRes::GAME_SOLUTION_MENU); }
    GameSolutionTip* EndTip() { return UIKit::GetPanel<GameSolutionTip>(PrefabRes::GAME_SOLUTION_TIP); }

    /// Waits for the end tip, at most the given seconds.
    void WaitForEnd(float seconds) {
        // Looks every half second and stops once the tip is open, so a generous limit costs
        // nothing when the replay ends early. A failure here does not end the calling test.
        for (float waited = 0; waited < seconds && !EndTip(); waited += 0.5f) Wait(0.5f);
        ASSERT_TRUE(EndTip());
    }

    /// Each foundation of the replay holds one suit from the Ace up, so every card came off the stock, the fan and the
    /// columns in the order the steps expected.
    void ExpectFoundationsBuilt() {
        for (const PilesType pile : kFoundationPiles) {
            const CardList& cards = Replay().Pile(pile).UpCards;
            ASSERT_EQ(cards.size(), static_cast<std::size_t>(kRankSize)) << static_cast<int>(pile);
            // Index 0 must hold value 0, the Ace, and the last index the King. The suit is
            // compared with the pile's first card, because no foundation is tied to a particular
            // suit here.
            for (int value = 0; value < kRankSize; ++value) {
                const int id = cards[value]->CardData.GetCardId();
                EXPECT_EQ(ValueOf(id), value) << static_cast<int>(pile);
                EXPECT_EQ(SuitOf(id), SuitOf(cards.front()->CardData.GetCardId())) << static_cast<int>(pile);
            }
        }
    }

private:
    GetSolutionController* controller_ = nullptr;
};

TEST_F(SolutionTest, ReplaysToTheEndInBothModesAndGivesTheGameBack) {
    for (const auto& [file, draw3] : {std::pair{"draw1.txt", false}, {"draw3.txt", true}}) {
        SCOPED_TRACE(file);
        const SolvedDeal solved = FirstShippedLine(file);
        Deal(solved.Deal, draw3);
        // One draw makes the game differ from a fresh deal and its move count from zero, so merely
        // dealing again after the replay would not pass for giving the game back.
        Move(PilesType::Stock, PilesType::Waste, 1, Hand::Taps);
        Settle();
        const GameCards before = Game().GameCards;
        const int moves = Game().Moves;

        Answer(solved.Deal, Reply(R"({"levelid":"ignored","solution":")" + solved.Solution + R"("})"));
        EXPECT_FALSE(Table().GetNode().IsActiveSelf());
        ASSERT_TRUE(Menu());
        Menu()->OnBtnTimeScale();  // Twice as fast.
        // The scale applies to time, not speed, so a smaller number means a faster replay.
        EXPECT_FLOAT_EQ(Replay().TimeScale(), 0.5f);
        WaitForEnd(120);
        ExpectFoundationsBuilt();
        EXPECT_EQ(Replay().CurMoves(), Replay().TotalMoves());

        EndTip()->OnClickBtn(0);
        Wait(0.5f);
        EXPECT_TRUE(Table().GetNode().IsActiveSelf());
        EXPECT_FALSE(Menu());
        EXPECT_EQ(Game().GameCards, before);
        EXPECT_EQ(Game().Moves.Value(), moves);
        ExpectViewsMatchModel();
        // Another draw proves that the table takes input again and counts on from the old figure.
        Move(PilesType::Stock, PilesType::Waste, 1, Hand::Taps);
        EXPECT_EQ(Game().Moves.Value(), moves + 1);
    }
}

TEST_F(SolutionTest, PausesChangesSpeedAndStartsAgain) {
    const SolvedDeal solved = FirstShippedLine("draw1.txt");
    Deal(solved.Deal);
    Answer(solved.Deal, Reply(R"({"levelid":"","solution":")" + solved.Solution + R"("})"));
    Wait(3);
    Menu()->OnBtnPlay();
    const int paused = Replay().CurMoves();
    Wait(2);
    // A step already under way when the pause comes may still be counted, hence the allowance of
    // one.
    EXPECT_LE(Replay().CurMoves(), paused + 1);
    EXPECT_TRUE(Replay().IsPaused());
    // Four presses: half the time, double, normal, half again.
    std::vector<float> scales;
    for (int press = 0; press < 4; ++press) {
        Menu()->OnBtnTimeScale();
        scales.push_back(Replay().TimeScale());
    }
    EXPECT_EQ(scales, (std::vector<float>{0.5f, 2, 1, 0.5f}));

    SendEvent<GamseSolutionAgainEvent>();
    // Kept short so that the new run has not counted a step yet. Starting again must also lift the
    // pause and undo the scale of 0.5 left by the fourth press.
    Wait(0.1f);
    EXPECT_EQ(Replay().CurMoves(), 0);
    EXPECT_FALSE(Replay().IsPaused());
    EXPECT_FLOAT_EQ(Replay().TimeScale(), 1);
    EXPECT_TRUE(Menu()->isPlaying);
    // At normal speed the button reads x2, the speed that the next press brings with a scale of
    // 0.5.
    EXPECT_EQ(Menu()->TimeScaleText->Value, "x2");
    Wait(4);
    EXPECT_GT(Replay().CurMoves(), 0);
    Menu()->OnBtnExit();
    Wait(0.5f);
    EXPECT_TRUE(Table().GetNode().IsActiveSelf());
}

// A reply that gives no solution to replay shows the no-network panel with one line in the log, and counts no solution.
TEST_F(SolutionTest, ABadReplyLeavesTheTableInPlaceAndAnImpossibleStepEndsTheReplay) {
    const SolvedDeal solved = FirstShippedLine("draw1.txt");
    Deal(solved.Deal);
    std::string manySteps;
    // Each step is valid by itself, so this text is refused for its number of steps alone.
    for (int step = 0; step < 1'000'000; ++step) manySteps += "SW1";
    const struct {
        std::string Reply;
        std::size_t Lines;
    } cases[] = {
        {Reply(R"({"levelid":"x","solution":"SWX"})"), 1},
        {Reply(R"({"levelid":"x","solution":""})"), 1},
        {Reply(R"({"levelid":"x","solution":"12"})"), 1},
        {Reply(R"({"levelid":"x","solution":"SW)" + std::string(30'000, '1') + R"("})"), 1},
        {Reply(R"({"levelid":"x","solution":")" + manySteps + R"("})"), 1},
        {R"({"code":0})", 1},
        {R"({"code":3,"reason":"no such deal","data":{"levelid":"x","solution":"SW1"}})", 1},
        // The client has said why its request failed.
        {R"({"code":-10001,"reason":"offline"})", 0},
        {"rubbish", 1},
        {"", 1},
    };
    // The reports of the panel fail too, here, without a server.
    std::vector<std::string> lines;
    // Keeps warnings and worse, without the reports to the event address, so that the count
    // reflects the solution request. The text is copied into a string because the view need not
    // stay valid after the call.
    Log::Listen([&lines](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning && !line.starts_with("The request /event/")) lines.emplace_back(line);
    });
    const int solutionsBefore = Game().SolutionCount;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Reply.substr(0, 60));
        lines.clear();
        Answer(solved.Deal, each.Reply);
        EXPECT_TRUE(Table().GetNode().IsActiveSelf());
        EXPECT_FALSE(Menu());
        EXPECT_TRUE(UIKit::GetPanel(PrefabRes::NO_NETWORK_PANEL)) << "the player hears of it";
        EXPECT_EQ(lines.size(), each.Lines) << ::testing::PrintToString(lines);
        for (const std::string& line : lines) EXPECT_THAT(line, ::testing::HasSubstr("/solution/klondike"));
        UIKit::ClosePanel(PrefabRes::NO_NETWORK_PANEL);
        Wait(0.5f);
    }
    // Checked once after all the bad replies, so a single one that was counted would show here.
    EXPECT_EQ(Game().SolutionCount, solutionsBefore);
    // Steps of another deal soon ask for cards that are not there.
    Answer(solved.Deal, Reply(R"({"levelid":"","solution":"AB5SW1"})"));
    WaitForEnd(10);
    // The text has two steps but the count stops at one: the replay ends at AB5 and does not go on
    // to SW1.
    EXPECT_EQ(Replay().CurMoves(), 1);
    EndTip()->OnClickBtn(0);
    Wait(0.5f);
    EXPECT_TRUE(Table().GetNode().IsActiveSelf());
    ExpectViewsMatchModel();
}

TEST_F(SolutionTest, AReplyDuringQuickPlayGivesBackATableThatPlaysOn) {
    const std::string deal = SelfPlayingDeal();
    Deal(deal);
    SendEvent(SetQuickPlayEvent{true});
    Tap(Grip(Table().Pile(PilesType::Table7).GetLow()));
    Wait(0.1f);
    ASSERT_FALSE(Table().CheckCanTouch()) << "quick play should be under way";
    // The reply arrives in the middle of quick play and hides the table. Nothing taps the table
    // after the replay is closed, so the cards can run out only if quick play resumes by itself.
    Answer(deal, Reply(R"({"levelid":"","solution":"SW1"})"));
    ASSERT_FALSE(Table().GetNode().IsActiveSelf());
    SendEvent<GameSolutionCloseEvent>();
    Wait(0.5f);
    for (int second = 0; second < 30 && !Game().GameCards.empty(); ++second) Wait(1);
    EXPECT_TRUE(Game().GameCards.empty()) << "quick play picks up where it was broken off";
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
