/*
 * Keeps the hall's state in memory and in step with storage. OnInit copies the stored values into
 * plain fields, and the Set and Add methods change a field and save it in the same call. The day's
 * ad and bonus-time values live in properties that share one stored date. Methods that depend on
 * the current day run the daily check first, which clears those values once the date has changed.
 */
#include "app/hall_model.h"

#include <fmt/format.h>

#include <tuple>

#include "app/config_model.h"
#include "framework/architecture/property.h"
#include "framework/audio/audio_kit.h"
#include "framework/utils/time_utils.h"

namespace Tovrin::Common {
namespace {

// Ties references, not copies, so `data` must outlive the result. The order must match the tied
// lists in both Copy methods: two neighbours of the same type, such as TotalMoves and Score, would
// otherwise swap without a compile error.
auto ValuesOf(const StatisticsData& data) {
    return std::tie(data.GamesWon, data.WinRate, data.GamesPlayed, data.FastestWin, data.AvgTimeWin,
                    data.TotalTimeToWin, data.FewestMoves, data.AvgMoves, data.TotalMoves, data.Score);
}

}  // namespace

// 15 January 2024 gives "20240115" and 5 November gives "2024115"; without the zero both would
// read "2024115". Compare stamps only for equality, since as text November's "2024115" sorts
// before "202423" of 3 February.
std::string DayStamp(int year, int month, int day) {
    return fmt::format("{}{}{}{}", year, month == 1 ? "0" : "", month, day);
}

// Stored values replace the field defaults, so this has to run before the fields are read. The
// daily check comes last and also works out the bonus-time quota from `ConfigModel` when the date
// is new.
void HallModel::OnInit() {
    const auto& storage = GetModel<HallStorageModel>();
    LoadSettings();
    CopyStatisticsOneCard(storage.LoadStatisticsOneCardInfo());
    CopyStatisticsThreeCard(storage.LoadStatisticsThreeCardInfo());
    DailyChallenge = storage.LoadDailyChallenge();
    DailyPassTimes = storage.LoadDailyPassCount();
    IsShowDownloadTip = storage.LoadDownloadTipToggle();
    NowMainBgId = storage.LoadNowMainBg();
    NowCardbackId = storage.LoadNowCardBackId();
    NowCardFaceId = storage.LoadNowCardFaceId();
    FreeMagic = storage.LoadFreeMagic();
    interstitialAdPlayed = storage.LoadInterstitialAdPlayed();
    firstDayPlayedTime = storage.LoadPlayerFirstDayPlayedTime();
    CheckResetBonusTimeRelateData();
}

// `settings.Sound` is left alone because the loaded record doesn't carry it.
void HallModel::LoadSettings() {
    const SetPanelInfo settings = GetModel<HallStorageModel>().LoadSetPanelStorageInfo();
    ADSState = settings.Ads;
    DrawThreeState = settings.DrawThreeCards;
    MovesState = settings.Moves;
    RightHandState = settings.RightHand;
    BoldTextState = settings.BoldText;
    QuickPlayState = settings.QuickPlay;
    AutoHintsState = settings.AutoHints;
    Notifications = settings.Notifications;
    LargerNum = settings.LargerNum;
}

// Sound comes from the audio kit, the rest from the fields here, so the result shows the current
// state even where a change hasn't been saved yet.
SetPanelInfo HallModel::GetAllSetToggle() const {
    return {.Ads = ADSState,
            .Sound = AudioKit::Settings().IsOn.Value(),
            .DrawThreeCards = DrawThreeState,
            .Moves = MovesState,
            .RightHand = RightHandState,
            .BoldText = BoldTextState,
            .QuickPlay = QuickPlayState,
            .AutoHints = AutoHintsState,
            .Notifications = Notifications,
            .LargerNum = LargerNum};
}

// Filled by position, in the field order of `StatisticsData`.
StatisticsData HallModel::GetStatisticsOneCard() const {
    return {GamesWon1,       WinRate1,     GamesPlayed1, FastestWin1, AvgTimeWin1,
            TotalTimeToWin1, FewestMoves1, AvgMoves1,    TotalMoves1, Score1};
}

StatisticsData HallModel::GetStatisticsThreeCard() const {
    return {GamesWon3,       WinRate3,     GamesPlayed3, FastestWin3, AvgTimeWin3,
            TotalTimeToWin3, FewestMoves3, AvgMoves3,    TotalMoves3, Score3};
}

// Changes memory only, so OnInit can use it without writing back what it has just read.
void HallModel::CopyStatisticsOneCard(const StatisticsData& data) {
    std::tie(GamesWon1, WinRate1, GamesPlayed1, FastestWin1, AvgTimeWin1, TotalTimeToWin1, FewestMoves1, AvgMoves1,
             TotalMoves1, Score1) = ValuesOf(data);
}

void HallModel::CopyStatisticsThreeCard(const StatisticsData& data) {
    std::tie(GamesWon3, WinRate3, GamesPlayed3, FastestWin3, AvgTimeWin3, TotalTimeToWin3, FewestMoves3, AvgMoves3,
             TotalMoves3, Score3) = ValuesOf(data);
}

// Memory and storage change together here; assigning the fields directly would lose the result at
// the next start.
void HallModel::SetStatisticsOneCard(const StatisticsData& data) {
    CopyStatisticsOneCard(data);
    GetModel<HallStorageModel>().SaveStatisticsOneCardInfo(data);
}

void HallModel::SetStatisticsThreeCard(const StatisticsData& data) {
    CopyStatisticsThreeCard(data);
    GetModel<HallStorageModel>().SaveStatisticsThreeCardInfo(data);
}

void HallModel::InterstitialAdPlayedAdd() {
    interstitialAdPlayed = HeldSum(interstitialAdPlayed, 1);
    GetModel<HallStorageModel>().SaveInterstitialAdPlayed(interstitialAdPlayed);
}

void HallModel::PlayerFirstDayPlayedTimeAdd() {
    firstDayPlayedTime = HeldSum(firstDayPlayedTime, 1);
    GetModel<HallStorageModel>().SavePlayerFirstDayPlayedTime(firstDayPlayedTime);
}

// Any different date triggers the reset, including an earlier one after the clock is set back.
// `bonusTimeStartTime_` is left out on purpose of keeping a bonus time that runs past midnight.
void HallModel::CheckResetBonusTimeRelateData() {
    const DateTime now = DateTime::Now();
    const std::string today = DayStamp(now.Year, now.Month, now.Day);
    if (today == lastResetShowInterstitialAdDate_.Value()) return;
    lastResetShowInterstitialAdDate_ = today;
    curDayShowInterstitialAdCount_ = 0;
    inPlayGameActiveBonusTimeMode_ = false;
    // Called for its side effect: it stores a fresh quota for the new day, and the returned number
    // isn't needed.
    GetEnterBonusTimeNeedPlayGameCount();
    WaitActivePlayGameActiveBonusTimeMode = false;
    playCountInBonusMode_ = 0;
    WaiteActiveBonusTime = false;
    curAlreadyActivatedBonusTime_ = false;
    IsBonusTimeForcePopBeenCut = false;
}

// Unlike the plain getter, this can't return yesterday's count.
int HallModel::GetAndCheckResetCurDayShowInterstitialAdCount() {
    CheckResetBonusTimeRelateData();
    return curDayShowInterstitialAdCount_;
}

// The check must precede the increment. With 5 ads counted yesterday, the first one today gives 0
// + 1 = 1; without the check it would give 6, and the next check would wipe it.
void HallModel::CurDayShowInterstitialAdCountAdd() {
    CheckResetBonusTimeRelateData();
    ++curDayShowInterstitialAdCount_;
}

std::int64_t HallModel::GetBonusTimeStartTime() {
    CheckResetBonusTimeRelateData();
    return bonusTimeStartTime_;
}

// Marks the day as used, which holds until the daily check finds a new date, and ends the
// earn-by-playing mode.
void HallModel::ActiveBonusTime() {
    WaiteActiveBonusTime = false;
    curAlreadyActivatedBonusTime_ = true;
    inPlayGameActiveBonusTimeMode_ = false;
    bonusTimeStartTime_ = TimeUtils::GetCurTimeNum();
}

// Leaves the count of games played in this mode as it is; the daily check is what sets it to zero.
void HallModel::ActivePlayGameEnterBonusTimeMode() {
    WaitActivePlayGameActiveBonusTimeMode = false;
    inPlayGameActiveBonusTimeMode_ = true;
}

// Subtracts in double, so large counts can't overflow before the conversion to int. A maximum of
// 10 with a reminder 3 ads ahead gives 7.
int HallModel::GetEnterBonusTimeNeedPlayGameCount() {
    const AdsConfig& ads = GetModel<ConfigModel>().AdsConfig;
    enterBonusTimeNeedPlayGameCount_ =
        SaturateToInt(static_cast<double>(ads.singleDayMaxInterstitialAdCount) - ads.inAdvanceRemindBounsTimeAdCount);
    return enterBonusTimeNeedPlayGameCount_;
}

}  // namespace Tovrin::Common
