/*
 * Keeps the journey's menu button in step with the model and handles the taps on it.
 * RefreshEntrance runs on creation and on three events, setting the mark, the button and the label
 * and reporting that the entrance was shown. A tap opens the map or, while wins are missing, plays
 * the hint bubble. Leaving goes through a confirmation to LeaveJourney, which reports the end and
 * asks for a normal level.
 */
#include "journey/views/push_map_entrance.h"

#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/text/text.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "klondike/events.h"
#include "klondike/level_commands.h"
#include "ui/panel_data.h"

namespace Tovrin::Common {

ENGINE_COMPONENT(PushMapEntrance);

void PushMapEntrance::Describe(Fields& fields) {
    fields.Required("img_lock", &PushMapEntrance::img_lock)
        .Required("img_new", &PushMapEntrance::img_new)
        .Required("img_tipBubble", &PushMapEntrance::img_tipBubble)
        .Required("ani_tipBubble", &PushMapEntrance::ani_tipBubble)
        .Required("text_unlockDes", &PushMapEntrance::text_unlockDes)
        .Required("btn_pushMap", &PushMapEntrance::btn_pushMap);
    fields.Handler("OnClickEntrance", &PushMapEntrance::OnClickEntrance)
        .Handler("OnClickExit", &PushMapEntrance::OnClickExit);
}

void PushMapEntrance::OnCreate() {
    RegisterEvent<RecoverCardsEvent>(this, &PushMapEntrance::RefreshEntrance);
    RegisterEvent<StartDealCardEvent>(this, &PushMapEntrance::RefreshEntrance);
    RegisterEvent<PushMapHaveNewPhotoLevelEvent>(this, &PushMapEntrance::RefreshEntrance);
    // The events tell of later changes, so the state at creation has to be read once by hand.
    RefreshEntrance();
}

void PushMapEntrance::OnDestroy() {
    UnRegisterEvent<RecoverCardsEvent>(this, &PushMapEntrance::RefreshEntrance);
    UnRegisterEvent<StartDealCardEvent>(this, &PushMapEntrance::RefreshEntrance);
    UnRegisterEvent<PushMapHaveNewPhotoLevelEvent>(this, &PushMapEntrance::RefreshEntrance);
}

void PushMapEntrance::RefreshEntrance() {
    const auto& journey = GetModel<PushMapActivityModel>();
    const bool unlocked = journey.IsPushMapUnlocked();
    const bool inJourney = SendQuery<CheckPushMapModeQuery>();
    img_new->SetActive(unlocked && journey.haveNewPhotoLevel.Value());
    btn_pushMap->SetActive(!inJourney);
    if (unlocked && !inJourney && !blockShowReport) {
        // An inactive entrance is not reported as shown, and the refresh ends here: bubble and
        // label stay as they were.
        if (!GetNode().IsActive()) return;
        // Holds back further reports for half a second. Refreshes at 0 and 0.2 seconds give one
        // report; another at 0.6 seconds gives a second.
        blockShowReport = true;
        StartRoutine(ClearReportGuard());
        SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::show);
    }
    img_tipBubble->SetScale(0);
    RefreshLabel();
}

Routine PushMapEntrance::ClearReportGuard() {
    co_await WaitSeconds(kShowReportGuard);
    blockShowReport = false;
}

void PushMapEntrance::RefreshLabel() {
    const int needed = GetModel<PushMapActivityModel>().unlockPushMapNeedLevel.Value();
    // The pattern comes from the localization table at run time, so the compiler cannot check it:
    // a translation must fit one integer, as fmt throws on a malformed pattern.
    text_unlockDes->Value = fmt::format(fmt::runtime(Localization::GetString("push_map_unlock_left_level")), needed);
    img_lock->SetActive(needed > 0);
}

void PushMapEntrance::OnClickEntrance() {
    // Brings the count up to date before the bubble can show it.
    RefreshLabel();
    const int needed = GetModel<PushMapActivityModel>().unlockPushMapNeedLevel.Value();
    Log::Info("PushMapEntrance {}", needed);
    if (needed <= 0) {
        UIKit::OpenPanel(PrefabRes::PUSH_MAP_PANEL, {.Action = PanelOpenAction::Normal});
        return;
    }
    ani_tipBubble->Stop();
    ani_tipBubble->Play(kBubbleClip);
}

void PushMapEntrance::OnClickExit() {
    CommonQuestionTipPanelData tip;
    tip.des = Localization::GetString("quit_journey");
    tip.yesAction = [this] { LeaveJourney(); };
    tip.noAction = [] { UIKit::ClosePanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP); };
    UIKit::OpenPanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP, {.Data = tip});
}

// Both reports go out before the normal level is requested. The draw state is recovered first as
// well, because DrawThreeState is read for the new level right after it.
void PushMapEntrance::LeaveJourney() {
    SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, 4);
    SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::cut);
    UIKit::ClosePanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP);
    SendCommand<TryRecoveryDrawStateCommand>();
    SendCommand<GetNormalLevelCommands>(false, false, GetModel<HallModel>().DrawThreeState);
    SendEvent<MainBgUpdate>();
}

}  // namespace Tovrin::Common
