/*
 * Tests the bars around the card table and the panels that belong to them: undo and hints, the
 * wand and reveal lessons, leaving a journey level, task texts in many languages, results and
 * giving up. Most table tests open both bars, deal a known game, then press buttons or send events
 * and compare labels, models and event counts. Waits let animations and the buttons' click
 * interval pass, and Settle lets deals and moves finish. Texts in other languages are read by
 * switching the device's locale and reloading the language file, after which the old locale is put
 * back.
 */
#include <gmock/gmock.h>

#include "app/config_model.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/text/text.h"
#include "framework/resources/localization.h"
#include "framework/ui/scale_ani_btn.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_tasks.h"
#include "klondike/card_utillity.h"
#include "klondike/commands_stack_utility.h"
#include "sdk/ads.h"
#include "table/table_fixture.h"
#include "ui/menus/game_hint_tip.h"
#include "ui/menus/game_menu.h"
#include "ui/menus/game_top_menu.h"
#include "ui/menus/journey_task_text.h"
#include "ui/panel_data.h"
#include "ui/quit_menu/game_quit_menu.h"
#include "ui/result/game_result.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Klondike::Testing {
namespace {

// The 52 characters stand for one card each, and the first is the card dealt to Table1. kOpening
// is a run of moves that fits this deal, so the two have to change together.
const std::string kDeal = "IDpV4GJmMBeoHZa5TCnU1Wc8fO39kYAg6dl0XjSPLE2R7QbKiNhF";
const std::string kOpening = "cSW1WF1cSW1WH1bSW1WI1";

using Target = PushMapTaskTargetType;
using Limit = PushMapTaskLimitType;

/// The table with both bars, as the start-up scene leaves it.
class MenusTest : public TableTest {
protected:
    // Has to run before Menu() or Top() is used: both dereference what GetPanel finds, and it
    // finds nothing for a panel that is not open.
    void OpenMenus() {
        const PanelOptions menu{.Level = UILevel::Menu, .Action = PanelOpenAction::Normal, .IsReport = false};
        UIKit::OpenPanel(PrefabRes::TOP_MENU, menu);
        UIKit::OpenPanel(PrefabRes::GAME_MENU, menu);
        Wait(0.1f);
    }

    GameMenu& Menu() { return *UIKit::GetPanel<GameMenu>(PrefabRes::GAME_MENU); }
    GameTopMenu& Top() { return *UIKit::GetPanel<GameTopMenu>(PrefabRes::TOP_MENU); }

    // Taps the place where the button stands on the screen, so the press takes the way of a real
    // touch. The ASSERT leaves only this function: on an inactive button the failure is recorded,
    // no tap is sent, and the calling test goes on.
    void Press(const Node& button) {
        ASSERT_TRUE(button.IsActive()) << button.Name;
        Tap(ScreenPosition(button));
    }
    /// The lesson or the ad prompt that a press opened.
    void CloseAllButMenus() {
        // The two bars are told apart by address, so both must be open when this runs.
        for (UIPanel* panel : UIKit::OpenPanels()) {
            if (panel != &Menu() && panel != &Top()) UIKit::ClosePanel(*panel);
        }
        Wait(0.5f);
    }
    // The path starts at the panel's own node and must exist there, since the result is
    // dereferenced.
    Node& Button(UIPanel& panel, const char* path) { return *panel.GetNode().Find(path); }
    /// A journey level's task as a device in this locale tells it; the device then speaks its own language again.
    static std::string TaskTextIn(const char* locale, Target target, Limit limit, const std::vector<int>& param) {
        const std::string own = Device().Locale;
        Device().Locale = locale;
        // The texts come from the loaded language file, so a change of Locale is followed by a
        // reload, both here and when the device's own locale returns. The text is kept as a string
        // of its own before the second reload.
        Localization::LoadLocalLanguageFile();
        std::string text = JourneyTaskText(target, limit, param);
        Device().Locale = own;
        Localization::LoadLocalLanguageFile();
        return text;
    }

    // Counts events of one type from this call on; earlier ones are missed, so it is called before
    // the action under test. The handler shares ownership of the counter, which therefore stays
    // valid as long as either the handler or the test holds it.
    template <class Event>
    std::shared_ptr<int> Count() {
        auto count = std::make_shared<int>(0);
        RegisterEvent<Event>([count](const Event&) { ++*count; });
        return count;
    }
};

TEST_F(MenusTest, BottomBarPlaysTheGameAndGivesWayToAutoCollect) {
    OpenMenus();
    Deal(kDeal);
    Play(kOpening, Hand::Taps);
    // Taken after the opening and before the drag, so the undo must bring back precisely this
    // position. The label is compared with the model's own count, which leaves open how an undo
    // changes that count.
    const GameCards before = Game().GameCards;
    Play("FE2", Hand::Drags);
    EXPECT_EQ(Top().MovesText->Value, std::to_string(Game().Moves.Value()));

    Press(Button(Menu(), "play/undo"));
    Settle();
    EXPECT_EQ(Game().GameCards, before);
    EXPECT_EQ(Top().MovesText->Value, std::to_string(Game().Moves.Value()));
    ExpectViewsMatchModel();

    // Lets the click interval pass after the undo press, so that the next press on the bar is
    // taken.
    Wait(ScaleAniBtn::ClickTimeInterval);
    Press(Button(Menu(), "play/hint"));
    Wait(0.2f);
    auto* caption = UIKit::GetPanel<GameHintTip>(PrefabRes::GAME_HINT_MENU);
    ASSERT_NE(caption, nullptr);
    // Only the start is compared, because the total after the slash depends on the position.
    EXPECT_THAT(caption->Num->Value, testing::StartsWith("Move:1/"));
    Wait(10);
    EXPECT_EQ(UIKit::GetPanel(PrefabRes::GAME_HINT_MENU), nullptr) << "the last caption closes by itself";

    // ShowAutoCollectEvent swaps the normal bar for the collect button. Pressing that button sends
    // one AutoCollectionEvent and hides it, and ShowMenuEvent brings the normal bar back.
    const auto collections = Count<AutoCollectionEvent>();
    SendEvent<ShowAutoCollectEvent>();
    EXPECT_TRUE(Menu().AutoBtn->IsActive());
    EXPECT_FALSE(Menu().MenuObj->IsActive());
    Press(*Menu().AutoBtn);
    EXPECT_EQ(*collections, 1);
    EXPECT_FALSE(Menu().AutoBtn->IsActive());
    SendEvent<ShowMenuEvent>();
    EXPECT_TRUE(Menu().MenuObj->IsActive());

    // The target is a world position while the lamp belongs to the menu, so the two are compared
    // in screen coordinates. The lamp has to be on the card 0.3 s after the event and gone by 0.9
    // s.
    const Vec2 waste = Table().Pile(PilesType::Waste).GetLow()->GetNode().Position();
    SendEvent(ShowHintLightEvent{.targetPos = waste, .gameCamera = &Camera::Main()});
    const Node& lamp = Menu().ani_lamp->GetNode();
    Wait(0.3f);
    ASSERT_TRUE(lamp.IsActive());
    EXPECT_LT(glm::distance(ScreenPosition(lamp), Camera::Main().WorldToScreen(waste)), 1.0f);
    Wait(0.6f);
    EXPECT_FALSE(lamp.IsActive());
}

TEST_F(MenusTest, WandAndRevealTeachThreeTimesThenAskForAnAd) {
    // The plan is chosen before the bars open, so they come up with the solution button hidden;
    // the update event sent afterwards must not bring it out.
    GetModel<ConfigModel>().CommonConfig.propTest140 = ABTest::UseB;
    OpenMenus();
    EXPECT_FALSE(Menu().SolutionObj->IsActive());
    SendEvent(UpdateSolutionBtnViewEvent{true});
    EXPECT_FALSE(Menu().SolutionObj->IsActive()) << "the solution lives in the pop-up menu in this plan";

    auto& hall = GetModel<HallModel>();
    // Without an ad to be had, a press beyond the lessons cannot go on to use the wand.
    sdk::Ads().Fill = false;
    // The lesson count goes 1, 2, 3 and stays at 3 on the fourth press. The ad mark shows from the
    // third press on, when the lessons are used up and the next press asks for an ad.
    for (int press = 1; press <= 4; ++press) {
        Press(*Menu().MagicBtn);
        Wait(ScaleAniBtn::ClickTimeInterval);
        UIKit::ClosePanel(PrefabRes::HALL_MAGIC_WAND_TIP_PANEL);
        Wait(0.5f);
        EXPECT_EQ(hall.HallMagicTipPopCount, std::min(press, 3));
        EXPECT_EQ(Menu().magicAdObj->IsActiveSelf(), press >= 3);
        CloseAllButMenus();
    }
    // The flag marks a reveal as under way. A count still at 0 shows that the press was dropped
    // before any lesson was counted.
    hall.isUsingPerspective = true;
    Press(*Menu().perspectiveObj);
    EXPECT_EQ(hall.HallPerspectiveTipPopCount, 0) << "a press during a reveal does nothing";
    ClosePanels();
}

TEST_F(MenusTest, LeavingAJourneyLevelReportsItAndDealsANormalGame) {
    OpenMenus();
    Deal(kDeal);
    // The mode changes on a game already dealt, so ShowMenuEvent is sent to make the bar show
    // itself anew, this time with the exit button that the loop presses.
    Game().SetMode(ENUM_GAME_MODE::pushMap);
    SendEvent<ShowMenuEvent>();
    Wait(0.1f);
    const auto reports = Count<LevelReportEvent>();
    // Declining comes first because leaving ends the level and takes the exit button away. A no
    // closes the question without a report, and it can then be asked again; a yes sends one
    // report.
    for (const bool leave : {false, true}) {
        Press(*Menu().ctn_btnExit);
        auto* question = UIKit::GetPanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP);
        ASSERT_NE(question, nullptr);
        // The answers are called straight from the panel's data, so the test does not depend on
        // how the question lays out its buttons. The ASSERT stops the test before data of another
        // kind could be dereferenced.
        const auto* data = question->Info.Data.As<CommonQuestionTipPanelData>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->des, Localization::GetString("quit_journey"));
        (leave ? data->yesAction : data->noAction)();
        Settle();
        EXPECT_EQ(UIKit::GetPanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP), nullptr);
        EXPECT_EQ(*reports, leave ? 1 : 0);
        Wait(ScaleAniBtn::ClickTimeInterval);
    }
    EXPECT_EQ(Game().Mode(), ENUM_GAME_MODE::normal);
    EXPECT_FALSE(Menu().ctn_btnExit->IsActiveSelf());
    ExpectViewsMatchModel();
}

TEST_F(MenusTest, TopBarFollowsTheSettingAndTheClock) {
    OpenMenus();
    Deal(kDeal);
    // One setting governs both fields: turning it off hides the clock along with the moves.
    GetModel<HallModel>().MovesState = false;
    EXPECT_FALSE(Top().MovesObj->IsActiveSelf());
    EXPECT_FALSE(Top().TimeObj->IsActiveSelf());
    GetModel<HallModel>().MovesState = true;
    // The labels are read with no wait in between, so a change in the model must reach them at
    // once. 75 seconds are 1 × 60 + 15, shown as 01:15.
    Game().TimeCount = 75;
    EXPECT_EQ(Top().TimeText->Value, "01:15");
    Game().Score = 120;
    EXPECT_EQ(Top().ScoreText->Value, "120");
    EXPECT_FALSE(Top().TaskObj->IsActiveSelf());

    bool calledBack = false;
    // The callback writes to a local variable, so it has to run before the test ends; the four
    // seconds waited below outlast the caption. The table is locked as soon as the event has been
    // sent.
    SendEvent(ShowPushMapEndTipEvent{.Callback = [&] { calledBack = true; }, .Type = PushMapTaskLimitType::TimeLimit});
    EXPECT_EQ(Top().endText->Value, "Time’s up");
    EXPECT_FALSE(Table().CanTouch) << "the caption holds the table until its sender gives it back";
    Wait(4);
    EXPECT_TRUE(calledBack);
    EXPECT_FALSE(Top().EndTipObj->IsActiveSelf());
}

TEST_F(MenusTest, JourneyTaskTextNamesTheTargetAndTheLimitAndRefusesShortRows) {
    const std::string seven = CardUtillity::GetLightCardValueTMP(7);
    // A row starts with the limit, in moves or seconds, and goes on with the target's own values:
    // {40, 2, 7} means 40 moves, two cards, rank 7. Without a limit the first value keeps its
    // place but is not shown.
    EXPECT_EQ(JourneyTaskText(Target::NumToFoundation, Limit::StepLimit, {40, 2, 7}),
              "Move two " + seven + "s to the foundations in 40 moves");
    EXPECT_EQ(JourneyTaskText(Target::NumToFoundation, Limit::NoLimit, {0, 4, 7}),
              "Move all four " + seven + "s to the foundations");
    // For a colour target, the colour stands between count and rank: {90, 2, 1, 12} means 90
    // seconds (01:30), two cards, red, rank 12. Two is as many as a colour has of one rank, hence
    // "both".
    EXPECT_EQ(JourneyTaskText(Target::ColorToFlip, Limit::TimeLimit, {90, 2, 1, 12}),
              "Turn up both red " + CardUtillity::GetCardValueTMP(12, false) + "s within 01:30");
    // An unknown target, or a row too short for its target, gives no text instead of a wrong one.
    // ColorToFoundation has three of its four values here, CardToFlip has only its limit, and
    // FinishGame lacks even that.
    EXPECT_EQ(JourneyTaskText(Target::Unknown, Limit::NoLimit, {0}), "");
    EXPECT_EQ(JourneyTaskText(Target::ColorToFoundation, Limit::NoLimit, {0, 1, 1}), "");
    EXPECT_EQ(JourneyTaskText(Target::CardToFlip, Limit::StepLimit, {40}), "");
    EXPECT_EQ(JourneyTaskText(Target::FinishGame, Limit::NoLimit, {}), "");
    // A time limit is written as minutes and seconds, 125 being 2 × 60 + 5, while a step limit
    // stays a plain number.
    EXPECT_EQ(JourneyLimitText(Limit::TimeLimit, 125), "02:05");
    EXPECT_EQ(JourneyLimitText(Limit::StepLimit, 60), "60");
}

TEST_F(MenusTest, ClearColumnTextNamesTheOneColumnToEmpty) {
    struct Case {
        const char* Locale;
        Limit Kind;
        int Amount;
        std::string Shown;
    };
    // The amount becomes the first value of the row and the column, 3, the second. 255 seconds are
    // 4 × 60 + 15, hence 04:15. Under NoLimit the amount has no effect, and the sentence ends
    // after the column.
    const std::vector<Case> cases{
        {"en_US", Limit::NoLimit, 0, "Empty column 3"},
        {"en_US", Limit::StepLimit, 40, "Empty column 3 in 40 moves"},
        {"en_US", Limit::TimeLimit, 255, "Empty column 3 within 04:15"},
        {"ru_RU", Limit::NoLimit, 0, "Освободите столбец 3"},
        {"ru_RU", Limit::StepLimit, 40, "Освободите столбец 3 за 40 ходов"},
        {"de_DE", Limit::TimeLimit, 255, "Leere Spalte 3 innerhalb von 04:15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TaskTextIn(c.Locale, Target::ClearTableColumn, c.Kind, {c.Amount, 3}), c.Shown) << c.Locale;
    }
}

TEST_F(MenusTest, JourneyTaskTextGivesEachCountThePluralFormOfItsLanguage) {
    // Bound has a default value, so it stands last and the rows limited by moves can leave it out;
    // only rows with a time limit or none at all spell it out.
    struct Case {
        const char* Locale;
        Target Kind;
        std::vector<int> Param;
        std::string Shown;
        Limit Bound = Limit::StepLimit;
    };
    // Mind the two ways of naming a colour: in a task row 1 is red and 0 is black, while
    // GetCardValueTMP takes true for black and false for red.
    constexpr int kRed = 1, kBlack = 0, kSpades = 3, kAce = 1, kTwo = 2, kJack = 11, kQueen = 12, kKing = 13;
    const std::string spades = CardUtillity::GetCardSuitTMP(kSpades);
    const std::string blackTwo = CardUtillity::GetCardValueTMP(2, true),
                      redTwo = CardUtillity::GetCardValueTMP(2, false);
    // Expected texts are built with the same helpers that supply the card names, so a change in
    // how cards are drawn does not break the wording checks. Targets that name just a rank use
    // rank, and those that name a colour use red or black.
    const auto rank = [](int value) { return CardUtillity::GetLightCardValueTMP(value); };
    const auto red = [](int value) { return CardUtillity::GetCardValueTMP(value, false); };
    const auto black = [](int value) { return CardUtillity::GetCardValueTMP(value, true); };
    const std::string q = rank(kQueen), k = rank(kKing), j = rank(kJack), two = rank(kTwo), a = rank(kAce);
    // In the count rows the first number is the moves and the second the cards, and the two choose
    // their plurals apart: {45, 4} joins the form for many moves to the form for a few cards. 21
    // goes with 1 in Russian and Ukrainian, but with 5 in Polish and Czech. The last digit alone
    // does not decide: 12 cards and 111 moves take the Russian form for many, not those of 2 and
    // 1.
    const std::vector<Case> cases{
        {"ru_RU", Target::CountToFoundation, {1, 1}, "Переложите 1 карту в дома за 1 ход"},
        {"ru_RU", Target::CountToFoundation, {2, 2}, "Переложите 2 карты в дома за 2 хода"},
        {"ru_RU", Target::CountToFoundation, {5, 5}, "Переложите 5 карт в дома за 5 ходов"},
        {"ru_RU", Target::CountToFoundation, {21, 21}, "Переложите 21 карту в дома за 21 ход"},
        {"ru_RU", Target::CountToFoundation, {45, 4}, "Переложите 4 карты в дома за 45 ходов"},
        {"ru_RU", Target::CountToFoundation, {111, 12}, "Переложите 12 карт в дома за 111 ходов"},
        {"uk_UA", Target::CountToFoundation, {1, 2}, "Перекладіть 2 карти у дома за 1 хід"},
        {"uk_UA", Target::CountToFoundation, {5, 21}, "Перекладіть 21 карту у дома за 5 ходів"},
        {"uk_UA", Target::CountToFoundation, {22, 11}, "Перекладіть 11 карт у дома за 22 ходи"},
        {"pl_PL", Target::CountToFoundation, {1, 1}, "Przenieś 1 kartę na stosy końcowe w 1 ruchu"},
        {"pl_PL", Target::CountToFoundation, {2, 2}, "Przenieś 2 karty na stosy końcowe w 2 ruchach"},
        {"pl_PL", Target::CountToFoundation, {5, 5}, "Przenieś 5 kart na stosy końcowe w 5 ruchach"},
        {"pl_PL", Target::CountToFoundation, {21, 21}, "Przenieś 21 kart na stosy końcowe w 21 ruchach"},
        {"pl_PL", Target::CountToFoundation, {22, 22}, "Przenieś 22 karty na stosy końcowe w 22 ruchach"},
        {"cs_CZ", Target::CountToFoundation, {1, 1}, "Přesuňte 1 kartu do základen během 1 tahu"},
        {"cs_CZ", Target::CountToFoundation, {2, 2}, "Přesuňte 2 karty do základen během 2 tahů"},
        {"cs_CZ", Target::CountToFoundation, {5, 5}, "Přesuňte 5 karet do základen během 5 tahů"},
        {"cs_CZ", Target::CountToFoundation, {21, 21}, "Přesuňte 21 karet do základen během 21 tahů"},
        {"en_US", Target::CountToFoundation, {1, 1}, "Move 1 card to the foundations in 1 move"},
        {"en_US", Target::CountToFoundation, {21, 2}, "Move 2 cards to the foundations in 21 moves"},
        {"en_US", Target::CountColorToFoundation, {1, 1, kRed}, "Move 1 red card to the foundations in 1 move"},
        {"en_US", Target::SuitToFlip, {5, 1, kSpades}, "Turn up 1 card of " + spades + " in 5 moves"},
        {"ru_RU", Target::CountColorToFoundation, {3, 1, kRed}, "Переложите 1 красную карту в дома за 3 хода"},
        {"ru_RU", Target::CountColorToFoundation, {3, 3, kBlack}, "Переложите 3 чёрные карты в дома за 3 хода"},
        {"ru_RU", Target::CountColorToFoundation, {3, 5, kRed}, "Переложите 5 красных карт в дома за 3 хода"},
        {"pl_PL",
         Target::CountColorToFoundation,
         {5, 2, kBlack},
         "Przenieś 2 czarne karty na stosy końcowe w 5 ruchach"},
        {"cs_CZ", Target::SuitToFlip, {1, 4, kSpades}, "Otočte 4 karty barvy " + spades + " během 1 tahu"},
        {"de_DE", Target::CountColorToFoundation, {1, 1, kBlack}, "Lege 1 schwarze Karte auf die Ablagen in 1 Zug"},
        // One card of a colour, or both: the colour's word agrees with them.
        {"ru_RU", Target::ColorToFoundation, {3, 1, kBlack, 2}, "Переложите чёрную " + blackTwo + " в дом за 3 хода"},
        {"ru_RU",
         Target::ColorToFoundation,
         {3, 2, kBlack, 2},
         "Переложите обе чёрные " + blackTwo + " в дома за 3 хода"},
        {"uk_UA", Target::ColorToFlip, {3, 2, kRed, 2}, "Відкрийте обидві червоні " + redTwo + " за 3 ходи"},
        {"cs_CZ",
         Target::ColorToFoundation,
         {3, 2, kBlack, 2},
         "Přesuňte obě černé " + blackTwo + " do základen během 3 tahů"},
        {"de_DE", Target::ColorToFlip, {3, 2, kBlack, 2}, "Decke beide schwarzen " + blackTwo + " in 3 Zügen auf"},
        {"fr_FR",
         Target::ColorToFoundation,
         {3, 2, kRed, 2},
         "Placez les deux " + redTwo + " rouges sur les fondations en 3 coups"},
        {"ja_JP", Target::CountToFoundation, {1, 1}, "1手以内にカードを1枚組札へ"},
        // The words that count or colour a rank agree with its gender: a queen and the twos to tens are feminine in
        // Russian, Ukrainian and Polish, a king and a jack masculine, an ace neuter in Czech and German.
        {"ru_RU", Target::NumToFlip, {3, 2, kQueen}, "Откройте две " + q + " за 3 хода"},
        {"ru_RU", Target::NumToFlip, {3, 2, kKing}, "Откройте два " + k + " за 3 хода"},
        {"ru_RU", Target::NumToFoundation, {3, 1, kJack}, "Переложите одного " + j + " в дома за 3 хода"},
        {"ru_RU", Target::ColorToFlip, {3, 2, kRed, kKing}, "Откройте оба красных " + red(kKing) + " за 3 хода"},
        {"ru_RU", Target::ColorToFlip, {3, 1, kBlack, kKing}, "Откройте чёрного " + black(kKing) + " за 3 хода"},
        {"uk_UA", Target::NumToFlip, {3, 2, kTwo}, "Відкрийте дві " + two + " за 3 ходи"},
        {"uk_UA", Target::NumToFlip, {3, 2, kKing}, "Відкрийте два " + k + " за 3 ходи"},
        {"uk_UA", Target::ColorToFlip, {3, 2, kBlack, kJack}, "Відкрийте обидва чорні " + black(kJack) + " за 3 ходи"},
        {"pl_PL", Target::NumToFlip, {3, 2, kQueen}, "Odkryj dwie " + q + " w 3 ruchach"},
        {"pl_PL", Target::NumToFlip, {3, 2, kKing}, "Odkryj dwa " + k + " w 3 ruchach"},
        {"pl_PL", Target::ColorToFlip, {3, 1, kRed, kQueen}, "Odkryj czerwoną " + red(kQueen) + " w 3 ruchach"},
        {"pl_PL", Target::ColorToFlip, {3, 2, kRed, kQueen}, "Odkryj obie czerwone " + red(kQueen) + " w 3 ruchach"},
        {"cs_CZ", Target::NumToFlip, {3, 2, kKing}, "Otočte dva " + k + " během 3 tahů"},
        {"cs_CZ", Target::NumToFlip, {3, 1, kJack}, "Otočte jednoho " + j + " během 3 tahů"},
        {"cs_CZ", Target::NumToFlip, {3, 2, kQueen}, "Otočte dvě " + q + " během 3 tahů"},
        {"cs_CZ", Target::NumToFlip, {3, 4, kAce}, "Otočte všechna čtyři " + a + " během 3 tahů"},
        {"cs_CZ", Target::ColorToFlip, {3, 1, kRed, kKing}, "Otočte červeného " + red(kKing) + " během 3 tahů"},
        {"pt_BR", Target::NumToFlip, {3, 2, kQueen}, "Vire duas " + q + " em 3 jogadas"},
        {"pt_BR", Target::NumToFlip, {3, 2, kKing}, "Vire dois " + k + " em 3 jogadas"},
        {"pt_BR",
         Target::ColorToFlip,
         {3, 2, kBlack, kQueen},
         "Vire as duas " + black(kQueen) + " pretas em 3 jogadas"},
        {"pt_BR", Target::NumToFlip, {3, 4, kQueen}, "Vire as quatro " + q + " em 3 jogadas"},
        {"fr_FR", Target::ColorToFlip, {3, 1, kBlack, kQueen}, "Retournez une " + black(kQueen) + " noire en 3 coups"},
        {"it_IT", Target::NumToFlip, {3, 4, kAce}, "Scopri tutti e quattro gli " + a + " in 3 mosse"},
        {"es_ES", Target::ColorToFlip, {3, 1, kRed, kJack}, "Descubre una " + red(kJack) + " roja en 3 jugadas"},
        {"de_DE", Target::ColorToFlip, {3, 1, kRed, kKing}, "Decke einen roten " + red(kKing) + " in 3 Zügen auf"},
        {"de_DE", Target::ColorToFlip, {3, 1, kBlack, kAce}, "Decke ein schwarzes " + black(kAce) + " in 3 Zügen auf"},
        // A separable verb ends the German sentence; a Turkish one has no capital after its limit.
        {"de_DE",
         Target::NumToFlip,
         {125, 2, kQueen},
         "Decke zwei " + q + " innerhalb von 02:05 auf",
         Limit::TimeLimit},
        {"tr_TR", Target::FinishGame, {125}, "02:05 içinde oyunu kazan", Limit::TimeLimit},
        {"tr_TR", Target::ColorToFlip, {3, 1, kRed, kKing}, "3 hamlede bir kırmızı " + red(kKing) + " kartını aç"},
        // A sentence that its text begins with the count begins with a capital, as Turkish writes it.
        {"tr_TR", Target::NumToFlip, {0, 2, kQueen}, "İki " + q + " kartını aç", Limit::NoLimit},
        {"tr_TR", Target::NumToFoundation, {0, 1, kKing}, "Bir " + k + " kartını temele taşı", Limit::NoLimit},
        // English names more than one card of a rank in its plural.
        {"en_US",
         Target::ColorToFoundation,
         {0, 2, kRed, kTwo},
         "Move both red " + red(kTwo) + "s to the foundations",
         Limit::NoLimit},
        {"en_US", Target::NumToFlip, {3, 1, kKing}, "Turn up one " + k + " in 3 moves"},
        {"en_US", Target::NumToFlip, {3, 3, kQueen}, "Turn up three " + q + "s in 3 moves"},
    };
    // TaskTextIn puts the device's locale back after each row, so no row depends on the one before
    // it.
    for (const Case& c : cases) EXPECT_EQ(TaskTextIn(c.Locale, c.Kind, c.Bound, c.Param), c.Shown) << c.Locale;
}

TEST_F(MenusTest, ATextThatItsArgumentsDoNotFitIsLeftEmpty) {
    // The argument is both shown and used to pick the plural, so it has to be a number. With a
    // word in its place, or with nothing, the whole text comes out empty instead of half filled.
    EXPECT_EQ(Localization::Format("push_map_add_move", {30}), "Watch an ad for 30 more moves");
    EXPECT_EQ(Localization::Format("push_map_add_move", {1}), "Watch an ad for 1 more move");
    EXPECT_EQ(Localization::Format("push_map_add_move", {}), "") << "too few";
    EXPECT_EQ(Localization::Format("push_map_add_move", {"thirty"}), "") << "words where a count is wanted";
    // This text does not choose a plural by its argument, so a string will do.
    EXPECT_EQ(Localization::Format("push_map_level_title", {"7"}), "Level 7");
}

TEST_F(MenusTest, TheDownloadSizeAndTheBeatRateAreWrittenAsThePlayersLanguageWritesNumbers) {
    struct Case {
        const char* Locale;
        float Megabytes;
        std::string Size;
        std::string Rate;
    };
    // The rate counts from 80 seconds: 86 is 6 more, and 100 - 6 × 0.2 = 98.8. A rate with a
    // fraction is needed here, because a whole one would not show the decimal sign.
    constexpr std::int64_t kSeconds = 86;  // 98.8 %
    // 1234.5 brings in the thousands separator, a point in German and a narrow no-break space in
    // French. 1.25 keeps both decimals, and 3.0 is written without any.
    const std::vector<Case> cases{
        {"en_US", 1.2f, "This theme needs a download of 1.2 MB.", "98.8"},
        {"de_DE", 1.2f, "Für dieses Design werden 1,2 MB heruntergeladen.", "98,8"},
        {"de_DE", 1234.5f, "Für dieses Design werden 1.234,5 MB heruntergeladen.", "98,8"},
        {"fr_FR", 1.2f, "Ce thème nécessite un téléchargement de 1,2 Mo.", "98,8"},
        {"fr_FR", 1234.5f, "Ce thème nécessite un téléchargement de 1\u202F234,5 Mo.", "98,8"},
        {"ru_RU", 1.25f, "Для этой темы нужно загрузить 1,25 МБ.", "98,8"},
        {"tr_TR", 1.2f, "Bu tema için 1,2 MB indirilmesi gerekiyor.", "98,8"},
        {"pl_PL", 3.0f, "Ten motyw wymaga pobrania 3 MB.", "98,8"},
        {"ja_JP", 1.2f, "このテーマには1.2 MBのダウンロードが必要です。", "98.8"},
    };
    const std::string own = Device().Locale;
    for (const Case& c : cases) {
        // The language is loaded before the two panels open, so that they are filled in with its
        // texts. They are closed at the end of the round, and the next language starts with newly
        // opened ones.
        Device().Locale = c.Locale;
        Localization::LoadLocalLanguageFile();
        UIKit::OpenPanel(PrefabRes::GAME_DOWNLOAD_TIP, {.Data = DownloadTipData{.ResSize = c.Megabytes}});
        UIKit::OpenPanel(PrefabRes::GAME_RESULT, {.Data = GameResultData{.TotalSecond = kSeconds}});
        Wait(0.1f);
        auto* prompt = UIKit::GetPanel(PrefabRes::GAME_DOWNLOAD_TIP);
        auto* result = UIKit::GetPanel<GameResult>(PrefabRes::GAME_RESULT);
        ASSERT_TRUE(prompt && result) << c.Locale;
        EXPECT_EQ(prompt->GetNode().Find("dialog/text")->Get<engine::Text>()->Value, c.Size) << c.Locale;
        // The rate stands between tags within a longer text. Matching it together with > and %<
        // rules out a longer number that happens to contain it, such as 198.8.
        EXPECT_THAT(result->text_beatRate->Value, testing::HasSubstr(">" + c.Rate + "%<")) << c.Locale;
        ClosePanels();
    }
    Device().Locale = own;
    Localization::LoadLocalLanguageFile();
}

TEST_F(MenusTest, TheBeatRateFallsAFifthOfAPercentASecondDownToThirty) {
    // The rate is 100 less 0.2 for each second past 80, held between 30 and 99.9. At 80 seconds
    // the result of 100 is cut to 99.9, 200 seconds give 100 - 24 = 76, and 430 give 100 - 70 =
    // 30, where it stays. Whole rates are written without a decimal.
    for (const auto& [seconds, shown] :
         {std::pair{60, "99.9"}, {80, "99.9"}, {81, "99.8"}, {200, "76"}, {430, "30"}, {5000, "30"}}) {
        EXPECT_EQ(GameResult::BeatRate(seconds), shown) << seconds;
    }
}

TEST_F(MenusTest, ResultOfADailyOnlyContinuesAndAReplayDealsTheSameGame) {
    OpenMenus();
    Deal(kDeal);
    // A daily's result offers no replay, so the remaining button stands in the centre and reads
    // Continue. TotalSecond feeds the beat rate: 200 seconds give 76.
    UIKit::OpenPanel(
        PrefabRes::GAME_RESULT,
        {.Action = PanelOpenAction::Fade,
         .Data = GameResultData{
             .UseTime = "03:20", .Moves = 95, .Score = 640, .isBest = true, .IsDaily = true, .TotalSecond = 200}});
    auto* daily = UIKit::GetPanel<GameResult>(PrefabRes::GAME_RESULT);
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(daily->ReplayBtn->IsActiveSelf());
    EXPECT_EQ(daily->OKBtn->AnchoredPosition().x, 0);
    EXPECT_EQ(daily->text_ok->Value, "Continue");
    EXPECT_THAT(daily->text_beatRate->Value, testing::HasSubstr(">76%<"));
    // The score is made up of one child per digit, so 640 has three.
    EXPECT_EQ(daily->Score->ChildCount(), 3);
    ClosePanels();

    // IsDaily is left out this time, so the replay button is there to be pressed.
    UIKit::OpenPanel(PrefabRes::GAME_RESULT, {.Data = GameResultData{.Moves = 95, .TotalSecond = 90}});
    Wait(0.5f);
    const auto restarts = Count<RestartGameEvent>();
    Press(*UIKit::GetPanel<GameResult>(PrefabRes::GAME_RESULT)->ReplayBtn);
    Settle();
    EXPECT_EQ(*restarts, 1);
    EXPECT_EQ(UIKit::GetPanel(PrefabRes::GAME_RESULT), nullptr);
    EXPECT_EQ(Game().Moves.Value(), 0);
    // The zero move count shows that the game starts over, and the deal's first card back on
    // Table1 tells a replay from a new deal.
    EXPECT_EQ(Table().Pile(PilesType::Table1).GetLow()->CardData.GetCardId(), CardUtillity::GetCardIdByChar(kDeal[0]));
}

TEST_F(MenusTest, LosePanelGivesOneWandFreeAndThenAsksForAnAd) {
    OpenMenus();
    Deal(kDeal);
    const auto wands = Count<UseMagicWandEvent>();
    // The first round spends the free wand and sends the event. In the second the Free mark is
    // gone and no ad can be had, so the event count stays at 1.
    for (int use = 1; use <= 2; ++use) {
        UIKit::OpenPanel(PrefabRes::GAME_LOSE_PANEL);
        Wait(0.5f);
        auto* panel = UIKit::GetPanel<GameLosePanel>(PrefabRes::GAME_LOSE_PANEL);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Free->IsActiveSelf(), use == 1);
        EXPECT_TRUE(panel->NewDealObj->IsActiveSelf());
        sdk::Ads().Fill = false;
        // Choice 1 is the wand. FreeMagic is true after both rounds, as it records that the free
        // one has been taken.
        panel->OnClickBtn(1);
        Wait(0.5f);
        EXPECT_EQ(*wands, 1);
        EXPECT_TRUE(GetModel<HallModel>().FreeMagic);
    }
    EXPECT_NE(UIKit::GetPanel(PrefabRes::GAME_LOSE_PANEL), nullptr) << "no ad, no wand, and the choice stays open";
    ClosePanels();
}

TEST_F(MenusTest, AGiveUpReportsOnlyWhatTheTableTakes) {
    OpenMenus();
    Deal(kDeal);
    const auto reports = Count<LevelReportEvent>();
    const auto losses = Count<GameLoseEvent>();
    // Losses is the number of GameLoseEvents the choice adds when the table takes it. A restart is
    // reported as well but does not count as a loss, so its row has 0.
    struct GiveUp {
        const char* Panel;
        std::function<void(UIPanel&)> Press;
        int Losses;
    };
    // The casts are to references, so a panel of another type throws at once instead of being used
    // as the wrong one.
    const GiveUp giveUps[] = {
        {PrefabRes::QUIT_MENU, [](UIPanel& menu) { dynamic_cast<GameQuitMenu&>(menu).OnClickNewDeal(); }, 1},
        {PrefabRes::QUIT_MENU, [](UIPanel& menu) { dynamic_cast<GameQuitMenu&>(menu).OnClickRandomGame(); }, 1},
        {PrefabRes::QUIT_MENU, [](UIPanel& menu) { dynamic_cast<GameQuitMenu&>(menu).OnClickRestart(); }, 0},
        {PrefabRes::GAME_LOSE_PANEL, [](UIPanel& lose) { dynamic_cast<GameLosePanel&>(lose).OnClickBtn(2); }, 1},
        {PrefabRes::GAME_CHOOSE_DRAW, [](UIPanel& tip) { dynamic_cast<ChooseSuitTip&>(tip).OnClickBtn(1); }, 1},
    };
    for (const GiveUp& giveUp : giveUps) {
        // The choice is first made while a deal is running and must leave both counters alone;
        // made again at rest, it must add one report and the row's losses.
        for (const bool busy : {true, false}) {
            SCOPED_TRACE(testing::Message() << giveUp.Panel << (busy ? " while dealing" : " at rest"));
            UIKit::OpenPanel(giveUp.Panel);
            Wait(0.5f);
            UIPanel* panel = UIKit::GetPanel(giveUp.Panel);
            ASSERT_NE(panel, nullptr);
            // A deal under way refuses another.
            if (busy) SendEvent<RandomGameEvent>();
            // Confirms the set-up before the choice is made, so that a busy round is known to run
            // against a deal in progress and a round at rest against a still table.
            ASSERT_EQ(Table().IsDeal, busy);
            // The counters run on through all the rounds, so changes are measured from here and
            // not from zero.
            const int reported = *reports;
            const int lost = *losses;
            giveUp.Press(*panel);
            // Waits out the running deal, whether the event or the choice began it, so that a late
            // report or loss is counted too.
            Settle();
            EXPECT_EQ(*reports, reported + (busy ? 0 : 1));
            EXPECT_EQ(*losses, lost + (busy ? 0 : giveUp.Losses));
            // A refused choice may leave its panel open. Closing it and settling gives the next
            // round a table at rest with just the two bars.
            CloseAllButMenus();
            Settle();
        }
    }
    ExpectViewsMatchModel();
}

TEST_F(MenusTest, ANewDealInTheNewDrawModeCountsTheGameGivenUp) {
    OpenMenus();
    Deal(kDeal);
    Play(kOpening, Hand::Taps);
    // Read after the opening moves and just before the choice, so the one game added must come
    // from giving up the game in play.
    const int played = GetModel<HallModel>().GamesPlayed1;
    UIKit::OpenPanel(PrefabRes::GAME_CHOOSE_DRAW);
    Wait(0.5f);
    UIKit::GetPanel<ChooseSuitTip>(PrefabRes::GAME_CHOOSE_DRAW)->OnClickBtn(1);
    Settle();
    EXPECT_EQ(GetModel<HallModel>().GamesPlayed1, played + 1);
    EXPECT_EQ(Game().Moves.Value(), 0);
    EXPECT_EQ(UIKit::GetPanel(PrefabRes::GAME_CHOOSE_DRAW), nullptr);
    ExpectViewsMatchModel();
}

TEST_F(MenusTest, AHintCaptionWithoutTextStaysUntilClosed) {
    // ShowTime is one second in both cases and the check comes after 1.1, so the text alone
    // decides: a caption with text has closed itself by then, and one without is still open.
    for (const auto& [text, open] : {std::pair{"", true}, {"Draw a card", false}}) {
        UIKit::OpenPanel(PrefabRes::GAME_HINT_MENU, {.Level = UILevel::AnimationUnder,
                                                     .Action = PanelOpenAction::Normal,
                                                     .Data = GameHintTipData{.Text = text, .ShowTime = 1}});
        Wait(1.1f);
        EXPECT_EQ(UIKit::GetPanel(PrefabRes::GAME_HINT_MENU) != nullptr, open) << text;
        ClosePanels();
    }
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
