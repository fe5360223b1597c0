/*
 * Drives the daily challenge calendar on a fixed date, 20 June 2024, and checks month paging, day
 * selection, win counts and the way from playing a daily to its crown. The fixture sets the device
 * clock and then loads the daily levels. Wins go in through DailyCompleteCommand, and OpenCalendar
 * hands HallModel's record of them to the panel, so a test records its wins before it opens the
 * calendar.
 */
#include <chrono>

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "klondike/level_file_commands.h"
#include "klondike/statistics_commands.h"
#include "panels_fixture.h"
#include "ui/daily/daily_panel.h"

namespace Tovrin::Testing {
namespace {

namespace chrono = std::chrono;
using chrono::year_month_day;

class DailyTest : public PanelsTest {
protected:
    /// June 2024 begins on a Saturday.
    static constexpr year_month_day kToday = chrono::year(2024) / 6 / 20;

    DailyTest() {
        SetToday(kToday);
        SendCommand<InitLevelCommands>(LevelRes::DailyLevels);
    }

    static void SetToday(year_month_day day) {
        // sys_days counts whole days from the Unix epoch, so this is midnight of the given day;
        // the ten hours added below put the clock at 10:00.
        const double seconds = chrono::duration<double>(chrono::sys_days(day).time_since_epoch()).count();
        // The clock is called after this function has returned, so it holds its own copy of the
        // seconds. It stands still however long a test waits, which keeps the date from changing
        // halfway through.
        Device().LocalTime = [seconds] { return seconds + 10 * 3600; };
    }

    void Win(year_month_day day) { SendCommand<DailyCompleteCommand>(day); }

    // With afterWin set, the calendar opens as it does after a won daily, and won names the day to
    // crown. The half second waited here counts towards the crown's two seconds, so tests that
    // time the crown have to include it.
    DailyPanel& OpenCalendar(bool afterWin = false, year_month_day won = {}) {
        const auto& hall = GetModel<HallModel>();
        UIKit::OpenPanel(PrefabRes::GAME_DAILY, {.Action = PanelOpenAction::Fade,
                                                 .Data = DailyPanelData{.PassCount = hall.DailyPassTimes,
                                                                        .IsSucceed = afterWin,
                                                                        .CompleteTime = won,
                                                                        .DataDic = hall.DailyChallenge},
                                                 .CloseAudio = false});
        Wait(0.5f);
        return Open<DailyPanel>(PrefabRes::GAME_DAILY);
    }

    std::vector<DailyPanelItem*> Cells(DailyPanel& panel) {
        std::vector<DailyPanelItem*> cells;
        for (Node* node : panel.DayLayout->Children()) cells.push_back(node->Get<DailyPanelItem>());
        return cells;
    }
    // A blank is a filler cell before the first of the month, marked by itemDay 0. As weeks begin
    // on Sunday, a month that starts on a Saturday has 6 and one that starts on a Wednesday has 3.
    int Blanks(DailyPanel& panel) {
        int blanks = 0;
        for (DailyPanelItem* cell : Cells(panel)) blanks += cell->itemDay == 0;
        return blanks;
    }
    DailyPanelItem& Cell(DailyPanel& panel, int day) {
        for (DailyPanelItem* cell : Cells(panel)) {
            if (cell->itemDay == day) return *cell;
        }
        // The result is a reference, so there is nothing to return for a day that the shown month
        // lacks; throwing ends the test at that point.
        throw std::runtime_error("no such day");
    }
};

TEST_F(DailyTest, TheKeyPadsJanuaryOnlySoNoTwoDaysShareOne) {
    // Without the pad, 15 January and 5 November would both read 2024115. Other months are not
    // padded, so keys differ in length (5 March has six characters) and cannot be cut at fixed
    // places or sorted as text.
    EXPECT_EQ(DailyKey(chrono::year(2024) / 1 / 15), "20240115");
    EXPECT_EQ(DailyKey(chrono::year(2024) / 11 / 5), "2024115");
    EXPECT_EQ(DailyKey(chrono::year(2024) / 3 / 5), "202435");
}

TEST_F(DailyTest, OpensOnTheLatestDayNotWonAndWalksTheMonths) {
    // With days 20 and 19 won, the search back from today stops at 18. The November win is not
    // June's, so the month shows 2 of 30 while the overall count is 3.
    Win(kToday);
    Win(chrono::year(2024) / 6 / 19);
    Win(chrono::year(2024) / 11 / 5);  // Not 15 January: the keys differ.
    DailyPanel& panel = OpenCalendar();
    EXPECT_EQ(panel.ShowDayData->Value, "Jun 2024");
    EXPECT_EQ(Blanks(panel), 6);
    EXPECT_EQ(panel.intNewDay, 18);
    EXPECT_TRUE(Cell(panel, 18).Choose->IsActiveSelf());
    EXPECT_TRUE(Cell(panel, 19).Complete->IsActiveSelf());
    EXPECT_EQ(panel.MonthPassNum->Value, "2/30");
    EXPECT_EQ(panel.ThirdModelText->Value, "30");
    EXPECT_EQ(panel.AllTime->Value, "Challenges won: 3");

    // Neither a day to come nor the month to come takes a tap.
    TapNode(Cell(panel, 25).GetNode());
    EXPECT_EQ(panel.intNewDay, 18);
    TapNode(*Named(panel, "next").at(0));
    EXPECT_EQ(panel.ShowDayData->Value, "Jun 2024");
    TapNode(Cell(panel, 10).GetNode());
    EXPECT_EQ(panel.intNewDay, 10);

    // May 2024 begins on a Wednesday, hence 3 blanks, and has no wins, so its last day is
    // selected. ThirdModelText shows 30 although May has 31 days.
    TapNode(*Named(panel, "previous").at(0));
    EXPECT_EQ(panel.ShowDayData->Value, "May 2024");
    EXPECT_EQ(Blanks(panel), 3);
    EXPECT_EQ(panel.intNewDay, 31);
    EXPECT_EQ(panel.ThirdModelText->Value, "30");
    // Three more steps lead from May through April and March to February, which in 2024 has 29
    // days and begins on a Thursday. Taps on the same button are spaced by its click interval.
    for (int month = 0; month < 3; ++month) {
        Wait(ScaleAniBtn::ClickTimeInterval);
        TapNode(*Named(panel, "previous").at(0));
    }
    EXPECT_EQ(panel.ShowDayData->Value, "Feb 2024");
    EXPECT_EQ(panel.ThirdModelText->Value, "29");
    EXPECT_EQ(Blanks(panel), 4);
    EXPECT_EQ(panel.MonthPassNum->Value, "0/29");
}

/// The weeks begin on Sunday, so each weekday name must stand over its column, blanks included.
TEST_F(DailyTest, TheWeekdayNamesStandOverTheirColumns) {
    DailyPanel& panel = OpenCalendar();
    const Node* header = panel.GetNode().Find("dialog/weekdays");
    ASSERT_NE(header, nullptr);
    const std::vector<Node*> names = header->Children();
    const std::vector<DailyPanelItem*> cells = Cells(panel);
    // The sizes are asserted because front(), back() and the indexing below need them.
    ASSERT_EQ(names.size(), 7u);
    ASSERT_GE(cells.size(), 7u);
    EXPECT_EQ(names.front()->Get<Text>()->Value, "Sun");
    EXPECT_EQ(names.back()->Get<Text>()->Value, "Sat");
    // The first row of June holds six blanks and day 1, so the columns line up only if blanks take
    // the same room as real days. A larger y is higher up, which puts the names above the cells.
    for (std::size_t column = 0; column < names.size(); ++column) {
        EXPECT_NEAR(names[column]->Position().x, cells[column]->GetNode().Position().x, 0.5f) << column;
        EXPECT_GT(names[column]->Position().y, cells[column]->GetNode().Position().y) << column;
    }
    EXPECT_EQ(Cell(panel, 1).GetNode().Position().x, cells[6]->GetNode().Position().x);  // 1 June 2024 is a Saturday.
}

TEST_F(DailyTest, AllDaysWonUpToTodaySelectToday) {
    // With days 1 to 20 won, June has no open day up to today, so the calendar falls back to May
    // and its last day. Paging forward again finds nothing left to win and settles on today, the
    // 20th.
    for (int day = 1; day <= 20; ++day) Win(chrono::year(2024) / 6 / day);
    DailyPanel& panel = OpenCalendar();
    EXPECT_EQ(panel.ShowDayData->Value, "May 2024");
    EXPECT_EQ(panel.intNewDay, 31);
    TapNode(*Named(panel, "next").at(0));
    EXPECT_EQ(panel.intNewDay, 20);
}

TEST_F(DailyTest, ADailyIsPlayedSurvivesARelaunchAndIsCrownedWhenWon) {
    DailyPanel& panel = OpenCalendar();
    // Read before the tap, because starting the daily has to add one game to these statistics.
    const int played = GetModel<HallModel>().GetStatisticsOneCard().GamesPlayed;
    TapNode(*Named(panel, "play").at(0));
    Settle();
    EXPECT_FALSE(IsOpen(PrefabRes::GAME_DAILY));
    EXPECT_TRUE(Game().IsDaily);
    EXPECT_EQ(Game().ChallengeTime, kToday);
    EXPECT_EQ(GetModel<HallModel>().GetStatisticsOneCard().GamesPlayed, played + 1);
    // A move is made first, so the comparison after the relaunch covers a game in progress and not
    // just a fresh deal.
    Move(Klondike::PilesType::Stock, Klondike::PilesType::Waste, 1, Hand::Taps);
    const auto cards = Game().GameCards;

    Relaunch();
    // The date and the levels are set up again after the relaunch, in the same order as in the
    // fixture's constructor.
    SetToday(kToday);
    SendCommand<InitLevelCommands>(LevelRes::DailyLevels);
    EXPECT_TRUE(Game().IsDaily);
    EXPECT_EQ(Game().GameCards, cards);

    // The win flow records the day, then opens the calendar on it.
    Win(kToday);
    DailyPanel& crowned = OpenCalendar(true, kToday);
    EXPECT_TRUE(crowned.Shield->IsActiveSelf());
    // The win is already recorded, yet the calendar first shows the day as open and the count
    // without it; the crown brings both up to date when it lands.
    EXPECT_FALSE(Cell(crowned, 20).Complete->IsActiveSelf());
    EXPECT_EQ(crowned.MonthPassNum->Value.substr(0, 2), "0/");
    // OpenCalendar has already spent 0.5 s, so the two checks fall at 1.9 s and 2.1 s, on either
    // side of the crown's two seconds.
    Wait(1.4f);
    EXPECT_TRUE(crowned.Shield->IsActiveSelf()) << "the crown takes two seconds";
    Wait(0.2f);
    EXPECT_FALSE(crowned.Shield->IsActiveSelf());
    EXPECT_TRUE(Cell(crowned, 20).Complete->IsActiveSelf());
    EXPECT_EQ(crowned.MonthPassNum->Value, "1/30");
    EXPECT_EQ(crowned.PlayText->Value, "Replay");

    // Closing it moves on to a normal deal.
    TapNode(*Named(crowned, "close").at(0));
    Settle();
    EXPECT_FALSE(Game().IsDaily);
}

TEST_F(DailyTest, AnOlderDayWonAgainCountsUpFromNothingInAMonthWithoutWins) {
    const year_month_day older = chrono::year(2024) / 5 / 3;
    // The second win repeats a day that is already recorded, and the success flag must still be
    // set afterwards.
    Win(older);
    Win(older);
    ASSERT_TRUE(GetModel<HallModel>().isSuccessDaily);
    DailyPanel& panel = OpenCalendar(true, older);
    // The won day lies in May but June is shown, so no crown is played: the shield stays off, and
    // the count is still 0/30 two seconds after opening.
    EXPECT_EQ(panel.ShowDayData->Value, "Jun 2024");
    EXPECT_FALSE(panel.Shield->IsActiveSelf());
    EXPECT_EQ(panel.MonthPassNum->Value, "0/30");
    Wait(1.5f);
    EXPECT_EQ(panel.MonthPassNum->Value, "0/30");
}

TEST_F(DailyTest, Screenshots) {
    Win(kToday);
    Win(chrono::year(2024) / 6 / 3);
    Shots("daily", [this] { OpenCalendar(); });
}

}  // namespace
}  // namespace Tovrin::Testing
