/*
 * Moves the journey along in answer to what happens in games. Wins count down to the unlock;
 * inside a journey level the success and failure checks hold the table against the level's target
 * and limit, and the first to decide sets IsTaskEnd, which keeps both quiet until a new level
 * clears it. Completing a level advances the progress first and then looks up the photo that the
 * new count has earned.
 */
#include "journey/journey_commands.h"

#include "app/config_utility.h"
#include "app/events.h"
#include "app/web_events.h"
#include "engine/core/log.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_queries.h"
#include "klondike/timer_commands.h"
#include "services/platform.h"
#include "ui/panel_data.h"

namespace Tovrin::Common {
namespace {

constexpr const char* kPathConfig = "common/pushMap";

}  // namespace

void InitPushMapCommand::HandleModelData() {
    GetModel<PushMapActivityModel>().InitPushMapConfigData(
        GetUtility<ConfigUtility>().LoadConfig<PushMapConfigData>(kPathConfig));
}

void SetCurVersionPushMapMaxLevelCommand::HandleModelData() {
    // When this runs before InitPushMapCommand with the same file, RefreshMaxLevel finds an
    // unchanged count and announces no new photos.
    GetModel<PushMapActivityModel>().maxPushMapLevel =
        GetUtility<ConfigUtility>().LoadConfig<PushMapConfigData>(kPathConfig).LevelCount();
}

void ReduceUnlockPushMapNeedLevelCommand::HandleModelData() {
    auto& journey = GetModel<PushMapActivityModel>();
    // Must be read before the countdown: 1 here means that this win takes it to 0, which
    // HandleEvent then reports as the unlock.
    unlockPushMap_ = journey.unlockPushMapNeedLevel.Value() == 1;
    journey.ReduceUnlockPushMapNeedLevel();
    Log::Info("PushMapEntrance {}", journey.unlockPushMapNeedLevel.Value());
}

void ReduceUnlockPushMapNeedLevelCommand::HandleEvent() {
    if (unlockPushMap_) SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::unlock);
}

void CurPushMapLevelCompleteCommand::HandleModelData() {
    auto& journey = GetModel<PushMapActivityModel>();
    // From here on the tasks are those of the next level, which the table in play must not be judged by.
    journey.IsTaskEnd = true;
    journey.CurMapLevelComplete();
    // CompleteLevel() now includes the level just won: with 4 done before, this looks up the photo
    // of level 5.
    if (const auto photo = journey.GetLevelImg(journey.CompleteLevel())) {
        journey.AddUnlockImgs(*photo);
        journey.curPushMapBgId = *photo;
    }
}

void OnClickRequestCommand::HandleModelData() {
    Platform::Instance().OnReportEvent(ReportEvent::RomanticRequestUpdate, ReportKey::unkown, "", "", "", "", true);
    CommonQuestionTipPanelData tip;
    tip.des = Localization::GetString("request_update_tip");
    tip.yesText = Localization::GetString("common_ok");
    tip.yesAction = [] {};  // the tip shows its confirm button only with an action; this one just closes it
    UIKit::OpenPanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP, {.Data = tip});
}

void ReportPushMapEventCommand::HandleEvent() {
    const auto& journey = GetModel<PushMapActivityModel>();
    SendEvent(WebJourneyReportEvent{
        .entrytime = journey.pushMapEnterTime.Value(), .step = journey.CompleteLevel(), .type = type, .extra1 = extra});
}

void CheckPushMapTaskSuccessCommand::HandleEvent() {
    auto& journey = GetModel<PushMapActivityModel>();
    if (journey.IsTaskEnd.Value() || !SendQuery<CheckPushMapLevelSuccessQuery>()) return;
    SendEvent<GameVictoryEvent>();
    journey.IsTaskEnd = true;
}

void CheckPushMapTaskFailedCommand::HandleEvent() {
    auto& journey = GetModel<PushMapActivityModel>();
    const auto limit = journey.GetLimitTaskHandle();
    // The target outranks the limit, so a last allowed move that also meets the target does not
    // fail the level.
    if (journey.IsTaskEnd.Value() || SendQuery<CheckPushMapLevelSuccessQuery>() || !limit.CheckFailed()) return;
    SendCommand<PauseCorePlayTimerCommand>();
    limit.ShowFailedPanel();
    journey.IsTaskEnd = true;
}

void CheckSetPushMapCommand::HandleModelData() {
    // Outside a journey level no event is sent.
    if (!SendQuery<CheckPushMapModeQuery>()) return;
    SendEvent(MainBgTempChangeEvent{GetModel<PushMapActivityModel>().GetCurBgOrBackImgId()});
}

PushActivityManager::PushActivityManager() {
    RegisterEvent<GameWinEvent>(this, &PushActivityManager::OnGameWin);
}

void PushActivityManager::OnGameWin() {
    Log::Info("PushMapEntrance 收到游戏胜利事件，发送减少关卡命令");
    SendCommand<ReduceUnlockPushMapNeedLevelCommand>();
}

}  // namespace Tovrin::Common
