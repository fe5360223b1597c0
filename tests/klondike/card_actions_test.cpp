/*
 * Plays the game through its commands and checks what they leave behind: the piles, the counters,
 * the raised events and the saved values. A test sets a table with Table() or Deal(), acts through
 * Move(), Draw(), Undo() or SendCommand(), then reads Cards(), Game() and Store(). Recording
 * starts before the action it observes, and Relaunch() shows what survives through the save alone.
 */
#include <limits>
#include <regex>

#include "app/app_commands.h"
#include "rules_fixture.h"

namespace Tovrin::Klondike::Testing {
namespace {

using enum PilesType;

class CardActions : public RulesTest {
protected:
    // Asks the game's own query about each pair of piles. A table column offers each count of
    // face-up cards, so an empty one is skipped, while other piles offer a single card. Both piles
    // come from Cards(), so the query, which can add a missing target pile, has none to add while
    // the loops run.
    std::vector<HintData> LegalMoves() {
        std::vector<HintData> moves;
        for (const auto& [from, pile] : Cards()) {
            for (int count = 1; count <= (IsTable(from) ? pile.GetUpCount() : 1); ++count) {
                for (const auto& [to, target] : Cards()) {
                    if (SendQuery<CanMoveCardQuery>(from, to, nullptr, count)) {
                        moves.push_back({HintType::Move, from, to, count});
                    }
                }
            }
        }
        return moves;
    }

    void ActAtRandom(int drawCount) {
        const auto moves = LegalMoves();
        // An index past the end of the list means a draw. Draws therefore stay possible beside any
        // number of moves, and are the only choice when there are none.
        const auto pick = static_cast<std::size_t>(Random().Range(0, static_cast<int>(moves.size()) + 2));
        pick < moves.size() ? Move(moves[pick].From, moves[pick].To, moves[pick].Count) : Draw(drawCount);
    }
};

TEST_F(CardActions, RandomPlayKeepsEveryCardAndUndoRetracesItAcrossARelaunch) {
    for (const int drawCount : {1, 3, 1, 3, 1, 3}) {
        auto deal = kOrderedDeal;
        Random().Shuffle(deal);
        Deal(deal);
        std::vector<GameCards> tables;
        for (int action = 0; action < 400; ++action) {
            // Taken before the action, so the last entry is the table that undoing this action
            // must restore.
            tables.push_back(Cards());
            ActAtRandom(drawCount);
            ASSERT_TRUE(Cards().IsComplete());
            // The waste shows up to three cards whatever the draw count, so this also holds in the
            // games that draw one at a time.
            ASSERT_EQ(Cards()[Waste].GetUpCount(), std::min(Cards()[Waste].GetTotalCount(), 3));
        }
        Relaunch();
        // Undo() runs first, then its result is compared and the snapshot dropped. An empty list
        // at the end proves that each of the 400 actions saved exactly one undo step, draws and
        // refills included.
        for (; Undo(); tables.pop_back()) ASSERT_EQ(Cards(), tables.back());
        EXPECT_TRUE(tables.empty());
    }
}

TEST_F(CardActions, DrawsShowThreeAndARefillRepeatsThePass) {
    // Cards before the bar are face down and the last of them is drawn first, here Ac. The first
    // draw shows Ac 2c 3c; the second finds only two cards, so 4c 5c come up and Ac 2c are pushed
    // under.
    Cards() = Table({{Stock, "5c 4c 3c 2c Ac |"}});
    const auto& draws = Record<ClickOpenCardEvent>();
    const auto& pushedUnder = Record<WasteBackCardsEvent>();
    Draw(3);
    Draw(3);
    EXPECT_EQ(Cards()[Waste], Pile("Ac 2c | 3c 4c 5c"));
    EXPECT_EQ(draws.back().RealDrawCount, 2);
    EXPECT_EQ(pushedUnder.back().BackCount, 2);
    // With the stock empty, this draw turns the waste back into the original order. It raises no
    // ClickOpenCardEvent, so two are recorded, yet it still counts as the third click.
    Draw(3);
    EXPECT_EQ(Cards()[Stock], Pile("5c 4c 3c 2c Ac |"));
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(Game().ClickOpenCardCount.Value(), 3);
}

TEST_F(CardActions, MovesScoreAndAnUndoTakesThePointsBackButCountsAsAMove) {
    Cards() = Table({{Waste, "9d | 8d 7d Ah"}, {Table1, "2c"}});
    Move(Waste, Table1);
    EXPECT_EQ(Game().Score.Value(), 5);
    // One action is saved as one group of records, each a command name with its arguments as JSON
    // text, so a single Undo() reverts the move, the score and the step together.
    EXPECT_EQ(Store().GetString("GameUndoConfig"),
              R"([[["Tovrin.Klondike.UndoMoveCardsCommand","{\"To\":0,\"From\":1,\"Count\":1}"],)"
              R"(["Tovrin.Klondike.ChangeScoreCommand","{\"from\":1,\"to\":0}"],)"
              R"(["Tovrin.Klondike.ChangeMoveStepCommand","{\"isDecrease\":false}"]]])");
    EXPECT_EQ(Store().GetString("GameUndoCurStack"), "null");
    SendCommand<ClickCardCommand>(Table1, 1);
    // A marker that any write of the score would replace. A move between foundations earns nothing
    // and must leave it in place; the 25 points are 5 for the first move and 20 for the tap.
    Store().SetInt("GameScore", -1);
    Move(Foundation1, Foundation2);
    EXPECT_EQ(Store().GetInt("GameScore"), -1);
    EXPECT_EQ(Game().Score.Value(), 25);
    // Set below the cost of leaving a foundation, so the score stops at 0 instead of going
    // negative. The undo then adds 20 to that 0.
    Game().Score = 10;
    Move(Foundation2, Table1);
    EXPECT_EQ(Game().Score.Value(), 0);
    EXPECT_EQ(Game().FoundationToTableCount.Value(), 1);
    Undo();
    EXPECT_EQ(Store().GetInt("GameScore"), 20);
    // Two moves onto and between piles, a tap, the move back to the table and the undo itself: 2 +
    // 1 + 1 + 1 = 5.
    EXPECT_EQ(Store().GetInt("GameMoves"), 5);
}

TEST_F(CardActions, CountersOfMovesAndDrawsStopAtTheirLargestValue) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    Cards() = Table({{Stock, "5c 4c |"}, {Waste, "9d | 8d 7d Ah"}, {Table1, "2c"}});
    // Starting at the limit makes the next increment the one that would overflow a signed int, so
    // each counter has to stop there.
    Game().Moves = kLargest;
    Game().ValidMoves = kLargest;
    Game().ClickOpenCardCount = kLargest;
    Move(Waste, Table1);
    Draw(1);
    EXPECT_EQ(Game().Moves.Value(), kLargest);
    EXPECT_EQ(Store().GetInt("GameMoves"), kLargest);
    EXPECT_EQ(Game().ValidMoves.Value(), kLargest);
    EXPECT_EQ(Game().ClickOpenCardCount.Value(), kLargest);
}

TEST_F(CardActions, CountersOfDealsUndoesAndSolutionsStopAtTheirLargestValue) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    Cards() = Table({{Stock, "5c 4c |"}, {Waste, "9d | 8d 7d Ah"}, {Table1, "2c"}});
    Levels().TotalLevels_Dollar = kLargest;
    Levels().PlayLevels_Dollar = kLargest;
    Game().UseUndoCount = kLargest;
    Game().SolutionCount = kLargest;
    Levels().CountDeal();
    Move(Waste, Table1);
    // Asserted because a refused undo would leave UseUndoCount at its limit without having tried
    // to raise it.
    ASSERT_TRUE(Undo());
    SendCommand<AddSolutionCountCommand>();
    EXPECT_EQ(Levels().TotalLevels_Dollar, kLargest);
    EXPECT_EQ(Store().GetInt("TotalLevels"), kLargest);
    EXPECT_EQ(Levels().PlayLevels_Dollar, kLargest);
    EXPECT_EQ(Game().UseUndoCount, kLargest);
    EXPECT_EQ(Game().SolutionCount, kLargest);
    EXPECT_EQ(Store().GetInt("SolutionCount"), kLargest);
}

TEST_F(CardActions, RefusedMovesAndTapsChangeNothing) {
    // The plain auto makes a copy of the assigned table, so later changes to Cards() cannot reach
    // it.
    const auto table = Cards() = Table({{Stock, "Ac |"}, {Foundation1, "Ah 2h"}, {Table1, "2s"}, {Table2, "9d"}});
    const auto& resets = Record<ResetMoveCardsEvent>();
    const auto& shakes = Record<CardsShakeEvent>();
    Move(Stock, Waste);
    Move(Table2, Table1);
    // Asks for two cards from a column that holds one.
    Move(Table2, Table3, 2);
    SendCommand<ClickCardCommand>(Foundation1, 0);
    SendCommand<ClickCardCommand>(Table2, 0);
    SendCommand<ClickCardCommand>(Stock, 0);
    EXPECT_EQ(resets.size(), 3u);
    EXPECT_EQ(shakes.size(), 2u);
    EXPECT_EQ(Cards(), table);
    EXPECT_EQ(Game().Moves.Value(), 0);

    // Only Table1 exists here. The query has to treat the absent Table2 as an empty column, which
    // accepts a king, and it adds that pile to the table.
    GameCards lonelyKing;
    lonelyKing.Ensure(Table1) = Pile("Kc");
    Cards() = lonelyKing;
    EXPECT_TRUE(SendQuery<CanMoveCardQuery>(Table1, Table2, nullptr, 1));
    EXPECT_TRUE(Cards().Contains(Table2));
}

TEST_F(CardActions, UndoRecordsThatAreUnknownOrDoNotFitAreIgnored) {
    const auto table = Cards() = Table({{Waste, "2c"}, {Table1, "5d"}});
    // Seven bad records in one step: a command that is no undo, a missing argument, broken JSON,
    // counts larger than the one-card piles, an unknown pile and a column that does not fit. Each
    // is skipped with one error, and the step still counts as undone.
    Store().SetString("GameUndoConfig", R"([[["Tovrin.Klondike.GameLoseCommand","{}"], ["lonely"],
        ["Tovrin.Klondike.UndoMoveCardsCommand","{"],
        ["Tovrin.Klondike.UndoMoveCardsCommand","{\"To\":2,\"From\":1,\"Count\":2}"],
        ["Tovrin.Klondike.UndoMoveCardsCommand","{\"To\":77,\"From\":1,\"Count\":1}"],
        ["Tovrin.Klondike.UndoClickOpenCardCommand","{\"RealDrawCount\":3}"],
        ["Tovrin.Klondike.UndoOpenTableCardCommand","{\"To\":4}"]]])");
    History().RecoverStack();
    // Cleared after loading, so the errors counted below come from Undo().
    errors_.clear();
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Cards(), table);
    EXPECT_EQ(errors_.size(), 7u);

    Store().SetString("GameUndoConfig", "[[[");
    History().RecoverStack();
    EXPECT_FALSE(Undo());
}

TEST_F(CardActions, AHandlerMayEmptyTheTableInTheMiddleOfADraw) {
    Cards() = Table({{Stock, "9c |"}});
    // The handler removes the piles while the draw is still at work, so a draw must not rely on a
    // pile it found before raising the event. The saved "{}" shows that it puts none back.
    RegisterEvent<OpenNoSolutionPanelEvent>([this](const auto&) { SendCommand<ClearGameCardCommand>(); });
    Draw(1);
    Draw(1);
    EXPECT_EQ(Store().GetString("GameCards"), "{}");
}

TEST_F(CardActions, QuickPlayMovesAreNotValidMovesAndFreezeTheCountBeforeCollecting) {
    Cards() = Table({{Table1, "2c | Ac"}});
    const auto check = [this] {
        SendCommand<CheckCanQuickPlayCommand>(CheckCanQuickPlayCommand::CardViews(), false, true);
    };
    check();
    EXPECT_EQ(Cards()[Foundation1], Pile("Ac"));
    EXPECT_EQ(Game().ValidMoves.Value(), 0);
    EXPECT_EQ(Game().QuickPlayCount.Value(), 1);

    int frozenAtStart = 0;
    // Read inside the handler, because a value read after check() could not show that it was set
    // before collecting began. The 1 is the quick-play move made by the first check.
    RegisterEvent<AutoCollectionEvent>([&](const auto&) { frozenAtStart = Game().AutoCollectionBeforeMoves; });
    check();
    EXPECT_EQ(frozenAtStart, 1);
}

TEST_F(CardActions, ADeadEndCountsOncePerEntryAndTurnsTheHintIntoThePanel) {
    Cards() = Table({{Table1, "2d 3d | 9c"}, {Waste, "5c"}});
    SendCommand<CheckHasVaildStepCommand>(false);
    SendCommand<CheckHasVaildStepCommand>(false);
    EXPECT_EQ(Game().DeadCount, 1);
    const auto& panels = Record<OpenNoSolutionPanelEvent>();
    const auto& hints = Record<ShowHintEvent>();
    SendCommand<GameHintCommand>(true);
    EXPECT_EQ(panels.size(), 1u);
    Draw(1);
    SendCommand<GameHintCommand>(true);
    EXPECT_EQ(hints.size(), 1u);

    // A table with a move ends the dead end, so the next one counts as a new entry. The recorded 3
    // stays from the first, as the last table holds a single card.
    Cards() = Table({{Table1, "Ac"}});
    SendCommand<CheckHasVaildStepCommand>(false);
    Cards() = Table({{Table1, "9c"}});
    SendCommand<CheckHasVaildStepCommand>(false);
    EXPECT_EQ(Game().DeadCount, 2);
    EXPECT_EQ(Game().StockCountWhenFirstDeadEnd.Value(), 3);
}

TEST_F(CardActions, AColumnThatTheWandLeftFaceDownIsTurnedUpOnResume) {
    Deal(kOrderedDeal);
    // Table3 was dealt ids 2, 8 and 13. The swap sends 13 to the empty foundation and leaves two
    // face-down cards, so the deck stays complete and resuming must turn up 8, the 9c.
    Cards().Ensure(Foundation2).Up.swap(Cards().Ensure(Table3).Up);
    Game().SaveGameCardsData();
    Relaunch();
    const auto& resumes = Record<RecoverCardsEvent>();
    SendCommand<CheckRecoverCardsCommand>(false);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0].GameCards[Table3], Pile("3c | 9c"));
}

TEST_F(CardActions, TheWandTakesAShownWasteCardAndAnotherComesUp) {
    Cards() = Table({{Waste, "9d | 8d Ac 7d"}});
    const auto& wands = Record<MagicWandEvent>();
    SendCommand<UseMagicWandCommand>();
    EXPECT_EQ(Cards()[Waste], Pile("9d 8d 7d"));
    EXPECT_EQ(Cards()[Foundation4], Pile("Ac"));
    // The index counts within the face-up cards before removal: 8d is 0 and Ac is 1. Taking it
    // lets 9d come up, keeping three shown.
    EXPECT_EQ(wands.at(0).Index, 1);
    EXPECT_EQ(Store().GetInt("UseMagicWandCount"), 1);
}

TEST_F(CardActions, AnOldFormTableIsResumedAndRewrittenButADamagedOneIsNot) {
    Deal(kOrderedDeal);
    const auto dealt = Cards();
    const auto newForm = dealt.ToJson();
    // The old form stores a card without a token as its bare id. The assertion below guards
    // against a pattern that matches nothing, which would make the test pass on the new form.
    Store().SetString("GameCards", std::regex_replace(newForm, std::regex(R"(\{"Id":(\d+),"Token":-1\})"), "$1"));
    ASSERT_NE(Store().GetString("GameCards"), newForm);
    Relaunch();
    EXPECT_EQ(Cards(), dealt);
    EXPECT_EQ(Store().GetString("GameCards"), newForm);

    auto onOneFoundation = Table({});
    // Holds each card once, so a check for completeness alone would accept it.
    for (int id = 0; id < kDeckSize; ++id) onOneFoundation.Ensure(Foundation1).Up.push_back({id});
    for (const auto& damaged :
         {newForm.substr(0, 100), std::regex_replace(newForm, std::regex(":51,"), ":50,"), onOneFoundation.ToJson()}) {
        Store().SetString("GameCards", damaged);
        errors_.clear();
        Relaunch();
        const auto& newDeals = Record<NewDealGameEvent>();
        SendCommand<CheckRecoverCardsCommand>(false);
        EXPECT_EQ(newDeals.size(), 1u);
        EXPECT_EQ(errors_.size(), 1u);
    }
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
