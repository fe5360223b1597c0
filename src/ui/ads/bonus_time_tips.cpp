/*
 * Runs the two bonus time tips. The coming tip shows the games played and still needed, and its
 * play button starts the next game according to the result panel that is open, looked up again at
 * the tap. The countdown tip asks for the remaining seconds once and then counts on its own, with
 * one redraw a second. Both get their hours from BonusTimeHours.
 */
#include "ui/ads/bonus_time_tips.h"

#include <fmt/format.h>

#include "app/config_model.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/scene/fields.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_commands.h"
#include "journey/push_map_activity_model.h"
#include "klondike/level_commands.h"
#include "klondike/timer_commands.h"
#include "services/ads/bonus_time.h"

namespace Tovrin::Common {
namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr float kTick = 1;

bool IsOpen(const char* panel) {
    return UIKit::GetPanel(panel) != nullptr;
}

}  // namespace

int BonusTimeHours(int durationSeconds) {
    // Adding 3599 before the whole division rounds up: 3600 gives 7199 / 3600 = 1, 3601 gives 7200
    // / 3600 = 2, and 0 stays 0.
    return (durationSeconds + kSecondsPerHour - 1) / kSecondsPerHour;
}

void BonusTimeComingTip::Describe(Fields& fields) {
    fields.Required("text_des", &BonusTimeComingTip::text_des)
        .Required("text_progress", &BonusTimeComingTip::text_progress)
        .Required("btn_play", &BonusTimeComingTip::btn_play)
        .Required("btn_ok", &BonusTimeComingTip::btn_ok);
    fields.Handler("OnClickBtn", &BonusTimeComingTip::OnClickBtn);
}

void BonusTimeComingTip::OnInit(const UIData&) {
    auto& hall = GetModel<HallModel>();
    const int stillNeeded = SendQuery<GetCurEnterBonusTimeNeedPlayGameCountQuery>();
    const int hours = BonusTimeHours(GetModel<ConfigModel>().AdsConfig.bonusTimeDuration);
    text_des->Value = Localization::Format("bonus_coming_tip_des", {std::to_string(stillNeeded), hours});
    text_progress->Value = fmt::format("{}/{}", hall.GetAfterActivePlayGameEnterBonusTimeModePlayCount(),
                                       hall.GetEnterBonusTimeNeedPlayGameCount());
    // These are the three panels that OnClickBtn can act on, so the two lists must agree: a panel
    // added only here would show a play button that merely closes the tip.
    const bool afterGame = IsOpen(PrefabRes::GAME_RESULT) || IsOpen(PrefabRes::PUSH_MAP_LEVEL_SUCCESS_PANEL) ||
                           IsOpen(PrefabRes::PUSH_MAP_LEVEL_FAIL_PANEL);
    btn_play->SetActive(afterGame);
    btn_ok->SetActive(!afterGame);
}

void BonusTimeComingTip::OnClickBtn(int type) {
    // Type 1 plays on and type 0 only closes; other numbers do nothing. If no result panel is open
    // any more, type 1 just closes too.
    if (type == 1) {
        if (IsOpen(PrefabRes::GAME_RESULT)) {
            PlayNextAfterResult();
        } else if (IsOpen(PrefabRes::PUSH_MAP_LEVEL_SUCCESS_PANEL)) {
            PlayNextJourneyLevel();
        } else if (IsOpen(PrefabRes::PUSH_MAP_LEVEL_FAIL_PANEL)) {
            ReplayJourneyLevel();
        }
        CloseSelf();
    } else if (type == 0) {
        CloseSelf();
    }
}

void BonusTimeComingTip::PlayNextAfterResult() {
    SendEvent(BlockNativeAdCountChange{-1});
    // The result panel goes before the new deal is asked for, so that it does not cover the new
    // game.
    UIKit::ClosePanel(PrefabRes::GAME_RESULT);
    SendEvent(NewDealGameEvent{ENUM_GAME_MODE::normal});
    SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::BonusComingTipPlayNow});
    SendEvent<ShowMenuEvent>();
}

void BonusTimeComingTip::PlayNextJourneyLevel() {
    SendEvent(BlockNativeAdCountChange{-1});
    UIKit::ClosePanel(PrefabRes::PUSH_MAP_LEVEL_SUCCESS_PANEL);
    SendCommand<GetPushMapLevelCommand>();
    SendEvent<ShowMenuEvent>();
    SendCommand<ContinueCorePlayTimerCommand>();
}

void BonusTimeComingTip::ReplayJourneyLevel() {
    SendEvent(BlockNativeAdCountChange{-1});
    UIKit::ClosePanel(PrefabRes::PUSH_MAP_LEVEL_FAIL_PANEL);
    // The lost attempt is reported as a restart before RestartGameEvent begins the next one.
    SendEvent(LevelReportEvent{
        .IsWon = false, .FailType = ENUM_GAME_FAILED_TYPE::Restart, .LevelType = LEVEL_TYPE::journeyTarget});
    SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::GameReplay});
    SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, 2);
    SendEvent(SetGameLayerCanTouchEvent{true});
    SendEvent(RestartGameEvent{ENUM_GAME_MODE::pushMap});
    GetModel<PushMapActivityModel>().IsTaskEnd = false;
}

void BonusTimeTip::Describe(Fields& fields) {
    fields.Required("text_des", &BonusTimeTip::text_des).Required("text_countDown", &BonusTimeTip::text_countDown);
    fields.Handler("OnClickBtn", &BonusTimeTip::OnClickBtn);
}

void BonusTimeTip::OnInit(const UIData&) {
    duration = SendQuery<GetBonusTimeLastTimeQuery>();
    text_des->Value =
        Localization::Format("bonus_time_des", {BonusTimeHours(GetModel<ConfigModel>().AdsConfig.bonusTimeDuration)});
    // Bonus time that is already over has nothing to count down.
    text_countDown->GetNode().SetActive(duration >= 0);
    // Zero still counts: it shows 00:00:00 for one tick and then closes. A negative value starts
    // no routine, so the tip does not close by itself.
    if (duration >= 0) StartRoutine(CountDown());
}

Routine BonusTimeTip::CountDown() {
    // The time is drawn before each wait, so the first value shows at once. From 2 it shows 2, 1
    // and 0, and closes a second after the 0.
    for (ShowDuration();; ShowDuration()) {
        co_await WaitSeconds(kTick);
        if (--duration < 0) {
            CloseSelf();
            co_return;
        }
    }
}

void BonusTimeTip::ShowDuration() {
    // For 3725 seconds, 3725 / 3600 is 1, the remainder 125 / 60 is 2, and 3725 % 60 is 5, shown
    // as 01:02:05.
    text_countDown->Value = fmt::format("{:02}:{:02}:{:02}", duration / kSecondsPerHour,
                                        duration % kSecondsPerHour / kSecondsPerMinute, duration % kSecondsPerMinute);
}

void BonusTimeTip::OnClickBtn(int type) {
    if (type == 0) CloseSelf();
}

ENGINE_COMPONENT(BonusTimeComingTip);
ENGINE_COMPONENT(BonusTimeTip);

}  // namespace Tovrin::Common
