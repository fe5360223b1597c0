/*
 * Carries the player from the end of a journey level to whatever comes next. The panels with texts
 * fill them on opening, taking level numbers and limits from PushMapActivityModel, and the button
 * handlers act by sending commands and events or by opening another panel. A loss can pass through
 * two panels: closing the extension offer opens the failure panel, which leads to a retry or the
 * map. A watched ad instead resumes the same level, with the extra amount announced by the flying
 * icon's callback rather than by the panel.
 */
#include "journey/views/push_map_result_panels.h"

#include "app/events.h"
#include "app/resource_tables.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "journey/views/push_map_panel_data.h"
#include "klondike/level_commands.h"
#include "klondike/timer_commands.h"
#include "services/ads/ad_commands.h"
#include "services/ads/ad_sdk.h"
#include "ui/menus/game_top_menu.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {
namespace {

constexpr float kPropFlyEndScale = 0.25f;
// Landing point for the flying icon when the top menu is not open or has no flyPropEndPos.
constexpr Vec2 kNoTopBarLanding{0, 10};
constexpr std::size_t kTimeIcon = 0;
constexpr std::size_t kMovesIcon = 1;

// The format string is a translation looked up at run time, so fmt cannot check it while
// compiling. A translation whose placeholder does not fit the value makes fmt throw here.
std::string Formatted(const char* key, auto value) {
    return fmt::format(fmt::runtime(Localization::GetString(key)), value);
}

// Shared by the success and failure panels. It does not close the calling panel; each caller does
// that itself afterwards.
void OpenMapAfterResult(const ICanUseArchitecture& from) {
    UIKit::OpenPanel(PrefabRes::PUSH_MAP_PANEL,
                     {.Action = PanelOpenAction::Normal, .Data = PushMapPanelData{.isFromResult = true}});
    from.SendEvent<MainBgUpdate>();
    from.SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::VectoryScreenOk});
    from.SendEvent<ShowMenuEvent>();
}

// Reports the level as lost and marks the next start as a replay, but does not restart anything.
// Both callers send RestartGameEvent themselves afterwards, so the loss is reported before the new
// attempt begins.
void RetryLevel(const ICanUseArchitecture& from) {
    from.SendEvent(LevelReportEvent{
        .IsWon = false, .FailType = ENUM_GAME_FAILED_TYPE::Restart, .LevelType = LEVEL_TYPE::journeyTarget});
    from.SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::GameReplay});
}

}  // namespace

ENGINE_COMPONENT(PushMapTipPanel);
ENGINE_COMPONENT(PushMapLevelSuccessPanel);
ENGINE_COMPONENT(PushMapLevelFailedPanel);
ENGINE_COMPONENT(PushMapFailPropPanel);

void PushMapTipPanel::Describe(Fields& fields) {
    fields.Handler("OnClickPlay", &PushMapTipPanel::OnClickPlay)
        .Handler("OnClickClose", &PushMapTipPanel::OnClickClose);
}

void PushMapTipPanel::OnClickPlay() {
    CloseSelf();
    if (UIKit::GetPanel(PrefabRes::GAME_RESULT)) UIKit::ClosePanel(PrefabRes::GAME_RESULT);
    UIKit::OpenPanel(PrefabRes::PUSH_MAP_PANEL,
                     {.Action = PanelOpenAction::Normal, .Data = PushMapPanelData{.isFromResult = true}});
}

void PushMapTipPanel::OnClickClose() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    CloseSelf();
}

void PushMapLevelSuccessPanel::Describe(Fields& fields) {
    fields.Required("numText", &PushMapLevelSuccessPanel::numText)
        .Required("nextObj", &PushMapLevelSuccessPanel::nextObj)
        .Required("mapObj", &PushMapLevelSuccessPanel::mapObj)
        .Required("continueObj", &PushMapLevelSuccessPanel::continueObj);
    fields.Handler("OnClickBtn", &PushMapLevelSuccessPanel::OnClickBtn);
}

void PushMapLevelSuccessPanel::OnInit(const UIData&) {
    AudioKit::PlaySound(AudioRes::GAME_VECTORY);
    // The count of completed levels doubles as the number of the level just won, so the win must
    // be counted before this panel opens. With 7 completed, the text and the photo query both use
    // 7.
    const int won = GetModel<PushMapActivityModel>().CompleteLevel();
    numText->Value = Formatted("push_map_task_success_spot", won);
    const bool photo = SendQuery<CheckLevelHasImgQuery>(won);
    // A level with a photo replaces the next and map choices with the continue object alone.
    nextObj->SetActive(!photo);
    mapObj->SetActive(!photo);
    continueObj->SetActive(photo);
}

void PushMapLevelSuccessPanel::OnClickBtn(int type) {
    if (type == 1) {
        SendCommand<GetPushMapLevelCommand>();
        SendEvent<ShowMenuEvent>();
        SendCommand<ContinueCorePlayTimerCommand>();
    } else if (type == 0) {
        OpenMapAfterResult(*this);
    } else {
        // An unknown type leaves the panel open, since CloseSelf is reached only after a handled
        // choice.
        return;
    }
    CloseSelf();
}

void PushMapLevelFailedPanel::Describe(Fields& fields) {
    fields.Required("numText", &PushMapLevelFailedPanel::numText);
    fields.Handler("OnClickBtn", &PushMapLevelFailedPanel::OnClickBtn);
}

void PushMapLevelFailedPanel::OnInit(const UIData&) {
    if (UIKit::GetPanel(PrefabRes::GAME_LOSE_PANEL)) UIKit::ClosePanel(PrefabRes::GAME_LOSE_PANEL);
    // The failed level is not among the completed ones, hence the added 1: with 7 completed, the
    // text names level 8.
    numText->Value = Formatted("push_map_fail_spot", GetModel<PushMapActivityModel>().CompleteLevel() + 1);
}

void PushMapLevelFailedPanel::OnClickBtn(int type) {
    if (type == 1) {
        RetryLevel(*this);
        SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, 2);
        SendEvent(SetGameLayerCanTouchEvent{true});
        SendEvent(RestartGameEvent{ENUM_GAME_MODE::pushMap});
        GetModel<PushMapActivityModel>().IsTaskEnd = false;
    } else if (type == 0) {
        OpenMapAfterResult(*this);
    } else {
        return;
    }
    CloseSelf();
}

void PushMapFailPropPanel::Describe(Fields& fields) {
    fields.Required("sprites", &PushMapFailPropPanel::sprites)
        .Required("propImg", &PushMapFailPropPanel::propImg)
        .Required("titleText", &PushMapFailPropPanel::titleText)
        .Required("numText", &PushMapFailPropPanel::numText)
        .Required("infoText", &PushMapFailPropPanel::infoText)
        .Required("btnText", &PushMapFailPropPanel::btnText)
        .Required("retryText", &PushMapFailPropPanel::retryText);
    fields.Handler("OnClickVideo", &PushMapFailPropPanel::OnClickVideo)
        .Handler("OnClickRetry", &PushMapFailPropPanel::OnClickRetry)
        .Handler("OnClickClose", &PushMapFailPropPanel::OnClickClose);
}

void PushMapFailPropPanel::OnInit(const UIData&) {
    // Ad availability is read once, on opening. An ad that finishes loading later does not change
    // what OnClickVideo does until the panel is initialised again.
    _canClickVideo = AdSdk::Instance().IsAdLoaded(ENUM_AD_TYPE::Reward);
    const auto& journey = GetModel<PushMapActivityModel>();
    isTimeLimit_ = journey.GetLimitType() == PushMapTaskLimitType::TimeLimit;
    const int reward = isTimeLimit_ ? PushMapActivityModel::TimeLimitVideoRewardCount
                                    : PushMapActivityModel::StepLimitVideoRewardCount;
    const std::size_t icon = isTimeLimit_ ? kTimeIcon : kMovesIcon;
    // With too few sprites the picture stays as it was: a list of one covers the time limit at
    // index 0, but not the move limit at index 1.
    if (icon < sprites.size()) propImg->Sprite = sprites[icon];
    titleText->Value = Localization::GetString(isTimeLimit_ ? "push_map_no_more_time" : "push_no_more_moves");
    // A reward of 45 reads "+45s" under a time limit and "+45" under a move limit.
    numText->Value = "+" + std::to_string(reward) + (isTimeLimit_ ? "s" : "");
    infoText->Value = Localization::Format(isTimeLimit_ ? "push_map_add_time" : "push_map_add_move", {reward});
    btnText->Value = Localization::GetString("common_ok");
    retryText->Value = Localization::GetString("common_retry");
}

void PushMapFailPropPanel::OnClickVideo() {
    if (!_canClickVideo) {
        UIKit::OpenPanel(PrefabRes::COMMON_TIP, {.Level = UILevel::AlwayTop, .Data = HintData{.TextID = "no_ads"}});
        return;
    }
    // The reward arrives after the ad, when this panel may be gone, so the callback is tied to the
    // panel's lifetime.
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::PushMapFailWatchVideo, WhileAlive(this, [this] { OnReward(); }));
}

// Puts the level back in play: the ended flag is cleared before the timer and touch input resume.
// The extra moves or time are not added here; FlyIcon's callback sends the event for that. FlyIcon
// must run before CloseSelf because it copies this panel's icon.
void PushMapFailPropPanel::OnReward() {
    auto& journey = GetModel<PushMapActivityModel>();
    journey.NowLevelFailCount += 1;
    journey.IsTaskEnd = false;
    SendEvent(RefreshGameTopMenuEvent{false});
    SendCommand<ContinueCorePlayTimerCommand>();
    SendEvent(SetGameLayerCanTouchEvent{true});
    SendEvent<PushMapResetTopMenuLimitNumEvent>();
    FlyIcon();
    // NowLevelFailCount rises for either limit, while these two counters keep time and move
    // extensions apart.
    if (isTimeLimit_) {
        journey.UseLoseTimePropCount += 1;
    } else {
        journey.UseLoseStepPropCount += 1;
    }
    CloseSelf();
}

void PushMapFailPropPanel::FlyIcon() {
    const auto* topBar = UIKit::GetPanel<GameTopMenu>(PrefabRes::TOP_MENU);
    const Vec2 end = topBar && topBar->flyPropEndPos ? topBar->flyPropEndPos->Position() : kNoTopBarLanding;
    // The copy hangs under the UI root, not this panel, so it can keep flying after the panel
    // closes. Its position is set explicitly because its parent differs from the original's.
    Node& copy = propImg->GetNode().Clone(&UIKit::Root().GetNode());
    copy.SetPosition(propImg->GetNode().Position());
    propImg->GetNode().SetActive(false);
    // The callback captures the architecture instead of this, as OnReward closes the panel right
    // after the flight is sent.
    PropFlyParam flight = PropFlyParam::OfNode(copy, end, [architecture = &GetArchitecture()] {
        architecture->SendEvent(PushMapAddLimitNumEvent{});
        AudioKit::PlaySound(AudioRes::PROP_FLY);
    });
    flight.EndScale = kPropFlyEndScale;
    SendEvent(PropFlyEvent{std::move(flight)});
}

void PushMapFailPropPanel::OnClickRetry() {
    SendEvent(SetGameLayerCanTouchEvent{true});
    RetryLevel(*this);
    // One query decides both steps: outside journey mode the journey report is skipped and the
    // restart uses the enum's zero value.
    const bool journey = SendQuery<CheckPushMapModeQuery>();
    if (journey) SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, 2);
    SendEvent(RestartGameEvent{journey ? ENUM_GAME_MODE::pushMap : ENUM_GAME_MODE{}});
    CloseSelf();
}

// Declining the offer does not leave the level yet; the failure panel opens next and gives the
// choice between a retry and the map.
void PushMapFailPropPanel::OnClickClose() {
    SendEvent(SetGameLayerCanTouchEvent{true});
    UIKit::OpenPanel(PrefabRes::PUSH_MAP_LEVEL_FAIL_PANEL, {.Action = PanelOpenAction::Normal});
    CloseSelf();
}

}  // namespace Tovrin::Common
