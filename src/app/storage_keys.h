/*
 * Names the entries of the key-value store, so that the code that writes a value and the code that
 * reads it share one spelling. The groups below exist only as comments. The keys themselves are
 * flat strings, so two constants with the same text would overwrite each other's value. Renaming a
 * constant leaves the saved data alone, while changing its text makes the value already stored
 * under the old text unreachable.
 */
#pragma once

/// The keys of the key-value store. Saved games depend on every spelling.
namespace Tovrin::Common::StorageKeys {

// The player
inline constexpr const char* DeviceId = "DeviceId";
inline constexpr const char* DevicePlan = "DevicePlan";
// An entry of its own beside DevicePlan. Writing one leaves the other as it was.
inline constexpr const char* DevicePlan2 = "DevicePlan2";
inline constexpr const char* LaunchGameNum = "LaunchGameNum";
inline constexpr const char* RewardAdsCount = "RewardAdsCount";
inline constexpr const char* FirstLaunchTime = "FirstLaunchTime";
inline constexpr const char* EveryDayFirstLoginTime = "EveryDayFirstLoginTime";
inline constexpr const char* OpenRateUs = "OpenRateUs";
inline constexpr const char* FirstDayRevenue = "FirstDayRevenue";
// Written Taichi with a small c, while the six keys that follow have TaiChi. Adding "0_3" to this
// text gives a key that does not match TaiChiTroasCache0_3.
inline constexpr const char* TaichiTroasCache = "TaichiTroasCache";
// The six endings are 0_3, 0_35, 0_5, 0_58, 0_7 and 0_8. Their steps are uneven, so a loop that
// counts upwards cannot produce them, and a new ending needs its own constant.
inline constexpr const char* TaiChiTroasCache0_3 = "TaiChiTroasCache0_3";
inline constexpr const char* TaiChiTroasCache0_35 = "TaiChiTroasCache0_35";
inline constexpr const char* TaiChiTroasCache0_5 = "TaiChiTroasCache0_5";
inline constexpr const char* TaiChiTroasCache0_58 = "TaiChiTroasCache0_58";
inline constexpr const char* TaiChiTroasCache0_7 = "TaiChiTroasCache0_7";
inline constexpr const char* TaiChiTroasCache0_8 = "TaiChiTroasCache0_8";
inline constexpr const char* LogInNatureDayCount = "LogInNatureDayCount";
inline constexpr const char* LastLogInTime = "LastLogInTime";
inline constexpr const char* IsSecondDayReport = "IsSecondDayReport";
inline constexpr const char* HavePlayerSelfSetBg = "HavePlayerSelfSetBg";
inline constexpr const char* RegisterVersionCode = "RegisterVersionCode";
inline constexpr const char* IsLastLevelDeadEnd = "IsLastLevelDeadEnd";
inline constexpr const char* TodayPlayLevels = "TodayPlayLevels";
// The one constant here whose text differs from its name. Saved values lie under
// RewardAndInsertAdsMoney, so look for that text in a stored save, and do not shorten it to match
// the constant.
inline constexpr const char* AdsMoney = "RewardAndInsertAdsMoney";
inline constexpr const char* AdRewardUnlockBg = "AdRewardUnlockBg";
// Separate from FirstDayRevenue, so neither entry changes when the other is written.
inline constexpr const char* FirstDayInterstitialRevenue = "FirstDayInterstitialRevenue";
inline constexpr const char* AreaCode = "AreaCode";

// Server-changeable configuration
inline constexpr const char* AdsConfig = "AdsConfig";
// Not to be mixed up with ConfigRes::Common, whose text "common" names a group of the version file
// and not an entry of the store.
inline constexpr const char* CommonConfig = "CommonConfig";

// Settings, statistics and themes
inline constexpr const char* SetViewAds = "SetViewAds";
inline constexpr const char* SetViewDrawThreeCards = "SetViewDrawThreeCards";
inline constexpr const char* SetViewMoves = "SetViewMoves";
inline constexpr const char* SetViewRighthand = "SetViewRighthand";
inline constexpr const char* SetViewBoldText = "SetViewBoldText";
inline constexpr const char* SetViewQuickplay = "SetViewQuickplay";
inline constexpr const char* SetViewAutoHints = "SetViewAutoHints";
inline constexpr const char* SetViewNotifications = "SetViewNotifications";
inline constexpr const char* SetViewLargerNum = "SetViewLargerNum";
// The statistics come as two sets of ten keys with the same stems, ending in 1 and in 3. There is
// no set for 2. A new statistic needs a key in both sets, or code that picks the set by its ending
// finds only half of them.
inline constexpr const char* StaGameWon1 = "StaGameWon1";
// The rate has an entry of its own, as do the averages below, next to the counts and totals. The
// key table does not keep them in step, so code that changes one must see to the others.
inline constexpr const char* StaWinRate1 = "StaWinRate1";
inline constexpr const char* StaGamePlayed1 = "StaGamePlayed1";
inline constexpr const char* StaFastestWin1 = "StaFastestWin1";
inline constexpr const char* StaAvgTime1 = "StaAvgTime1";
inline constexpr const char* StaTotalTimeToWin1 = "StaTotalTimeToWin1";
inline constexpr const char* StaFewestMoves1 = "StaFewestMoves1";
inline constexpr const char* StaAvgMoves1 = "StaAvgMoves1";
inline constexpr const char* StaTotalMoves1 = "StaTotalMoves1";
inline constexpr const char* StaScore1 = "StaScore1";
// Second set, with the stems in the same order as the first: StaGameWon1 pairs with StaGameWon3,
// and so on down to StaScore1 with StaScore3.
inline constexpr const char* StaGameWon3 = "StaGameWon3";
inline constexpr const char* StaWinRate3 = "StaWinRate3";
inline constexpr const char* StaGamePlayed3 = "StaGamePlayed3";
inline constexpr const char* StaFastestWin3 = "StaFastestWin3";
inline constexpr const char* StaAvgTime3 = "StaAvgTime3";
inline constexpr const char* StaTotalTimeToWin3 = "StaTotalTimeToWin3";
inline constexpr const char* StaFewestMoves3 = "StaFewestMoves3";
inline constexpr const char* StaAvgMoves3 = "StaAvgMoves3";
inline constexpr const char* StaTotalMoves3 = "StaTotalMoves3";
inline constexpr const char* StaScore3 = "StaScore3";
inline constexpr const char* DailyChallengeList = "DailyChallengeList";
inline constexpr const char* DailyPassCount = "DailyPassCount";
inline constexpr const char* DownloadTip = "DownloadTip";
// The background, the card back and the card face each have an entry, so one can be changed
// without rewriting the other two.
inline constexpr const char* NowMainBgId = "NowMainBgId";
inline constexpr const char* NowCardBackId = "NowCardBackId";
inline constexpr const char* NowCardFaceId = "NowCardFaceId";
inline constexpr const char* PrivacyCheck = "PrivacyCheck";
inline constexpr const char* FreeMagic = "FreeMagic";
// Begins with the whole text of FirstDayRevenue, so a search by prefix finds both. Only the full
// key tells them apart.
inline constexpr const char* FirstDayRevenueRecord = "FirstDayRevenueRecord";
inline constexpr const char* InterstitialAdPlayed = "InterstitialAdPlayed";
inline constexpr const char* PlayerFirstDayPlayedTime = "PlayerFirstDayPlayedTime";

// Tips and reveals
inline constexpr const char* HallMagicTipPopCount = "HallMagicTipPopCount";
inline constexpr const char* HallPerspectiveTipPopCount = "HallPerspectiveTipPopCount";
inline constexpr const char* ThisLevelRevealUseCount = "ThisLevelRevealUseCount";
inline constexpr const char* ThisLevelRevealRewardCount = "ThisLevelRevealRewardCount";
// A different entry from SetViewDrawThreeCards among the settings. Changing one does not change
// the other.
inline constexpr const char* NormalModeDrawThreeState = "NormalModeDrawThreeState";

// Level progress
inline constexpr const char* FixedLevels = "FixedLevels";
inline constexpr const char* TotalLevels = "TotalLevels";
// Concerns the store only. The level file with a similar name is LevelRes::GuideLevels, with the
// text "guideLevels".
inline constexpr const char* GuideLevelsComplete = "GuideLevelsComplete";
inline constexpr const char* PassLevel = "PassLevel";
inline constexpr const char* NeedSkipFixAndGuide = "NeedSkipFixAndGuide";
inline constexpr const char* GameVictoryRecord = "GameVictoryRecord";
inline constexpr const char* CurLevel = "CurLevel";

// The deal on the table
inline constexpr const char* GameCards = "GameCards";
// The deal is spread over many entries and not kept as one record. If only some of them are
// written before the game stops, the next start reads new values beside old ones, so save those
// that belong together at the same point.
inline constexpr const char* GameScore = "GameScore";
inline constexpr const char* GameMoves = "GameMoves";
// GameMoves, GameValidMoves and GameValidFinalMoves are three separate entries. Check the whole
// name, as a mix-up compiles and reads a different number.
inline constexpr const char* GameValidMoves = "GameValidMoves";
inline constexpr const char* AutoCollectionBeforeMoves = "AutoCollectionBeforeMoves";
inline constexpr const char* StockCountWhenFirstDeadEnd = "StockCountWhenFirstDeadEnd";
inline constexpr const char* QuickPlayCount = "QuickPlayCount";
inline constexpr const char* FoundationToTableCount = "FoundationToTableCount";
inline constexpr const char* GameValidFinalMoves = "GameValidFinalMoves";
inline constexpr const char* BeforeSwitchCardValidMove = "BeforeSwitchCardValidMove";
inline constexpr const char* GameTime = "GameTime";
inline constexpr const char* IsDaily = "IsDaily";
inline constexpr const char* ChallengeTime = "ChallengeTime";
// Not the same entry as GameTime above, although only the word Start sets them apart.
inline constexpr const char* GameStartTime = "GameStartTime";
inline constexpr const char* UseHitCount = "UseHitCount";
inline constexpr const char* UseUndoCount = "UseUndoCount";
inline constexpr const char* UseMagicWandCount = "UseMagicWandCount";
inline constexpr const char* DeadCount = "DeadCount";
inline constexpr const char* GameStartType = "GameStartType";
inline constexpr const char* SolutionCount = "SolutionCount";
inline constexpr const char* OverTimeNoMoveTimePoint = "OverTimeNoMoveTimePoint";
inline constexpr const char* ClickOpenCardCount = "ClickOpenCardCount";
inline constexpr const char* LastControlTimePoint = "LastControlTimePoint";
inline constexpr const char* AlreadyGetFlyBeeReward = "AlreadyGetFlyBeeReward";
inline constexpr const char* GameMode = "GameMode";

// Best daily-challenge results
inline constexpr const char* ChallengeMoveToWinDrew3 = "ChallengeMoveToWinDrew3";
// Moves and time are stored apart for each of Drew3 and Drew1, which makes four entries. The best
// moves and the best time may therefore come from different deals.
inline constexpr const char* ChallengeTimeToWinDrew3 = "ChallengeTimeToWinDrew3";
inline constexpr const char* ChallengeMoveToWinDrew1 = "ChallengeMoveToWinDrew1";
inline constexpr const char* ChallengeTimeToWinDrew1 = "ChallengeTimeToWinDrew1";

// Reports to the game server that have had no answer yet
inline constexpr const char* UnsentReports = "UnsentReports";

// Victory animations
inline constexpr const char* CardCongratulationAnimList = "CardCongratulationAnimList";

// Strip activity
inline constexpr const char* NowStripLevel = "NowStripLevel";

// Reserved: older versions wrote these
inline constexpr const char* PassTimeLimit = "PassTimeLimit";
// The reserved texts must not be given to new values. An old save may still hold something under
// them, possibly in another form, and the new code would read that as its own.
inline constexpr const char* MaxLevelPassCount = "MaxLevelPassCount";
// Six stems are repeated with _OneCard and _ThreeCards. They resemble the Sta entries, as
// GamesWon_OneCard does StaGameWon1, but the texts differ, so a value under one is not seen
// through the other.
inline constexpr const char* GamesWon_OneCard = "GamesWon_OneCard";
inline constexpr const char* GamesPlayed_OneCard = "GamesPlayed_OneCard";
inline constexpr const char* FastestWin_OneCard = "FastestWin_OneCard";
inline constexpr const char* FewestMoves_OneCard = "FewestMoves_OneCard";
inline constexpr const char* HighestScore_OneCard = "HighestScore_OneCard";
inline constexpr const char* TotalTime_OneCard = "TotalTime_OneCard";
inline constexpr const char* GamesWon_ThreeCards = "GamesWon_ThreeCards";
inline constexpr const char* GamesPlayed_ThreeCards = "GamesPlayed_ThreeCards";
inline constexpr const char* FastestWin_ThreeCards = "FastestWin_ThreeCards";
inline constexpr const char* FewestMoves_ThreeCards = "FewestMoves_ThreeCards";
inline constexpr const char* HighestScore_ThreeCards = "HighestScore_ThreeCards";
inline constexpr const char* TotalTime_ThreeCards = "TotalTime_ThreeCards";
inline constexpr const char* IsThisLevelPerspectiveActive = "IsThisLevelPerspectiveActive";

}  // namespace Tovrin::Common::StorageKeys
