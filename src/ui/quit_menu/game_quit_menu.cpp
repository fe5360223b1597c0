/*
 * Turns taps in the game button's menu into events and commands, and picks on creation which
 * buttons the current level gets. Creation pauses the play clock, and the close button is the
 * handler that sets it going again. The buttons that start a deal share one path: ask whether the
 * table takes it, report the running game as not won, announce the kind of start, send the deal
 * event, then close the menu whether or not the deal was taken. The rest open another panel or
 * pass on a single event. The tap count for the testers' panel is shared by its handler and a
 * timed routine.
 */
#include "ui/quit_menu/game_quit_menu.h"

#include "app/app_queries.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/layout.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/time_utils.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "klondike/game_model.h"
#include "klondike/timer_commands.h"
#include "strip/strip_panel_data.h"
#include "strip/strip_queries.h"
#include "table/common_game_layer.h"
#include "ui/daily/daily_panel_data.h"
#include "ui/statistics/statistics_panel.h"

namespace Tovrin::Common {
namespace {

// The routine is stopped by the name it was started under, so both calls must use this one string.
constexpr const char* kTestRoutine = "testTaps";
// Codes sent with the journey's result report. The lose panel's retry sends the same 2 as a
// restart from this menu.
constexpr int kJourneyNewDeal = 3;
constexpr int kJourneyRestart = 2;

}  // namespace

void GameQuitMenu::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("RedDot", &GameQuitMenu::RedDot).Required("solutionObj", &GameQuitMenu::solutionObj);
    fields.Add("NORMAL_LEVEL_SHOW_BTN", &GameQuitMenu::NORMAL_LEVEL_SHOW_BTN)
        .Add("PUSH_MAP_SHOW_BTN", &GameQuitMenu::PUSH_MAP_SHOW_BTN)
        .Add("stripBtnList", &GameQuitMenu::stripBtnList);
    fields.Handler("OnClickNewDeal", &GameQuitMenu::OnClickNewDeal)
        .Handler("OnClickRandomGame", &GameQuitMenu::OnClickRandomGame)
        .Handler("OnClickRestart", &GameQuitMenu::OnClickRestart)
        .Handler("OnClickDaily", &GameQuitMenu::OnClickDaily)
        .Handler("OnClickStatistics", &GameQuitMenu::OnClickStatistics)
        .Handler("OnClickSolution", &GameQuitMenu::OnClickSolution)
        .Handler("OnClickExit", &GameQuitMenu::OnClickExit)
        .Handler("OnClickStripGoBack", &GameQuitMenu::OnClickStripGoBack)
        .Handler("OnClickClose", &GameQuitMenu::OnClickClose)
        .Handler("OnActiveTestClick", &GameQuitMenu::OnActiveTestClick);
}
ENGINE_COMPONENT(GameQuitMenu);

void GameQuitMenu::OnCreate() {
    const DateTime today = DateTime::Now();
    // The dot shows while today's stamp is absent from the daily challenge map. Only the presence
    // of the key counts here, not the value stored under it.
    RedDot->SetActive(!GetModel<HallModel>().DailyChallenge.contains(DayStamp(today.Year, today.Month, today.Day)));
    SendCommand<PauseCorePlayTimerCommand>();
    const bool journey = GetModel<GameModel>().IsPushMapLevel();
    const bool strip = SendQuery<CheckStripModelQuery>();
    // A journey level wins over a strip one if both checks hold. The list is a copy on purpose:
    // the solution button may be added to it, while FitDialog still needs the normal list at its
    // own length.
    std::vector<Handle<Node>> shown = journey ? PUSH_MAP_SHOW_BTN : strip ? stripBtnList : NORMAL_LEVEL_SHOW_BTN;
    // In the prop plan B the solution lives here instead of on the bottom menu.
    if (!journey && !strip && SendQuery<GetPropABTestQuery>() == DevicePlan::planB) shown.push_back(solutionObj);
    // Buttons are switched on here and none is switched off, so those outside the list keep the
    // state they came with.
    for (const Handle<Node>& button : shown) button->SetActive(true);
    FitDialog(shown);
}

/// The dialog is drawn for the longest list, the normal one with the solution; a shorter list gives back the rows it
/// leaves empty. The buttons keep to the top of their column, which keeps to the top of the dialog.
void GameQuitMenu::FitDialog(const std::vector<Handle<Node>>& shown) const {
    // With no buttons there is no first one to measure, and the dialog keeps its drawn size.
    if (shown.empty()) return;
    // The first button stands for all of them: the column and the row height are taken from it, so
    // the shown buttons must share one parent and one height.
    Node& column = *shown.front()->Parent();
    const auto* layout = column.Get<VerticalLayout>();
    Node* dialog = column.Parent();
    if (!layout || !dialog) return;
    // The added one is the solution button, which is not part of the normal list. With 5 normal
    // buttons, a list of 3 leaves 5 + 1 - 3 = 3 rows empty, and the normal list without the
    // solution leaves 1.
    const auto emptyRows = static_cast<float>(NORMAL_LEVEL_SHOW_BTN.size() + 1 - shown.size());
    // A missing button takes its gap with it, so a row is the height plus the spacing. With a
    // height of 100 and a spacing of 20, 3 empty rows make the dialog 360 shorter; its width
    // stays.
    const float row = shown.front()->Size().y + layout->Spacing.y;
    dialog->SetSizeDelta(dialog->SizeDelta() - Vec2{0, row * std::max(emptyRows, 0.0f)});
}

/// A refused request leaves the game going, so nothing is counted as given up.
void GameQuitMenu::OnClickNewDeal() {
    if (TableTakesADeal(GetModel<GameModel>())) {
        // The loss and the start type go out before the deal event, while the new deal has not yet
        // been asked for.
        SendEvent(LevelReportEvent{.IsWon = false, .FailType = ENUM_GAME_FAILED_TYPE::NewDeal});
        SendEvent<GameLoseEvent>();
        SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::NewDeal});
        // A journey level also reports its result and must name its mode in the deal event.
        // Elsewhere the event goes out with its default values.
        if (GetModel<GameModel>().IsPushMapLevel()) {
            SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, kJourneyNewDeal);
            SendEvent(NewDealGameEvent{ENUM_GAME_MODE::pushMap});
        } else {
            SendEvent<NewDealGameEvent>();
        }
    }
    CloseSelf();
}

// Follows the same steps as a new deal, but has no journey branch: it sends neither a journey
// report nor a mode.
void GameQuitMenu::OnClickRandomGame() {
    if (TableTakesADeal(GetModel<GameModel>())) {
        SendEvent(LevelReportEvent{.IsWon = false, .FailType = ENUM_GAME_FAILED_TYPE::Random});
        SendEvent<GameLoseEvent>();
        SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::RandomDeal});
        SendEvent<RandomGameEvent>();
    }
    CloseSelf();
}

void GameQuitMenu::OnClickRestart() {
    // Sent ahead of the table's check, so the game layer is told to take touches even when the
    // restart is refused.
    SendEvent(SetGameLayerCanTouchEvent{true});
    if (TableTakesADeal(GetModel<GameModel>())) {
        // A restart reports the level as not won, with its type, but sends no GameLoseEvent,
        // unlike the new and random deals.
        SendEvent(LevelReportEvent{.IsWon = false,
                                   .FailType = ENUM_GAME_FAILED_TYPE::Restart,
                                   .LevelType = SendQuery<GetCurLevelTypeQuery>()});
        SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::GameReplay});
        const bool journey = GetModel<GameModel>().IsPushMapLevel();
        if (journey) SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, kJourneyRestart);
        SendEvent(RestartGameEvent{journey ? ENUM_GAME_MODE::pushMap : ENUM_GAME_MODE::unknown});
    }
    CloseSelf();
}

void GameQuitMenu::OnClickDaily() {
    AudioKit::PlaySound(AudioRes::PANEL_CLOSE);
    CloseSelf();
    const auto& hall = GetModel<HallModel>();
    // The success flag and completion date are left at their defaults, since no challenge has just
    // been won. The result panel fills them in when it opens the same panel after a daily win.
    UIKit::OpenPanel(PrefabRes::GAME_DAILY,
                     {.Action = PanelOpenAction::Fade,
                      .Data = DailyPanelData{.PassCount = hall.DailyPassTimes, .DataDic = hall.DailyChallenge},
                      .CloseAudio = false});
}

void GameQuitMenu::OnClickStatistics() {
    AudioKit::PlaySound(AudioRes::PANEL_CLOSE);
    // The menu does not close itself here; it hands its own prefab name to the statistics panel's
    // opener.
    OpenStatisticsPanel(PrefabRes::QUIT_MENU);
}

void GameQuitMenu::OnClickSolution() {
    SendEvent<ClickSolutionEvent>();
    CloseSelf();
}

void GameQuitMenu::OnClickExit() {
    UIKit::OpenPanel(PrefabRes::PUSH_MAP_PANEL, {.Action = PanelOpenAction::Normal});
    UIKit::ClosePanel(PrefabRes::QUIT_MENU);
}

void GameQuitMenu::OnClickStripGoBack() {
    UIKit::OpenPanel(PrefabRes::STRIP_MAIN_PANEL,
                     {.Action = PanelOpenAction::Normal, .Data = StripMainPanelData{.fromQuitMenu = true}});
    CloseSelf();
}

void GameQuitMenu::OnClickClose() {
    AudioKit::PlaySound(AudioRes::PANEL_CLOSE);
    CloseSelf();
    // Answers the pause sent in OnCreate. No other handler of this menu sends it, so a new way of
    // going back to the same game has to send it too.
    SendCommand<ContinueCorePlayTimerCommand>();
}

/// Ten taps within the window from the first open the testers' panel.
void GameQuitMenu::OnActiveTestClick() {
    // While the testers' panel is open, taps are not counted at all.
    if (UIKit::GetPanel(PrefabRes::GAME_TEST)) return;
    // The first tap opens the window, and later taps do not extend it. The old routine is stopped
    // because it may still be waiting after ten quick taps: with a window opened at 0 s and used
    // up by 1.0 s, it would wake at 1.5 s and wipe a new count begun at 1.2 s.
    if (activeCount++ == 0) {
        StopRoutine(kTestRoutine);
        StartRoutine(ResetTestTaps(), kTestRoutine);
    }
    if (activeCount != kTestTaps) return;
    UIKit::OpenPanel(PrefabRes::GAME_TEST, {.Level = UILevel::AlwayTop,
                                            .Action = PanelOpenAction::Normal,
                                            .IsReport = false,
                                            .OpenAudio = false,
                                            .CloseAudio = false});
    // Without this the count would go on to 11 and miss the exact comparison until the routine
    // cleared it.
    activeCount = 0;
}

// Runs once for each window. If the tenth tap has already cleared the count, clearing it again
// changes nothing.
Routine GameQuitMenu::ResetTestTaps() {
    co_await WaitSeconds(kTestTapWindow);
    activeCount = 0;
}

}  // namespace Tovrin::Common
