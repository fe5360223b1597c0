/*
 * Decides when a player on planB gets a bonus time, and how much of it is left. There are two ways
 * in: playing enough games once the play mode is on, or reaching the day's maximum of
 * interstitials. The commands only set flags and counters in HallModel, which the queries and
 * later commands read back. Each counted game runs the entry check again.
 */
#include "services/ads/bonus_time.h"

#include "app/app_queries.h"
#include "app/config_model.h"
#include "app/hall_model.h"
#include "framework/utils/time_utils.h"

namespace Tovrin::Common {

void CheckEnterWaitActiveBonusTimeCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    // Once a bonus is waiting, a further check changes nothing, so the first way in keeps its
    // EnterBonusTimeType.
    if (SendQuery<GetBonusTimeAbTestPlanQuery>() != DevicePlan::planB || hall.WaiteActiveBonusTime) return;

    if (hall.InPlayGameActiveBonusTimeMode()) {
        // With 3 games needed, counts 0 to 2 return here and 3 goes on. While this mode is on, the
        // interstitial maximum below is not looked at.
        if (hall.GetAfterActivePlayGameEnterBonusTimeModePlayCount() < hall.GetEnterBonusTimeNeedPlayGameCount())
            return;
        hall.EnterBonusTimeType = HallModel::kBonusByPlaying;
        hall.WaiteActiveBonusTime = true;
    } else if (hall.GetCurDayShowInterstitialAdCount() ==
               GetModel<ConfigModel>().AdsConfig.singleDayMaxInterstitialAdCount) {
        hall.EnterBonusTimeType = HallModel::kBonusByDayMaximum;
        hall.WaiteActiveBonusTime = true;
        // The bonus is now waiting through the maximum, so the pending offer of the play mode is
        // withdrawn.
        hall.WaitActivePlayGameActiveBonusTimeMode = false;
    }
}

void CheckActivePlayGameEnterBonusTimeCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    const AdsConfig& ads = GetModel<ConfigModel>().AdsConfig;
    if (SendQuery<GetBonusTimeAbTestPlanQuery>() != DevicePlan::planB || hall.IsTodayAlreadyActivatedBonusTime())
        return;
    if (SendQuery<CheckDurningBonusTimeQuery>() || hall.WaiteActiveBonusTime) return;
    if (hall.InPlayGameActiveBonusTimeMode()) return;
    // Only an exact match passes: with a setting of 5, the offer can be made at 5 interstitials,
    // not at 4 or 6.
    if (hall.GetCurDayShowInterstitialAdCount() != ads.inAdvanceRemindBounsTimeAdCount) return;
    // The hour itself is excluded: with a limit of 20, 19:59 still qualifies and 20:00 does not.
    if (DateTime::Now().Hour < ads.latestCanActivePlayGameEnterBonusTime)
        hall.WaitActivePlayGameActiveBonusTimeMode = true;
}

void CheckAddAfterEnterPlayGameEnterBonusTimeModePlayCountCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    if (!hall.InPlayGameActiveBonusTimeMode()) return;
    // Counts first and checks second, so the game that reaches the needed number starts the wait
    // at once.
    hall.AddAfterActivePlayGameEnterBonusTimeModePlayCount();
    SendCommand<CheckEnterWaitActiveBonusTimeCommand>();
}

void CheckPlayGameEnterBonusTimeModeCrossDayCommand::HandleModelData() {
    GetModel<HallModel>().CheckResetBonusTimeRelateData();
}

bool CheckDurningBonusTimeQuery::OnDo() {
    // Exactly 0 left already counts as over.
    return SendQuery<GetBonusTimeLastTimeQuery>() > 0;
}

int GetBonusTimeLastTimeQuery::OnDo() {
    const auto start = static_cast<double>(GetModel<HallModel>().GetBonusTimeStartTime());
    // Start plus duration minus now, computed in double and then brought into int range. A start
    // of 1000 and a duration of 600 leave 400 at 1200 and -100 at 1700; the negative result means
    // the time has run out.
    return SaturateToInt(start + GetModel<ConfigModel>().AdsConfig.bonusTimeDuration - TimeUtils::GetCurTimeNum());
}

bool CheckInPlayGameEnterBonusTimeQueryMode::OnDo() {
    return GetModel<HallModel>().InPlayGameActiveBonusTimeMode();
}

int GetCurEnterBonusTimeNeedPlayGameCountQuery::OnDo() {
    auto& hall = GetModel<HallModel>();
    // Runs before both numbers are read, so that a reset due by now is reflected in the
    // difference. With 5 needed and 2 played, the result is 3.
    hall.CheckResetBonusTimeRelateData();
    return hall.GetEnterBonusTimeNeedPlayGameCount() - hall.GetAfterActivePlayGameEnterBonusTimeModePlayCount();
}

bool HaveBonusForcePopQuery::OnDo() {
    const auto& hall = GetModel<HallModel>();
    // Either flag is enough: a bonus that is waiting, or a play mode still on offer.
    return hall.WaiteActiveBonusTime || hall.WaitActivePlayGameActiveBonusTimeMode;
}

}  // namespace Tovrin::Common
