// The end of a game: the victory show, the result, the loss and the dead end.

#include "app/resource_tables.h"
#include "effects/victory_controller.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_commands.h"
#include "klondike/game_commands.h"
#include "klondike/level_commands.h"
#include "klondike/popup_commands.h"
#include "klondike/result_commands.h"
#include "klondike/timer_commands.h"
#include "strip/strip_commands.h"
#include "strip/strip_panel_data.h"
#include "table/game_layer.h"
#include "ui/panel_data.h"

namespace Tovrin::Klondike {
namespace {

constexpr int kJourneyWon = 1;

}  // namespace

void GameLayer::RegisterEndEvents() {
    RegisterEvent<GameVictoryEvent>(this, &GameLayer::OnGameVictory);
    RegisterEvent<GameLoseEvent>(this, &GameLayer::OnGameLose);
    RegisterEvent<OpenNoSolutionPanelEvent>(this, &GameLayer::OnOpenNoSolutionPanel);
    RegisterEvent<CloseGameLosePanel>(this, &GameLayer::OnCloseGameLosePanel);
    RegisterEvent<ExitStripNewDealEvent>(this, &GameLayer::OnExitStripNewDealEvent);
    RegisterEvent(this, &GameLayer::OnLevelReport);
}

void GameLayer::OnGameVictory() {
    if (!HasGame()) return;
    CanTouch = isCanUseMagicWand_ = false;
    isStopAutoHint_ = true;
    CancelQuickPlay();
    CancelAutoCollection();
    SendCommand<ClearGameCardCommand>();
    SendCommand<StopCorePlayTimerCommand>();
    SendEvent<HideAutoCollectEvent>();

    if (IsStrip()) {
        WinStripLevel();
        return;
    }
    IsJourney() ? WinJourneyLevel() : WinNormalGame();
    SendCommand<StripPassLevelCountAddCommand>();
}

void GameLayer::WinNormalGame() {
    const CardsCongratulationAnimData data = GetUtility<CardsCongratulationAnimConfigUtility>().GetAnimData();
    ShowCardResultAction(data);
    delayedResult_ = StartRoutine(DelayedShowResultLayer(data.waitToGameVictoryTime));
    if (!GameSetting.Draw3) SendCommand<TrySaveLevelPassCommand>();
}

void GameLayer::WinJourneyLevel() {
    SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, kJourneyWon);
    SendCommand<CurPushMapLevelCompleteCommand>();
    GetModel<GameModel>().HaveCutPushMapLevel = true;
    SendCommand<GameVictoryCommand>(false, true);
    SendCommand<StopCorePlayTimerCommand>();
}

void GameLayer::WinStripLevel() {
    if (!GameSetting.Draw3) SendCommand<TrySaveLevelPassCommand>();
    SendCommand<CheckForcePopOrShowWinInterstitialAdCommand>();
    SendCommand<CompleteStripLevelCommand>();
    SendCommand<ClearStripLevelUserDataCommand>();
    SendCommand<ChangeGameModeCommand>(ENUM_GAME_MODE::normal);
    const StripMainPanelData data{.victoryBack = true};
    UIKit::OpenPanel(PrefabRes::STRIP_MAIN_PANEL, {.Action = PanelOpenAction::Normal, .Data = data});
}

void GameLayer::ShowCardResultAction(const CardsCongratulationAnimData& data) {
    isShowResultAction_ = true;
    CardList kingsFirst;
    for (const PilesType foundation : kFoundationPiles) {
        const CardList& cards = Pile(foundation).UpCards;
        kingsFirst.insert(kingsFirst.end(), cards.rbegin(), cards.rend());
    }
    CardsCongratulationAnimController::Instance().DoAnim(std::move(kingsFirst), data);
    SendEvent(VictoryAniStateChangeEvent{.play = true});
    winResult_.reset();
    StartRoutine(EarnWin(isDaily_));
}

/// Stores what the win earns in the frame that wins, so that a game killed during the show loses only the show. A win
/// by a move comes in that move's event, before the move's own step is counted: the win waits for the end of the
/// frame, so that it holds the moves that the result shows.
Routine GameLayer::EarnWin(bool isDaily) {
    co_await EndOfFrame();
    SendCommand<SavePlayerDataWhenGameVictoryCommand>(isDaily);
    GameVictoryCommand victory(isDaily, false);
    SendCommand(victory);
    winResult_ = victory.Result();
}

/// A show without a wait still ends at the end of its frame, once the win is earned.
Routine GameLayer::DelayedShowResultLayer(float time) {
    co_await (time != 0 ? WaitSeconds(time) : EndOfFrame());
    ShowResultLayer();
}

/// Ends the victory show, when its time is up or at a touch once the win is earned.
void GameLayer::ShowResultLayer() {
    delayedResult_.Stop();
    isShowResultAction_ = false;
    CardsCongratulationAnimController::Instance().StopAnim();
    ClearAllCards();
    SendEvent(VictoryAniStateChangeEvent{.end = true});
    OpenGameResult(winResult_.value());
    SendCommand<CheckForcePopOrShowWinInterstitialAdCommand>();
    SendCommand<StopCorePlayTimerCommand>();
    CanTouch = true;
}

void GameLayer::OnGameLose() {
    SendCommand<GameLoseCommand>();
    SendCommand<PauseCorePlayTimerCommand>();
}

void GameLayer::OnOpenNoSolutionPanel() {
    UIKit::OpenPanel(PrefabRes::GAME_LOSE_PANEL);
    SendCommand<PauseCorePlayTimerCommand>();
}

void GameLayer::OnCloseGameLosePanel() {
    SendCommand<ContinueCorePlayTimerCommand>();
}

void GameLayer::OnLevelReport(const LevelReportEvent& e) {
    SendCommand<ReportLevelEndCommand>(e.IsWon, e.FailType, e.TotalScore, e.LevelType);
}

}  // namespace Tovrin::Klondike
