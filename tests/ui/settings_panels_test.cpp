/*
 * Tests the settings, statistics and quit menu panels against the table and the models behind
 * them. A test opens a panel as a player would or directly, taps its nodes, then compares the rows
 * or texts shown with the models, the store and the table. The mode and the device's locale are
 * shared by the steps of a test, so a test that changes them for a while sets them back.
 * Statistics are kept apart for draw one and draw three, and several tests rely on one not
 * touching the other.
 */
#include <fstream>

#include "app/app_queries.h"
#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "engine/store/key_value_store.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/scale_ani_btn.h"
#include "klondike/statistics_commands.h"
#include "panels_fixture.h"
#include "ui/quit_menu/game_quit_menu.h"
#include "ui/settings/set_panel.h"
#include "ui/statistics/statistics_panel.h"

namespace Tovrin::Testing {
namespace {

using Klondike::PilesType;

// Finds rows and buttons anew at each call instead of keeping them, since tests close and reopen
// the panels. The accessors throw when their panel is not open, which ends the test at that point.
class SettingsTest : public PanelsTest {
protected:
    SetPanel& Settings() { return Open<SetPanel>(PrefabRes::GAME_SETTING); }

    void OpenSettings() {
        SendCommand<ClickSettingCommand>();
        Wait(0.5f);
    }

    // Keeps the order of the children, so an index is a row's place in the list. Each child is
    // expected to carry a SetItem, as the callers read the rows unchecked.
    std::vector<SetItem*> Rows(Node& container) {
        std::vector<SetItem*> rows;
        for (Node* child : container.Children()) rows.push_back(child->Get<SetItem>());
        return rows;
    }

    // Looks through the switches first and then the arrow rows. A type that the present mode
    // leaves out throws, so the caller never gets an empty reference.
    SetItem& Row(SetItemType type) {
        for (Node* list : {Settings().Container1.Get(), Settings().Container2.Get()}) {
            for (SetItem* row : Rows(*list)) {
                if (row->itemData.Type == type) return *row;
            }
        }
        throw std::runtime_error("no such row");
    }

    StatisticsPanel& Statistics() { return Open<StatisticsPanel>(PrefabRes::GAME_STATISTICS); }
    // The texts in the panel's order: wins, win rate, games played, fastest time, average time,
    // fewest moves, average moves. Index 2 is thus the number of games played.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& text : Statistics().DataList) texts.push_back(text->Value);
        return texts;
    }
    // Takes the first visible node of that name; with none, `at` throws instead of tapping
    // elsewhere.
    void TapButton(const UIPanel& panel, const std::string& name) { TapNode(*Named(panel, name).at(0)); }
};

TEST_F(SettingsTest, RowsFollowTheModeAndTheZebraEndsOnTheClosingRow) {
    OpenSettings();
    const auto switches = Rows(*Settings().Container1);
    const auto arrows = Rows(*Settings().Container2);
    ASSERT_EQ(switches.size(), 8u);
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_EQ(switches[2]->itemData.Type, SetItemType::draw3);
    EXPECT_FALSE(switches[0]->ColorBg->IsActiveSelf());
    EXPECT_TRUE(switches[1]->ColorBg->IsActiveSelf());
    // Row 7 would carry the stripe by its odd index, but as the last switch it has the closing
    // background instead.
    EXPECT_TRUE(switches[7]->BgEnd->IsActiveSelf());
    EXPECT_FALSE(switches[7]->ColorBg->IsActiveSelf());
    EXPECT_FALSE(arrows[2]->BgEnd->IsActiveSelf());
    EXPECT_FALSE(arrows[2]->ColorBg->IsActiveSelf());
    EXPECT_TRUE(arrows[0]->ArrowObj->IsActiveSelf());
    EXPECT_FALSE(arrows[0]->SwitchObj->IsActiveSelf());
    // The left-hand row shows the opposite of the stored right hand.
    EXPECT_FALSE(Row(SetItemType::rightHand).IsOn());

    ClosePanels();
    // The mode changes while the panel is closed, so the rows counted next come from a fresh
    // opening. The journey has six switches instead of eight, and without the draw3 row rightHand
    // moves up to index 2.
    Game().SetMode(ENUM_GAME_MODE::pushMap);
    OpenSettings();
    const auto journeyRows = Rows(*Settings().Container1);
    ASSERT_EQ(journeyRows.size(), 6u);
    EXPECT_EQ(journeyRows[2]->itemData.Type, SetItemType::rightHand);
    EXPECT_TRUE(journeyRows[5]->BgEnd->IsActiveSelf());
    Game().SetMode(ENUM_GAME_MODE::normal);
}

TEST_F(SettingsTest, EverySwitchTakesEffectIsStoredAndSurvivesARelaunch) {
    OpenSettings();
    auto& hall = GetModel<HallModel>();
    // Copied before the taps, because the checks after the relaunch still need the values from
    // before.
    const bool quickPlay = hall.QuickPlayState;
    const bool ads = hall.ADSState;
    for (const SetItemType type : {SetItemType::moves, SetItemType::rightHand, SetItemType::quickPlay,
                                   SetItemType::AutoHints, SetItemType::largerNum, SetItemType::sound}) {
        SCOPED_TRACE(EnumName(type));
        // Only the change is checked here, so the loop needs no knowledge of each switch's first
        // state.
        const bool before = Row(type).IsOn();
        TapNode(Row(type).GetNode());
        EXPECT_EQ(Row(type).IsOn(), !before);
    }
    // The row started off with the right hand stored, so one tap turns the left hand on and clears
    // RightHandState.
    EXPECT_TRUE(Table().GameSetting.LeftHand);
    EXPECT_EQ(Table().GameSetting.QuickPlay, !quickPlay);
    EXPECT_FALSE(AudioKit::Settings().IsOn.Value());
    ExpectViewsMatchModel();

    // The ads switch moves only when the setting has changed.
    TapNode(Row(SetItemType::ads).GetNode());
    EXPECT_EQ(hall.ADSState, !ads);
    EXPECT_EQ(Row(SetItemType::ads).IsOn(), !ads);
    TapNode(*Named(Settings(), "close").at(0));
    EXPECT_FALSE(IsOpen(PrefabRes::GAME_SETTING));

    Relaunch();
    // Fetched again, so that the checks do not rest on the reference taken before the relaunch.
    const auto& stored = GetModel<HallModel>();
    // The fixture switches ads and quick play off at every launch, so their stored values speak for them.
    EXPECT_EQ(Store().GetInt(StorageKeys::SetViewAds, -1), !ads);
    EXPECT_FALSE(stored.MovesState.Value());
    EXPECT_FALSE(stored.RightHandState);
    EXPECT_EQ(Store().GetInt(StorageKeys::SetViewQuickplay, -1), !quickPlay);
    EXPECT_FALSE(stored.AutoHintsState);
    EXPECT_TRUE(stored.LargerNum);
    EXPECT_FALSE(AudioKit::Settings().IsOn.Value());
    EXPECT_TRUE(Table().GameSetting.LeftHand);
    OpenSettings();
    EXPECT_TRUE(Row(SetItemType::rightHand).IsOn());
    EXPECT_TRUE(Row(SetItemType::largerNum).IsOn());
}

/// The two switches that the table obeys without a word: the idle hint and the card numbers, on the cards now on the
/// table and on those of the next deal.
TEST_F(SettingsTest, TheHintAndNumberSwitchesActOnTheTable) {
    // Each face-up card must show exactly one of its two number views. The count at the end keeps
    // the check from passing on a table with no face-up card.
    const auto showsLargeNumbers = [this](bool larger) {
        int faceUp = 0;
        for (const auto& [id, card] : Table().Cards) {
            if (!card->FaceUp) continue;
            ++faceUp;
            EXPECT_EQ(card->CardView->LargerValue->GetNode().IsActiveSelf(), larger) << card->ToString();
            EXPECT_EQ(card->CardView->Value->IsEnabled(), !larger) << card->ToString();
        }
        EXPECT_GT(faceUp, 0);
    };
    const Node& hint = Table().HintLayer->GetNode();
    // Opens and closes the settings around a single tap, so the table is free again when its cards
    // and hint are checked.
    const auto flip = [this](SetItemType type) {
        OpenSettings();
        TapNode(Row(type).GetNode());
        TapNode(*Named(Settings(), "close").at(0));
    };
    Deal(SelfPlayingDeal());
    showsLargeNumbers(false);

    flip(SetItemType::AutoHints);
    flip(SetItemType::largerNum);
    showsLargeNumbers(true);
    // Far longer than the 16 seconds after which the hint does appear at the end of this test, so
    // its absence comes from the switch and not from a short wait.
    Wait(30);
    EXPECT_FALSE(hint.IsActive());
    // A second deal shows that both settings also hold for cards laid out after the switch.
    Deal(SelfPlayingDeal());
    showsLargeNumbers(true);
    Wait(30);
    EXPECT_FALSE(hint.IsActive());

    flip(SetItemType::AutoHints);
    flip(SetItemType::largerNum);
    showsLargeNumbers(false);
    Wait(16);
    EXPECT_TRUE(hint.IsActive());
}

TEST_F(SettingsTest, StatisticsShowBothModesAndAResetClearsOnlyTheShownOne) {
    auto& hall = GetModel<HallModel>();
    // The figures agree with each other: 2 wins in 3 games give 66.67%, 2408 seconds over 2 wins
    // give 1204, and 174 moves over 2 wins give 87.
    const StatisticsData drawOne{.GamesWon = 2,
                                 .WinRate = 2.0f / 3,
                                 .GamesPlayed = 3,
                                 .FastestWin = 83.4f,
                                 .AvgTimeWin = 1204,
                                 .TotalTimeToWin = 2408,
                                 .FewestMoves = 87,
                                 .AvgMoves = 87,
                                 .TotalMoves = 174,
                                 .Score = 900};
    SetStatistics(hall, false, drawOne);
    // Two games without a win: the counts and the rate read as zeros, while times and moves have
    // nothing to show and read as dashes. With no games at all, all seven texts are dashes.
    SetStatistics(hall, true, {.GamesPlayed = 2});
    const std::vector<std::string> drawOneTexts{"2", "66.67%", "3", "83.4s", "1,204.0s", "87", "87.0"};
    const std::vector<std::string> givenUp{"0", "0.00%", "2", "-", "-", "-", "-"};
    const std::vector<std::string> dashes(7, "-");
    EXPECT_EQ(StatisticsTexts({}), dashes);
    // The rate takes the device's decimal mark; the times and moves read the same everywhere.
    const std::string locale = Device().Locale;
    for (const auto& [language, rate] : {std::pair{"de_DE", "66,67%"}, {"pt_BR", "66,67%"}, {"ja_JP", "66.67%"}}) {
        Device().Locale = language;
        EXPECT_EQ(StatisticsTexts(drawOne)[1], rate) << language;
        EXPECT_EQ(StatisticsTexts(drawOne)[4], "1,204.0s") << language;
    }
    // Put back before the panel opens, since the texts expected below use the decimal point.
    Device().Locale = locale;

    OpenSettings();
    TapNode(*Named(Settings(), "statisticsBtn").at(0));
    Wait(0.5f);
    EXPECT_FALSE(IsOpen(PrefabRes::GAME_SETTING));
    EXPECT_EQ(Shown(), drawOneTexts);
    TapButton(Statistics(), "tab3");
    EXPECT_EQ(Shown(), givenUp);
    TapButton(Statistics(), "reset");
    EXPECT_EQ(Shown(), dashes);
    EXPECT_EQ(hall.GetStatisticsThreeCard(), StatisticsData{});
    EXPECT_EQ(hall.GetStatisticsOneCard(), drawOne);
    // A stored 0 is told from a missing key by the default of -1: the reset writes to the store as
    // well as to the model.
    EXPECT_EQ(Store().GetInt(StorageKeys::StaGamePlayed3, -1), 0);
    TapButton(Statistics(), "tab1");
    EXPECT_EQ(Shown(), drawOneTexts);
    // This tab was already tapped a moment ago, so the button's click interval is waited out
    // before it is tapped again.
    Wait(ScaleAniBtn::ClickTimeInterval);
    // Going to the other tab and back shows that the reset lasts beyond the first redraw.
    TapButton(Statistics(), "tab3");
    EXPECT_EQ(Shown(), dashes);
    // Back to the settings.
    TapNode(*Named(Statistics(), "close").at(0));
    Wait(0.5f);
    EXPECT_FALSE(IsOpen(PrefabRes::GAME_STATISTICS));
    EXPECT_TRUE(IsOpen(PrefabRes::GAME_SETTING));
}

TEST_F(SettingsTest, ThePopUpCountsAGiveUpOnlyWhenTheTableTakesTheNewDeal) {
    // Gives the menu of this opening. A deal closes the panel, so each later step calls this again
    // and does not use an older pointer.
    const auto openMenu = [this] {
        UIKit::OpenPanel(PrefabRes::QUIT_MENU, {.CloseAudio = false});
        Wait(0.5f);
        return &Open<GameQuitMenu>(PrefabRes::QUIT_MENU);
    };
    auto& hall = GetModel<HallModel>();
    GameQuitMenu* menu = openMenu();
    for (const char* name : {"newDeal", "random", "restart", "daily", "statistics"}) {
        EXPECT_EQ(Named(*menu, name).size(), 1u) << name;
    }
    // In the prop plan B the solution moves here from the bottom menu.
    EXPECT_EQ(Named(*menu, "solution").size(), SendQuery<GetPropABTestQuery>() == DevicePlan::planB ? 1u : 0u);
    EXPECT_TRUE(Named(*menu, "journey").empty());
    EXPECT_TRUE(menu->RedDot->IsActiveSelf());

    // Kept to show that the random deal really brings another level, besides counting the game
    // given up.
    const auto level = GetModel<LevelModel>().CurLevel->CurLevel;
    TapButton(*menu, "random");
    Settle();
    EXPECT_FALSE(IsOpen(PrefabRes::QUIT_MENU));
    EXPECT_EQ(hall.GetStatisticsOneCard().GamesPlayed, 1);
    EXPECT_NE(GetModel<LevelModel>().CurLevel->CurLevel, level);

    // A table that refuses the deal keeps the game, and nothing is counted.
    SendEvent(SetGameLayerCanTouchEvent{false});
    const auto kept = GetModel<LevelModel>().CurLevel->CurLevel;
    TapButton(*openMenu(), "newDeal");
    Settle();
    EXPECT_EQ(hall.GetStatisticsOneCard().GamesPlayed, 1);
    EXPECT_EQ(GetModel<LevelModel>().CurLevel->CurLevel, kept);
    // The table takes touches again before the restart, which keeps the level and adds no game:
    // the count stays at 1.
    SendEvent(SetGameLayerCanTouchEvent{true});

    TapButton(*openMenu(), "restart");
    Settle();
    EXPECT_EQ(hall.GetStatisticsOneCard().GamesPlayed, 1);
    EXPECT_EQ(GetModel<LevelModel>().CurLevel->CurLevel, kept);

    TapButton(*openMenu(), "statistics");
    Wait(0.5f);
    // The panel agrees with the model: of all the deals above, only the random one was counted.
    EXPECT_EQ(Shown()[2], "1");

    ClosePanels();
    Game().SetMode(ENUM_GAME_MODE::pushMap);
    menu = openMenu();
    EXPECT_EQ(Named(*menu, "journey").size(), 1u);
    EXPECT_TRUE(Named(*menu, "random").empty());
    Game().SetMode(ENUM_GAME_MODE::normal);
}

// Each mode gets one win and one game given up, so its record must read 1 win, 50.00% and 2 games.
// The draw-one round comes second and still expects the same numbers, which holds only if the
// draw-three games are counted apart.
TEST_F(SettingsTest, StatisticsFollowWinsAndAGiveUpInBothModes) {
    for (const auto& [file, draw3] : {std::pair{"draw3.txt", true}, {"draw1.txt", false}}) {
        SCOPED_TRACE(file);
        std::ifstream lines(Device().ContentFolder / "server/solutions" / file);
        std::string deal, solution;
        // The file's first word is the deal and the second is the solution that wins it.
        lines >> deal >> solution;
        Deal(deal, draw3);
        Play(solution, Hand::Taps);
        // No cards left in play means that the solution ran to its end; without the win the
        // numbers below would mean nothing.
        ASSERT_TRUE(Game().GameCards.empty());
        // Past the victory show, to the result.
        Wait(10);
        ClosePanels();
        // The same deal again, left through the menu without a move, is the game given up.
        Deal(deal, draw3);
        UIKit::OpenPanel(PrefabRes::QUIT_MENU);
        Wait(0.5f);
        TapButton(Open<GameQuitMenu>(PrefabRes::QUIT_MENU), "newDeal");
        Settle();
        const StatisticsData record = GetStatistics(GetModel<HallModel>(), draw3);
        const auto texts = StatisticsTexts(record);
        EXPECT_EQ(texts[0], "1");
        EXPECT_EQ(texts[1], "50.00%");
        EXPECT_EQ(texts[2], "2");
        EXPECT_EQ(texts[5], std::to_string(record.FewestMoves));
        // With a single win the fewest moves and the average are the same number.
        EXPECT_EQ(record.FewestMoves, record.AvgMoves);
        EXPECT_NE(texts[3], "-");
    }
}

TEST_F(SettingsTest, TenQuickTapsOpenTheTestPanel) {
    UIKit::OpenPanel(PrefabRes::QUIT_MENU);
    Wait(0.5f);
    auto& menu = Open<GameQuitMenu>(PrefabRes::QUIT_MENU);
    const Node& spot = *Named(menu, "testSpot").at(0);
    // Nine taps stay one short, and the pause then clears the count. If it did not, the first tap
    // of the next series would be the tenth.
    for (int tap = 0; tap < 9; ++tap) TapNode(spot);
    Wait(1.6f);
    EXPECT_EQ(menu.activeCount, 0);
    for (int tap = 0; tap < 10; ++tap) TapNode(spot);
    EXPECT_TRUE(IsOpen(PrefabRes::GAME_TEST));
    // Opening the panel clears the count too, so another opening takes ten new taps.
    EXPECT_EQ(menu.activeCount, 0);
}

TEST_F(SettingsTest, Screenshots) {
    Shots("settings", [this] { OpenSettings(); });
    // The function runs once per language with all panels closed, so it has to open the settings
    // itself before it goes on to the statistics.
    Shots("statistics", [this] {
        OpenSettings();
        OpenStatisticsPanel(PrefabRes::GAME_SETTING);
    });
    Shots("quit_menu", [] { UIKit::OpenPanel(PrefabRes::QUIT_MENU); });
}

}  // namespace
}  // namespace Tovrin::Testing
