/*
 * Judges whether a journey level's limit is used up and starts the ending of a level. The Show
 * methods open no panel themselves: they send a tip event carrying a function that opens it, which
 * leaves the moment to the event's receiver.
 */
#include "app/events.h"
#include "app/resource_tables.h"
#include "framework/ui/ui_kit.h"
#include "journey/push_map_activity_model.h"
#include "klondike/game_model.h"
#include "klondike/popup_commands.h"

namespace Tovrin::Common {
namespace {

void OpenEndPanel(const char* panel, PanelOpenAction action) {
    UIKit::OpenPanel(panel, {.Action = action, .CloseAudio = false});
}

void OpenSuccessPanel() {
    using WinAdCommand = CheckForcePopOrShowWinInterstitialAdCommand;
    ApplicationArchitecture().SendCommand(WinAdCommand(WinAdCommand::Location::JourneyWinInterstitial));
    UIKit::OpenPanel(PrefabRes::PUSH_MAP_LEVEL_SUCCESS_PANEL, {.Action = PanelOpenAction::Normal});
}

}  // namespace

bool PushMapLimitTask::CheckFailed() const {
    const auto& game = GetModel<GameModel>();
    if (kind_ == PushMapTaskLimitType::TimeLimit) return game.TimeCount.Value() > allowance_;
    // A non-zero count from before collecting replaces the current one: with 30 kept there and 42
    // moves now, a limit of 35 is not yet reached.
    const int beforeCollecting = game.AutoCollectionBeforeMoves.Value();
    const int moves = beforeCollecting != 0 ? beforeCollecting : game.Moves.Value();
    return kind_ == PushMapTaskLimitType::StepLimit && moves >= allowance_;
}

void PushMapLimitTask::ShowSuccessPanel() const {
    SendEvent(ShowPushMapVictoryTipEvent{OpenSuccessPanel});
}

void PushMapLimitTask::ShowFailedPanel() const {
    if (kind_ == PushMapTaskLimitType::NoLimit) return;
    // Below MaxFailCount the prop panel follows and the event names the real limit; from there on
    // it is the final fail panel, with NoLimit in the event.
    if (GetModel<PushMapActivityModel>().NowLevelFailCount.Value() < PushMapActivityModel::MaxFailCount) {
        const auto offerMore = [] { OpenEndPanel(PrefabRes::PUSH_MAP_FAIL_PROP_PANEL, PanelOpenAction::Scale); };
        SendEvent(ShowPushMapEndTipEvent{offerMore, kind_});
    } else {
        const auto fail = [] { OpenEndPanel(PrefabRes::PUSH_MAP_LEVEL_FAIL_PANEL, PanelOpenAction::Normal); };
        SendEvent(ShowPushMapEndTipEvent{fail, PushMapTaskLimitType::NoLimit});
    }
}

}  // namespace Tovrin::Common
