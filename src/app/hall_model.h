#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/hall_storage_model.h"
#include "app/theme_records.h"
#include "framework/architecture/persisted_property.h"

namespace Tovrin::Common {

/// Year, month and day run together. Only January gets a leading zero, which is enough to keep all dates apart.
std::string DayStamp(int year, int month, int day);

/// Everything around a game that is not the table: settings, statistics, daily challenges, the theme, and the counters
/// of the ad policy. Whoever changes a plain field saves it through `HallStorageModel`; the properties save themselves.
class HallModel final : public AbstractModel, public ICanGetModel {
public:
    /// Values of `EnterBonusTimeType`.
    static constexpr int kBonusByPlaying = 1;
    static constexpr int kBonusByDayMaximum = 2;

    // Settings
    bool ADSState = true;
    bool DrawThreeState = false;
    BindableProperty<bool> MovesState;
    bool RightHandState = true;
    bool BoldTextState = true;
    bool QuickPlayState = true;
    bool AutoHintsState = true;
    bool Notifications = true;
    bool LargerNum = false;
    /// The normal mode's draw setting, kept while another mode forces its own.
    PlayerPrefsIntProperty NormalModeDrawThreeState{StorageKeys::NormalModeDrawThreeState, 1};

    // Statistics of draw one and of draw three
    int GamesWon1 = 0, GamesWon3 = 0;
    float WinRate1 = 0, WinRate3 = 0;
    int GamesPlayed1 = 0, GamesPlayed3 = 0;
    float FastestWin1 = StatisticsData::kNoFastestWin, FastestWin3 = StatisticsData::kNoFastestWin;
    float AvgTimeWin1 = 0, AvgTimeWin3 = 0;
    float TotalTimeToWin1 = 0, TotalTimeToWin3 = 0;
    int FewestMoves1 = StatisticsData::kNoFewestMoves, FewestMoves3 = StatisticsData::kNoFewestMoves;
    int AvgMoves1 = 0, AvgMoves3 = 0;
    int TotalMoves1 = 0, TotalMoves3 = 0;
    int Score1 = 0, Score3 = 0;

    // Daily challenge
    FlagMap DailyChallenge;  ///< The days won, by `DayStamp`.
    bool isSuccessDaily = false;
    int DailyPassTimes = 0;

    // Theme
    std::map<int, ThemeBgConfig> ThemeBgCfg;
    std::map<int, ThemeCardBackConfig> ThemeCardBackCfg;
    std::map<int, ThemeCardFaceConfig> ThemeCardFaceCfg;
    bool IsShowDownloadTip = true;
    int NowMainBgId = 1;
    int NowCardbackId = 1;
    int NowCardFaceId = 1;

    // Magic wand and reveal
    bool FreeMagic = false;  ///< The one free wand has been given.
    int perspectiveMaxEffectiveTime = 45;
    std::int64_t perspectiveUseTime = 0;
    bool isUsingPerspective = false;
    PlayerPrefsIntProperty ThisLevelRevealUseCount{StorageKeys::ThisLevelRevealUseCount};
    PlayerPrefsIntProperty ThisLevelRevealRewardCount{StorageKeys::ThisLevelRevealRewardCount};
    PlayerPrefsIntProperty HallMagicTipPopCount{StorageKeys::HallMagicTipPopCount};
    PlayerPrefsIntProperty HallPerspectiveTipPopCount{StorageKeys::HallPerspectiveTipPopCount};

    // Ads and prompts
    int interstitialAdPlayed = 0;
    int firstDayPlayedTime = 0;  ///< Games started on the first day.
    PlayerPrefsFloatProperty curLevelRevenue{"_curLevelRevenue"};
    PlayerPrefsFloatProperty curLevelRevealRevenue{"_curLevelRevealRevenue"};
    bool ShowRateUs = false;

    /// The offer to earn bonus time by playing is due.
    PlayerPrefsBooleanProperty WaitActivePlayGameActiveBonusTimeMode{"_waitActivePlayGameActiveBonusTimeMode"};
    /// Bonus time is earned and waits to be started.
    PlayerPrefsBooleanProperty WaiteActiveBonusTime{"_waiteActiveBonusTime"};
    PlayerPrefsIntProperty EnterBonusTimeType{"_enterBonusTimeType", kBonusByPlaying};
    /// Another pop-up took the place of a due bonus-time tip.
    PlayerPrefsBooleanProperty IsBonusTimeForcePopBeenCut{"_isBonusTimeForcePopBeenCut"};

    SetPanelInfo GetAllSetToggle() const;

    StatisticsData GetStatisticsOneCard() const;
    StatisticsData GetStatisticsThreeCard() const;
    void SetStatisticsOneCard(const StatisticsData& data);
    void SetStatisticsThreeCard(const StatisticsData& data);

    void InterstitialAdPlayedAdd();
    void PlayerFirstDayPlayedTimeAdd();

    /// The daily check: on a new local date it resets the day's values. A running bonus time goes on.
    void CheckResetBonusTimeRelateData();
    int GetCurDayShowInterstitialAdCount() const { return curDayShowInterstitialAdCount_; }
    int GetAndCheckResetCurDayShowInterstitialAdCount();
    void CurDayShowInterstitialAdCountAdd();

    std::int64_t GetBonusTimeStartTime();
    void ActiveBonusTime();
    bool IsTodayAlreadyActivatedBonusTime() const { return curAlreadyActivatedBonusTime_; }

    void ActivePlayGameEnterBonusTimeMode();
    bool InPlayGameActiveBonusTimeMode() const { return inPlayGameActiveBonusTimeMode_; }
    void AddAfterActivePlayGameEnterBonusTimeModePlayCount() { ++playCountInBonusMode_; }
    int GetAfterActivePlayGameEnterBonusTimeModePlayCount() const { return playCountInBonusMode_; }
    /// Worked out afresh from the current ad policy.
    int GetEnterBonusTimeNeedPlayGameCount();

private:
    void OnInit() override;
    void LoadSettings();
    void CopyStatisticsOneCard(const StatisticsData& data);
    void CopyStatisticsThreeCard(const StatisticsData& data);

    PlayerPrefsIntProperty curDayShowInterstitialAdCount_{"_curDayShowInterstitialAdCount"};
    PlayerPrefsStringProperty lastResetShowInterstitialAdDate_{"_lastResetShowInterstitialAdDate"};
    PlayerPrefsLongProperty bonusTimeStartTime_{"_bonusTimeStartTime"};
    PlayerPrefsBooleanProperty inPlayGameActiveBonusTimeMode_{"_inPlayGameActiveBonusTimeMode"};
    PlayerPrefsIntProperty enterBonusTimeNeedPlayGameCount_{"_enterBonusTimeNeedPlayGameCount"};
    PlayerPrefsIntProperty playCountInBonusMode_{"_afterAvtivePlayEnterBonusTimePlayGameCount"};
    PlayerPrefsBooleanProperty curAlreadyActivatedBonusTime_{"_curAlreadyActivatedBonusTime"};
};

}  // namespace Tovrin::Common
