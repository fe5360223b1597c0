/*
 * Offers rewards for watching an ad and hands them out once they are earned. Apart from the plain
 * tip, which runs its opener's callback, the panels give ShowRewardAdCommand a callback that
 * grants the reward. That callback may run after the panel is gone, so it captures the
 * architecture, copied values and at most a handle to the panel, never the bare panel. A panel
 * that pauses the play clock on opening has to resume it when it closes.
 */
#include "ui/ads/reward_panels.h"

#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/scene/fields.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/timer.h"
#include "journey/journey_queries.h"
#include "journey/push_map_activity_model.h"
#include "klondike/game_model.h"
#include "klondike/timer_commands.h"
#include "services/ads/ad_commands.h"
#include "services/ads/ad_sdk_manager.h"
#include "themes/theme_commands.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {
namespace {

/// Closes the panel when it is still open.
void CloseIfOpen(const Handle<UIPanel>& panel) {
    // The handle tests false once the panel is gone, so a late reward does not touch a closed one.
    if (panel) panel->CloseSelf();
}

void GrantBackground(IArchitecture& game, int backgroundId) {
    // The unlock comes first, so the background is owned by the time it becomes current. The
    // change runs with its defaults, which mark it as the player's own choice and update the view.
    game.SendCommand(UnlockAdRewardBgCommand(backgroundId));
    game.SendCommand(ChangeMainBgCommand(backgroundId));
    game.SendEvent(MainBgUpdate{});
    if (!game.SendQuery(CheckPushMapModeQuery())) return;
    // A journey level keeps its own background; the new one is for classic play.
    HintData tip;
    tip.TextID = "already_set_classic_bg";
    UIKit::OpenPanel(PrefabRes::COMMON_TIP,
                     {.Level = UILevel::AlwayTop, .Action = PanelOpenAction::Normal, .Data = tip});
}

void GrantBeeWand(IArchitecture& game, bool onJourneyLevel) {
    game.GetModel<GameModel>().AlreadyGetFlyBeeReward = true;
    game.SendEvent(UseMagicWandEvent{});
    game.SendCommand(ContinueCorePlayTimerCommand());
    // The flag holds the mode in which the panel opened. The query runs only for a journey level,
    // and the use is counted only when it reports a task.
    if (onJourneyLevel && game.SendQuery(CheckHasTaskLevelQuery()))
        ++game.GetModel<PushMapActivityModel>().UseMagicCount;
    game.SendEvent(FlyBeeUseMagicWndEvent{});
}

void GrantReveal(IArchitecture& game) {
    ++game.GetModel<HallModel>().ThisLevelRevealRewardCount;
    game.SendCommand(StartPerspectiveTimerCommand());
    // A play timer is started only when none exists; an existing one is left as it is.
    if (!TimerMgr::Instance().GetTimer(TimerType::CorePlayTimer)) game.SendCommand(StartCorePlayTimerCommand());
}

}  // namespace

void RewardAdTipPanel::Describe(Fields& fields) {
    fields.Handler("OnClickWatchVideo", &RewardAdTipPanel::OnClickWatchVideo)
        .Handler("OnCancel", &RewardAdTipPanel::OnCancel)
        .Handler("OnClosePanel", &RewardAdTipPanel::OnClosePanel);
}

void RewardAdTipPanel::OnInit(const UIData& uiData) {
    // With data of another kind the callback stays empty, and the watch button then only closes
    // the panel.
    if (const auto* data = uiData.As<RewardAdTipData>()) _clickVideoCb = data->ClickViewCb;
}

void RewardAdTipPanel::OnClickWatchVideo() {
    // Copied first, because closing may destroy the panel and its member with it.
    const auto watch = _clickVideoCb;
    CloseSelf();
    if (watch) watch();
}

void RewardBgEventPanel::Describe(Fields& fields) {
    fields.Required("sBg", &RewardBgEventPanel::sBg).Required("loadImageHelper", &RewardBgEventPanel::loadImageHelper);
    fields.Handler("OnClickBtn", &RewardBgEventPanel::OnClickBtn);
}

void RewardBgEventPanel::OnInit(const UIData& data) {
    const auto* offer = data.As<RewardBgEventPanelData>();
    // An offer without an image closes before the clock is paused, so this way out has nothing to
    // resume.
    if (!offer || offer->bgData.sUrl.empty()) return CloseSelf();
    uiData = *offer;
    loadImageHelper->LoadImageAction(sBg, uiData.bgData.sUrl);
    SendCommand<PauseCorePlayTimerCommand>();
}

void RewardBgEventPanel::OnClickBtn(int type) {
    if (type == 1) {
        // The id is copied into the callback because uiData belongs to the panel, which closes
        // below without waiting for the reward.
        SendCommand<ShowRewardAdCommand>(
            ENUM_AD_LOCATION::FlyBeeAdUnlockThemeBg,
            [&game = GetArchitecture(), id = uiData.bgData.id, panel = Handle<UIPanel>(this)] {
                GrantBackground(game, id);
                CloseIfOpen(panel);
                game.SendCommand(ContinueCorePlayTimerCommand());
            });
    }
    if (type == 0 || type == 1) {
        CloseSelf();
        SendCommand<ContinueCorePlayTimerCommand>();
    }
}

void FlyBeeMagicPanel::Describe(Fields& fields) {
    fields.Required("btn_watch", &FlyBeeMagicPanel::btn_watch);
    fields.Handler("OnClickBtn", &FlyBeeMagicPanel::OnClickBtn);
}

void FlyBeeMagicPanel::OnInit(const UIData&) {
    SendCommand<PauseCorePlayTimerCommand>();
    isPushMap = SendQuery<CheckPushMapModeQuery>();
    if (auto* point = btn_watch->Get<RewardAdPoint>()) {
        // The location is set before the button is activated, so the point has it from the start.
        // OnClickBtn chooses by the same rule, and the two must agree.
        point->adLocation =
            isPushMap ? ENUM_AD_LOCATION::PushMapClickBee : ENUM_AD_LOCATION::StripModeFlyBeeMagicWandRewardAd;
    }
    btn_watch->SetActive(true);
}

// The clock also resumes when the player closes the ad before its reward, or no ad comes, so that it never stays
// stopped; the ad itself holds the game in the background while it shows.
void FlyBeeMagicPanel::OnClose() {
    SendCommand<ContinueCorePlayTimerCommand>();
}

void FlyBeeMagicPanel::OnClickBtn(int type) {
    if (type == 1) {
        const auto location =
            isPushMap ? ENUM_AD_LOCATION::PushMapClickBee : ENUM_AD_LOCATION::StripModeFlyBeeMagicWandRewardAd;
        // The mode is captured by value, since the panel closes at once. GrantBeeWand resumes the
        // clock itself when the reward comes.
        SendCommand<ShowRewardAdCommand>(
            location, [&game = GetArchitecture(), journey = isPushMap] { GrantBeeWand(game, journey); });
        CloseSelf();
    } else if (type == 0) {
        CloseSelf();
    }
}

void MagicWandTipPanel::Describe(Fields& fields) {
    fields.Handler("OnClickOk", &MagicWandTipPanel::OnClickOk)
        .Handler("OnClickClose", &MagicWandTipPanel::OnClickClose);
}

void MagicWandTipPanel::OnInit(const UIData&) {
    SendCommand<PauseCorePlayTimerCommand>();
}

void MagicWandTipPanel::OnClose() {
    SendCommand<ContinueCorePlayTimerCommand>();
}

void MagicWandTipPanel::OnClickOk() {
    // The tap leaves the tip open. The reward closes it, and OnClose then resumes the clock;
    // without a reward the player can try again or close it.
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::HallMagicWandRewardAd,
                                     [&game = GetArchitecture(), panel = Handle<UIPanel>(this)] {
                                         game.SendEvent(UseMagicWandEvent{});
                                         CloseIfOpen(panel);
                                     });
}

void PerspectiveTipPanel::Describe(Fields& fields) {
    fields.Required("tipText", &PerspectiveTipPanel::tipText);
    fields.Handler("OnClickOk", &PerspectiveTipPanel::OnClickOk)
        .Handler("OnClickClose", &PerspectiveTipPanel::OnClickClose);
}

void PerspectiveTipPanel::OnInit(const UIData&) {
    SendCommand<PauseCorePlayTimerCommand>();
    tipText->Value = Localization::Format("look_all_cards_tip", {GetModel<HallModel>().perspectiveMaxEffectiveTime});
}

void PerspectiveTipPanel::OnClose() {
    SendCommand<ContinueCorePlayTimerCommand>();
}

void PerspectiveTipPanel::OnClickOk() {
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::HallPerspectiveRewardAd,
                                     [&game = GetArchitecture(), panel = Handle<UIPanel>(this)] {
                                         // Granted before closing, so that a play timer exists
                                         // when OnClose sends the command that continues it.
                                         GrantReveal(game);
                                         CloseIfOpen(panel);
                                     });
}

ENGINE_COMPONENT(RewardAdTipPanel);
ENGINE_COMPONENT(RewardBgEventPanel);
ENGINE_COMPONENT(FlyBeeMagicPanel);
ENGINE_COMPONENT(MagicWandTipPanel);
ENGINE_COMPONENT(PerspectiveTipPanel);

}  // namespace Tovrin::Common
