/*
 * Picks the panel that opens at a deal or after a win. Most commands here settle their choice in
 * `HandleModelData`, keep it in a field and open the panel in `HandleEvent`, so they rely on that
 * order. After a win, the rate-us check runs first, then the interstitial, then the tips. The
 * choices pass between commands through flags in the hall and journey models, some of which are
 * cleared by reading them.
 */
#include "klondike/popup_commands.h"

#include <algorithm>

#include "app/hall_model.h"
#include "app/user_model.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_queries.h"
#include "klondike/level_model.h"
#include "services/ads/ad_commands.h"
#include "services/ads/bonus_time.h"
#include "services/platform.h"
#include "strip/strip_model.h"
#include "ui/panel_data.h"
#include "ui/settings/setting_commands.h"

namespace Tovrin::Klondike {
namespace {

constexpr int kDealWithRules = 1;
constexpr int kDealWithAutoHintTip = 4;
constexpr int kWinsWithRateUs[] = {5, 15, 35, 75, 115};

void OpenPopUp(const char* panel) {
    UIKit::OpenPanel(panel, {.Level = UILevel::PopUI});
}

/// The rate-us prompt and the bonus-time tips come up silently; only their closing sounds.
void OpenQuietPopUp(const char* panel) {
    UIKit::OpenPanel(panel, {.Level = UILevel::PopUI, .OpenAudio = false});
}

/// Another pop-up has taken the place of a waiting bonus-time tip, which then shows at the next deal.
void PostponeBonusTimeTip(const AbstractCommand& command) {
    // The mark is set only when the query reports a waiting tip, and
    // `CheckForcePopBonusTimeTipCommand` clears it once a tip opens.
    if (command.SendQuery<HaveBonusForcePopQuery>()) command.GetModel<HallModel>().IsBonusTimeForcePopBeenCut = true;
}

}  // namespace

void CheckOpenRuleCommand::HandleEvent() {
    if (GetModel<LevelModel>().TotalLevels_Dollar != kDealWithRules) return;
    UIKit::OpenPanel(PrefabRes::GAME_RULE, {.Data = RulePanelData()});
}

void CheckOpenHitCloseAutoHintsCommand::HandleEvent() {
    if (GetModel<LevelModel>().TotalLevels_Dollar != kDealWithAutoHintTip) return;
    CommonQuestionTipPanelData tip;
    tip.des = Localization::GetString("tip_close_auto_hint");
    tip.yesText = Localization::GetString("common_setting");
    // The action captures nothing, so it does not depend on this command still existing when the
    // button is tapped.
    tip.yesAction = [] { ApplicationArchitecture().SendCommand(ClickSettingCommand()); };
    UIKit::OpenPanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP, {.Data = tip});
}

void CheckForcePopOrShowWinInterstitialAdCommand::HandleModelData() {
    // Must come first, because it raises the flag that the query below takes and clears.
    SendCommand<CheckOpenRateUsCommand>();
    if (SendQuery<ShowRateUsQuery>()) {
        // A raised prompt rules out the interstitial in either case. The tips are still tried if
        // the player's `OpenRateUs` value is already set by now.
        if (!GetModel<UserModel>().OpenRateUs.Value()) return PostponeBonusTimeTip(*this);
    } else if (SendQuery<GetPushMapForcePopBigAbTestPlanQuery>() != DevicePlan::planB ||
               !GetModel<PushMapActivityModel>().needShowPushMapUnlockTip.Value()) {
        // The ad is left out for plan B only when the unlock tip is due; under other plans a due
        // tip does not hold it back.
        SendCommand<InterstitialAdCommand>(adLocation);
    }
    SendCommand<CheckOpenPushMapTipOrBonusTimeTipCommand>();
}

void CheckOpenRateUsCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    auto& journey = GetModel<PushMapActivityModel>();
    const int wins = hall.GamesWon1 + hall.GamesWon3 +
                     (journey.IsPushMapUnlocked() ? journey.GetRealPushMapWinLevelCount() : 0) +
                     GetModel<StripModel>().GetStripNoLimitCompleteLevelCount();
    // The total must equal a listed number: 15 wins raise the prompt, 16 do not, and a total that
    // jumps from 4 to 6 passes over 5.
    open_ = !GetModel<UserModel>().OpenRateUs.Value() && std::ranges::count(kWinsWithRateUs, wins) > 0;
    if (open_) hall.ShowRateUs = true;
}

void CheckOpenRateUsCommand::HandleEvent() {
    if (open_) OpenQuietPopUp(PrefabRes::GAME_APPRECIATE);
}

void CheckOpenPushMapUnlockTipCommand::HandleModelData() {
    auto& tipIsDue = GetModel<PushMapActivityModel>().needShowPushMapUnlockTip;
    open_ = tipIsDue.Value();
    // Cleared in the same step that reads it, so one due tip opens one panel.
    tipIsDue = false;
}

void CheckOpenPushMapUnlockTipCommand::HandleEvent() {
    if (open_) OpenPopUp(PrefabRes::PREFAB_PUSH_MAP_TIP_PANEL);
}

void CheckOpenPushMapTipOrBonusTimeTipCommand::HandleModelData() {
    // Read without clearing, because the command sent from `HandleEvent` still has to find the
    // flag set and takes it there.
    openPushMapTip_ = GetModel<PushMapActivityModel>().needShowPushMapUnlockTip.Value();
    if (!openPushMapTip_) return SendCommand<CheckForcePopBonusTimeTipCommand>();
    PostponeBonusTimeTip(*this);
}

void CheckOpenPushMapTipOrBonusTimeTipCommand::HandleEvent() {
    if (openPushMapTip_) SendCommand<CheckOpenPushMapUnlockTipCommand>();
}

void CheckForcePopBonusTimeTipCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    // This mode is checked first, so when both are waiting, one run takes only this branch and
    // opens one tip.
    if (hall.WaitActivePlayGameActiveBonusTimeMode.Value()) {
        hall.ActivePlayGameEnterBonusTimeMode();
        tipPanel_ = PrefabRes::PREFAB_BONUS_TIME_COMING_TIP;
    } else if (hall.WaiteActiveBonusTime.Value()) {
        Platform::Instance().OnReportEvent(ReportEvent::UserEnterBonusTime, hall.EnterBonusTimeType.Value());
        hall.ActiveBonusTime();
        tipPanel_ = PrefabRes::PREFAB_BONUS_TIME_TIP;
    }
}

void CheckForcePopBonusTimeTipCommand::HandleEvent() {
    // Without a tip the mark of a cut tip is left as it is, so a postponement is not forgotten
    // before something shows.
    if (!tipPanel_) return;
    OpenQuietPopUp(tipPanel_);
    GetModel<HallModel>().IsBonusTimeForcePopBeenCut = false;
}

bool ShowRateUsQuery::OnDo() {
    // Reading the flag also lowers it, so a second query gives false until another prompt is
    // raised.
    return std::exchange(GetModel<HallModel>().ShowRateUs, false);
}

}  // namespace Tovrin::Klondike
