/*
 * Drives the Klondike table with touches, keys and events, then checks the model, the card views,
 * the statistics and the stored data. The usual path is to deal a known deal, play a text of steps
 * through the fixture, let simulated time run and compare. The model can change while the cards
 * are still flying, so views are compared with it after the table has settled or enough time has
 * passed. Wins are read in two ways, from the hall model and from the result event, which exposes
 * a win that is counted but shown twice or not at all.
 */
#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "effects/victory_config.h"
#include "framework/ui/ui_kit.h"
#include "klondike/commands_stack_utility.h"
#include "klondike/statistics_commands.h"
#include "klondike/table_notation.h"
#include "table_fixture.h"
#include "ui/result/game_result.h"

namespace Tovrin::Klondike::Testing {
namespace {

// A deal with a full solution. The solution fits this deal and this draw mode together, since the
// number of cards drawn decides which ones come up on the waste.
struct SolvedDeal {
    std::string Deal;
    bool Draw3;
    std::string Solution;
};

// A step names a source pile, a target pile and a number of cards, and a lower-case letter before
// it repeats it: b is twice, c three times. So cSW1WF1 draws one card from the stock to the waste
// three times, then moves one waste card to pile F.
const SolvedDeal kDrawOne{"IDpV4GJmMBeoHZa5TCnU1Wc8fO39kYAg6dl0XjSPLE2R7QbKiNhF", false,
                          "cSW1WF1cSW1WH1bSW1WI1FE2FB1FI1WC1gSW1WI1GD1GI1cSW1WJ1WC1WJ1BE2BK1WK1WD1WB1WJ1FJ1SW1WB1DB3WC1"
                          "WB1SW1bWE1AE1EA8EJ1EC1EH1GH1WH1DF1bSW1WD1CD5CF1DC7DJ1GJ1SW1bWH1SW1WK1BJ1WJ1FG3EI1CI1CH1WH1GD"
                          "4FK1GK1AK1AI1CI1CH1CJ1GK1AK1AI1AH1BK1BI1AI1BH1DK1CK1AK1CI1DJ1BJ1AJ1BK1DH1CH1DI1"};
// The same notation, but a draw is now SW3, three cards at once, so bSW3 turns over up to six
// cards in two moves.
const SolvedDeal kDrawThree{
    "p7fmRYKI1jkEWUMAP8HOFX92QcbVDnoLNalS3digB05J64GhCTZe", true,
    "SW3WF1SW3WF1DG1DF1GD2GA1GH1WA1WE1GE1GF1bSW3WC1WG1WI1bSW3WG1bSW3WI1WA1WD1dSW3bWE1WJ1CB2CJ1CI1FC5FJ1FD1WF1WJ1BI1SW3W"
    "I1GJ1EJ1WB1WJ1WB1GI1BG4BJ1CJ1EA3EJ1SW3WB1EB1EJ1DA4DI1EI1WI1DI1WI1WK1FD2FK1AK1EH1GH1AH1GK1AK1GH1AH1GK1GH1AK1AH1DJ1F"
    "H1GK1AK1AH1CK1AK1BK1BJ1CH1AH1CI1AI1CH1DK1"};
constexpr float kOneFrame = 1.0f / 60;
/// The beginning of the draw-one solution.
const std::string kOpening = "cSW1WF1cSW1WH1bSW1WI1FE2FB1FI1WC1";
class GameLayerTest : public TableTest {
protected:
    // Sums both draw modes, so a test can switch between them and still expect one more win per
    // game.
    int Wins() { return GetModel<HallModel>().GamesWon1 + GetModel<HallModel>().GamesWon3; }

    std::shared_ptr<int> CountResults() {
        // The handler holds its own share of the counter, so the count stays valid however long
        // the handler lives. Results raised before the call are not counted.
        auto results = std::make_shared<int>(0);
        RegisterEvent<GameWinEvent>([results](const GameWinEvent&) { ++*results; });
        return results;
    }

    // Quick play has to be switched on first, because the tap on the lowest card of the seventh
    // column sets it going. The model is then polled once a second, for at most 30 seconds, until
    // it holds no cards, which is its state after a win. A failed assertion leaves just this
    // helper, so a calling loop has to check HasFailure itself.
    void WinByQuickPlay() {
        Deal(SelfPlayingDeal());
        SendEvent(SetQuickPlayEvent{true});
        Tap(Grip(Table().Pile(PilesType::Table7).GetLow()));
        for (int second = 0; second < 30 && !Game().GameCards.empty(); ++second) Wait(1);
        ASSERT_TRUE(Game().GameCards.empty());
    }

    /// A stroke of the undo key: down for a frame, then up.
    void StrikeUndoKey() {
        // The frame in between lets the game see the key down before it comes up. The release is
        // merely fed here, so the caller must let time pass before it looks at the result.
        Input().FeedKey(Key::Z);
        Wait(kOneFrame);
        Input().FeedKeyUp(Key::Z);
    }
};

TEST_F(GameLayerTest, IsWonThroughTouchesInBothModesAndHands) {
    const auto results = CountResults();
    for (const auto& [game, hand, left] : {std::tuple{kDrawOne, Hand::Taps, false},
                                           {kDrawOne, Hand::Drags, true},
                                           {kDrawThree, Hand::Taps, true},
                                           {kDrawThree, Hand::Drags, false}}) {
        // Each draw mode is played twice and the statistics keep adding up, so wins and moves are
        // compared as differences from the state before this game.
        const int wins = Wins();
        const int movesBefore = GetStatistics(GetModel<HallModel>(), game.Draw3).TotalMoves;
        SetLeftHand(left);
        Deal(game.Deal, game.Draw3);
        Play(game.Solution, hand);
        Wait(0.1f);
        ASSERT_EQ(Wins(), wins + 1);
        EXPECT_EQ(GetStatistics(GetModel<HallModel>(), game.Draw3).TotalMoves - movesBefore, Game().Moves.Value())
            << "the statistics count the winning move";
        // After one second the show is still running, so the tap cuts it short and brings the
        // result early. The seven seconds that follow give the show's normal end time to raise a
        // second result, if it wrongly would.
        Wait(1);
        Tap({360, 300});
        EXPECT_EQ(*results, Wins());
        Wait(7);
        EXPECT_EQ(*results, Wins()) << "a skipped show must not bring a second result";
        ClosePanels();
    }
}

/// A touch in the frame that wins, as when a player taps while the last card flies up, comes before the win is earned:
/// it leaves the show be, and the result shows the win's own figures.
TEST_F(GameLayerTest, ATouchInTheWinningFrameStillShowsTheFiguresOfTheWin) {
    Deal(SelfPlayingDeal());
    // The show starts in the frame that wins.
    bool touched = false;
    RegisterEvent<VictoryAniStateChangeEvent>([this, &touched](const VictoryAniStateChangeEvent& e) {
        // The order matters: an event that stops the show returns before the flag is touched, and
        // the exchange sets the flag at the first start, so one touch is sent however many events
        // follow.
        if (!e.play || std::exchange(touched, true)) return;
        SendEvent<GameTouchEvent>();
    });
    SendEvent(SetQuickPlayEvent{true});
    Tap(Grip(Table().Pile(PilesType::Table7).GetLow()));
    for (int second = 0; second < 30 && !touched; ++second) Wait(1);
    ASSERT_TRUE(touched);
    // Nothing may cut the show short here, so the wait has to outlast it before the result panel
    // can be looked up.
    Wait(7);
    const auto* result = UIKit::GetPanel<GameResult>(PrefabRes::GAME_RESULT);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Moves->Value, std::to_string(Game().Moves.Value()));
    // The comparison above would also hold if the panel and the model had both been reset, so zero
    // is ruled out separately.
    EXPECT_NE(result->Moves->Value, "0");
}

TEST_F(GameLayerTest, ResumesWithItsUndoHistoryAndDrawMode) {
    Deal(kDrawThree.Deal, true);
    const GameCards dealt = Game().GameCards;
    // The closing jSW3 repeats the draw ten times, j being the tenth letter as b is the second, so
    // the history to be restored holds a long run of draws besides the moves between piles.
    Play("SW3WF1SW3WF1DG1DF1GD2GA1GH1WA1WE1GE1GF1jSW3", Hand::Drags);
    ClosePanels();
    Relaunch();
    EXPECT_TRUE(Table().GameSetting.Draw3);
    // Emptying the history must lead back to the cards as dealt. Views are checked after each
    // stroke, so a faulty undo shows at the step that caused it and ends the loop there.
    while (GetUtility<CommandsStackUtility>().Count() > 0 && !HasFailure()) {
        StrikeUndoKey();
        Settle();
        ExpectViewsMatchModel();
    }
    EXPECT_EQ(Game().GameCards, dealt);
}

TEST_F(GameLayerTest, UndoKeyTakesBackAMoveWhenItComesUp) {
    Deal(kDrawOne.Deal);
    Play(kOpening, Hand::Taps);
    const GameCards played = Game().GameCards;
    const int steps = GetUtility<CommandsStackUtility>().Count();
    Input().FeedKey(Key::Z);
    // Settling with the key still down gives a premature undo time to show itself. After the
    // release the count must fall by exactly one, so a single stroke may not undo twice either.
    Settle();
    EXPECT_EQ(Game().GameCards, played) << "a key held down undoes nothing yet";
    Input().FeedKeyUp(Key::Z);
    Settle();
    EXPECT_EQ(GetUtility<CommandsStackUtility>().Count(), steps - 1);
    EXPECT_NE(Game().GameCards, played);
    ExpectViewsMatchModel();
}

TEST_F(GameLayerTest, KeepsUpWithHastyInput) {
    Deal(kDrawOne.Deal);
    for (int action = 0; action < 600; ++action) {
        const auto pile = static_cast<PilesType>(Random().Range(0, kPileCount));
        // A choice below 2 undoes, 2 to 4 taps the stock, and the rest tap the lowest card of the
        // picked pile, or do nothing if it is empty. The loop itself never settles the table, so
        // an action can arrive while cards from earlier ones are still moving.
        const int choice = Random().Range(0, 10);
        if (choice < 2) {
            SendEvent<GameUndoEvent>();
        } else if (choice < 5) {
            Tap(ScreenPoint(PilesType::Stock));
        } else if (const CardHandle top = Table().Pile(pile).GetLow()) {
            Tap(Grip(top));
        }
        ClosePanels();
    }
    Settle();
    ExpectViewsMatchModel();
}

TEST_F(GameLayerTest, RefusedDropReturnsAndUndoWaitsForTheHand) {
    Deal(kDrawOne.Deal);
    Play(kOpening, Hand::Taps);
    const GameCards before = Game().GameCards;
    // The opening leaves steps to undo, so an undo that acted while the card is in the hand would
    // change the model. The comparison with the earlier cards covers both requests: neither the
    // undo nor the refused drop may alter anything.
    PickUpAndCarry(Grip(Table().Pile(PilesType::Table5).UpCards.front()), {360, 200});
    StrikeUndoKey();
    Wait(0.1f);
    Input().FeedUp({360, 200});
    Settle();
    EXPECT_EQ(Game().GameCards, before);
    ExpectViewsMatchModel();
}

TEST_F(GameLayerTest, WandRevealAndHandChangeLeaveTheViewsInStep) {
    Deal(kDrawOne.Deal);
    Play("dSW1", Hand::Taps);
    SendEvent<LookAllTableCardsEvent>();
    Settle();
    // Uses 0 to 3 run with the cards revealed and uses 4 to 7 after the reveal has ended. The
    // remainder is 2 at uses 2 and 6, so the table turns left-handed in the first half and
    // right-handed again in the second, each time half a second after the wand was used.
    for (int use = 0; use < 8 && !HasFailure(); ++use) {
        if (use == 4) SendEvent<UnLookAllTableCardsEvent>();
        SendEvent<UseMagicWandEvent>();
        Wait(0.5f);
        if (use % 4 == 2) SetLeftHand(use == 2);
        Wait(3);
        ExpectViewsMatchModel();
    }
    EXPECT_EQ(Game().UseMagicWandCount, 8);
}

/// The wand's card goes to the foundation that the store has it on, in either hand, and on its way it only passes over
/// another: the Ace of clubs on the first column, lifted straight up, waited on the first foundation before it slid
/// along to the fourth.
TEST_F(GameLayerTest, TheWandsCardFliesToItsOwnFoundation) {
    const std::string aceOfClubsOnTheFirstColumn = "0aFpLfVOGPYjMTX1mBIco3ehK7A48gS5QWDHRkCibZ96nElJ2dNU";
    constexpr int kAceOfClubs = CardIdOf(static_cast<int>(CardSuit::Club), static_cast<int>(CardValue::Ace));
    constexpr float kLongestShow = 4;
    /// Long enough to be seen as a stop, and longer than the flight takes to pass a pile.
    constexpr float kStop = 0.1f;
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left hand" : "right hand");
        SetLeftHand(left);
        Deal(aceOfClubsOnTheFirstColumn);
        SendEvent<UseMagicWandEvent>();
        // The model has the Ace on its foundation as soon as the event returns, so the goal of the
        // flight is known before the first frame is watched.
        const auto stored = std::ranges::find_if(
            kFoundationPiles, [&](PilesType pile) { return Game().GameCards[pile].GetUpLast() == kAceOfClubs; });
        ASSERT_NE(stored, kFoundationPiles.end());
        const Node& ace = Table().Cards.at(kAceOfClubs)->GetNode();
        const auto slot = [this](PilesType pile) { return Table().GetTargetPos(pile, 0, 0); };
        // A card counts as over a foundation within half the distance between two neighbours, so
        // the areas around adjacent slots do not overlap.
        const float halfSlotStep = glm::distance(slot(PilesType::Foundation1), slot(PilesType::Foundation2)) / 2;
        std::map<PilesType, float> timeOver;
        // Ends when the card becomes a child of its pile, which marks the landing, or after four
        // seconds. A card that never lands is caught by the distance check further down.
        for (float shown = 0; shown < kLongestShow && ace.Parent() != &Table().Pile(*stored).GetNode();
             shown += kOneFrame) {
            Wait(kOneFrame);
            for (const PilesType other : kFoundationPiles) {
                if (other != *stored && glm::distance(ace.Position(), slot(other)) < halfSlotStep) {
                    // A new entry starts at zero and grows by a frame at a time: five frames are
                    // about 0.083 seconds and pass, seven are about 0.117 and fail.
                    timeOver[other] += kOneFrame;
                }
            }
        }
        for (const auto& [other, seconds] : timeOver) {
            EXPECT_LT(seconds, kStop) << "over foundation " << static_cast<int>(other);
        }
        EXPECT_LT(glm::distance(ace.Position(), slot(*stored)), 0.001f);
        Settle();
        ExpectViewsMatchModel();
    }
}

TEST_F(GameLayerTest, OffersAHintAfterAWhileAndDropsItAtATouch) {
    Deal(kDrawOne.Deal);
    const Node& dimmer = Table().HintLayer->GetNode();
    // The hint has to come between 14 and 15 seconds after the deal, with no input in that time.
    // After the touch the children must be gone too, since any left behind would reappear when the
    // node is next activated.
    Wait(14);
    EXPECT_FALSE(dimmer.IsActive());
    Wait(1);
    ASSERT_TRUE(dimmer.IsActive());
    EXPECT_GT(dimmer.ChildCount(), 0);
    Tap({360, 200});
    EXPECT_FALSE(dimmer.IsActive());
    EXPECT_EQ(dimmer.ChildCount(), 0);
}

TEST_F(GameLayerTest, ARefusedRequestSparesTheGameAndALaterDealCancelsAnEarlier) {
    Deal(kDrawOne.Deal);
    Play("bSW1", Hand::Taps);
    // Two draws have set the move count to 2. A new deal would reset it, so the unchanged count
    // shows that the request was refused.
    SendEvent(SetGameLayerCanTouchEvent{false});
    SendEvent<NewDealGameEvent>();
    EXPECT_EQ(Game().Moves.Value(), 2);

    SendEvent(SetGameLayerCanTouchEvent{true});
    SendEvent<NewDealGameEvent>();
    // Sent while the new deal is still running, so the wand must neither act nor be counted.
    SendEvent<UseMagicWandEvent>();
    EXPECT_EQ(Game().UseMagicWandCount, 0);
    // Stops partway through the first deal, so that the second has to cancel it. Card movements
    // left over from the first would put the views out of step with the model.
    Wait(0.15f);
    Deal(kDrawThree.Deal, true);
    EXPECT_FALSE(Table().IsDeal);
    ExpectViewsMatchModel();
}

TEST_F(GameLayerTest, NamesACardBySuitAndValue) {
    Deal(kDrawOne.Deal);
    // Suits and values count from zero, so value 0 is the Ace and value 12 the King.
    EXPECT_EQ(Table().Cards.at(CardIdOf(2, 12))->ToString(), "Spade King");
    EXPECT_EQ(Table().Cards.at(CardIdOf(1, 0))->ToString(), "Heart Ace");
}

TEST_F(GameLayerTest, EveryVictoryShowPlaysToItsResultAndLeavesACleanTable) {
    const auto results = CountResults();
    // Wins once for each configured show. Restarting puts cards back on the table, where anything
    // a show left displaced would no longer match the model. The stored list has to be empty at
    // the end, with no show left waiting.
    for (int show = 1; show <= CardsCongratulationAnimConfigUtility::kConfigCount && !HasFailure(); ++show) {
        WinByQuickPlay();
        Wait(7);
        EXPECT_EQ(*results, show);
        ClosePanels();
        SendEvent<RestartGameEvent>();
        Settle();
        ExpectViewsMatchModel();
    }
    EXPECT_EQ(Store().GetString(StorageKeys::CardCongratulationAnimList), "[]");
}

/// The thirteen cards of a suit ("c", "h", "s" or "d") from its Ace up, in the notation of piles.
std::string SuitFromAce(char suit) {
    std::string pile;
    // A space follows each card, the last one included, so suits can be joined by plain
    // concatenation and the first card takes exactly three characters.
    for (const char value : std::string_view("A23456789TJQK")) pile += fmt::format("{}{} ", value, suit);
    return pile;
}

/// A stored table that no play can reach: every card on the foundations, but out of order, on one foundation, or
/// with a face-down card. It is damaged, so it is not won but gives way to a fresh deal.
TEST_F(GameLayerTest, AStoredTableThatNoPlayCanReachIsNoWin) {
    const std::string clubs = SuitFromAce('c');
    const std::string hearts = SuitFromAce('h');
    const std::string spades = SuitFromAce('s');
    const std::string diamonds = SuitFromAce('d');
    const std::string reversed = "Kc Qc Jc Tc 9c 8c 7c 6c 5c 4c 3c 2c Ac";
    // The function that builds a table needs its qualified name, because the fixture's own Table()
    // hides it here. In the last case substr(3) drops the Ace and its space from the clubs, so the
    // Ace appears once, before the bar, as the face-down card.
    const std::vector<std::pair<const char*, GameCards>> cases{
        {"out of order", Klondike::Testing::Table({{PilesType::Foundation1, reversed},
                                                   {PilesType::Foundation2, hearts},
                                                   {PilesType::Foundation3, spades},
                                                   {PilesType::Foundation4, diamonds}})},
        {"on one foundation", Klondike::Testing::Table({{PilesType::Foundation1, clubs + hearts + spades + diamonds}})},
        {"a card face down", Klondike::Testing::Table({{PilesType::Foundation1, "Ac | " + clubs.substr(3)},
                                                       {PilesType::Foundation2, hearts},
                                                       {PilesType::Foundation3, spades},
                                                       {PilesType::Foundation4, diamonds}})},
    };
    for (const auto& [name, table] : cases) {
        SCOPED_TRACE(name);
        // No card is missing in any case, so it is the arrangement alone that has to give the
        // damage away.
        ASSERT_TRUE(table.IsComplete());
        const int wins = Wins();
        Store().SetString(StorageKeys::GameCards, table.ToJson());
        Relaunch();
        // Leaves time for a mistaken win to be counted before the wins are compared.
        Wait(7);
        EXPECT_EQ(Wins(), wins);
        // Empty foundations together with a complete set of cards tell a fresh deal from the
        // stored table.
        int onFoundations = 0;
        for (const auto foundation : kFoundationPiles) onFoundations += Game().GameCards[foundation].GetTotalCount();
        EXPECT_EQ(onFoundations, 0) << Game().GameCards.ToJson();
        EXPECT_TRUE(Game().GameCards.IsComplete()) << "a fresh deal";
        ClosePanels();
    }
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
