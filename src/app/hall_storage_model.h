/*
 * Defines the records that pass between the hall and storage, and the typed access to each stored
 * value. The storage model keeps no values of its own: a load goes to the storage utility each
 * time, and a save leaves the fields of `HallModel` untouched. A caller that changes a setting
 * therefore has to update both sides. The private overloads choose the storage type from the
 * argument, so a fallback's type matters as much as its value.
 */
#pragma once

#include <limits>
#include <string>

#include "app/namespaces.h"
#include "app/storage_keys.h"
#include "framework/architecture/roles.h"
#include "framework/utils/ordered_map.h"

namespace Tovrin::Common {

/// The settings switches.
struct SetPanelInfo {
    // The false defaults here are not the players' defaults. Those are the fallbacks of the Load
    // methods below, where Ads, for one, is true.
    bool Ads = false;
    // Filled only by `HallModel::GetAllSetToggle`; a record loaded from storage leaves it false.
    bool Sound = false;
    bool DrawThreeCards = false;
    bool Moves = false;
    bool RightHand = false;
    bool BoldText = false;
    bool QuickPlay = false;
    bool AutoHints = false;
    bool Notifications = false;
    bool LargerNum = false;
};

/// The statistics of one draw mode. Times are in seconds.
struct StatisticsData {
    /// The records before the first win.
    static constexpr float kNoFastestWin = std::numeric_limits<float>::max();
    // The largest int, so any real count below it compares as better. Check for it before showing
    // the value or calculating with it.
    static constexpr int kNoFewestMoves = std::numeric_limits<int>::max();

    // The order of these fields is relied on: `HallModel` builds the record by position when it
    // returns its statistics. Moving a field means changing those lists too.
    int GamesWon = 0;
    float WinRate = 0;
    int GamesPlayed = 0;
    float FastestWin = kNoFastestWin;
    float AvgTimeWin = 0;
    float TotalTimeToWin = 0;
    int FewestMoves = kNoFewestMoves;
    int AvgMoves = 0;
    int TotalMoves = 0;
    int Score = 0;

    // Compares the floats exactly, so two averages that differ only by rounding make the records
    // unequal.
    bool operator==(const StatisticsData&) const = default;
};

/// A record of things done, by name.
using FlagMap = OrderedMap<std::string, bool>;

/// The storage side of `HallModel`: one load and one save for each stored value.
class HallStorageModel final : public AbstractModel {
public:
    // Takes effect when `HallModel::OnInit` loads the background; the field's own initial 1 lasts
    // only until then.
    static constexpr int kDefaultMainBgId = 41;

    // LoadSetPanelStorageInfo calls the settings loaders without an argument, so the fallbacks
    // written here decide the switches of a player who has stored none.
    bool LoadADSSet(bool fallback = true) const { return Load(StorageKeys::SetViewAds, fallback); }
    void SaveADSSet(bool value) const { Save(StorageKeys::SetViewAds, value); }
    // Off by default, so a new player starts with draw one.
    bool LoadDrawThreeSet(bool fallback = false) const { return Load(StorageKeys::SetViewDrawThreeCards, fallback); }
    void SaveDrawThreeSet(bool value) const { Save(StorageKeys::SetViewDrawThreeCards, value); }
    bool LoadMovesSet(bool fallback = true) const { return Load(StorageKeys::SetViewMoves, fallback); }
    void SaveMovesSet(bool value) const { Save(StorageKeys::SetViewMoves, value); }
    bool LoadRightHandSet(bool fallback = true) const { return Load(StorageKeys::SetViewRighthand, fallback); }
    void SaveRightHandSet(bool value) const { Save(StorageKeys::SetViewRighthand, value); }
    bool LoadBoldTextSet(bool fallback = true) const { return Load(StorageKeys::SetViewBoldText, fallback); }
    void SaveBoldTextSet(bool value) const { Save(StorageKeys::SetViewBoldText, value); }
    bool LoadQuickPlaySet(bool fallback = true) const { return Load(StorageKeys::SetViewQuickplay, fallback); }
    void SaveQuickPlaySet(bool value) const { Save(StorageKeys::SetViewQuickplay, value); }
    bool LoadAutoHintsSet(bool fallback = true) const { return Load(StorageKeys::SetViewAutoHints, fallback); }
    void SaveAutoHintsSet(bool value) const { Save(StorageKeys::SetViewAutoHints, value); }
    bool LoadNotificationsSet(bool fallback = true) const { return Load(StorageKeys::SetViewNotifications, fallback); }
    void SaveNotificationsSet(bool value) const { Save(StorageKeys::SetViewNotifications, value); }
    bool LoadLargerNumSet(bool fallback = false) const { return Load(StorageKeys::SetViewLargerNum, fallback); }
    void SaveLargerNumSet(bool value) const { Save(StorageKeys::SetViewLargerNum, value); }
    int LoadDailyPassCount(int fallback = 0) const { return Load(StorageKeys::DailyPassCount, fallback); }
    void SaveDailyPassCount(int value) const { Save(StorageKeys::DailyPassCount, value); }
    bool LoadDownloadTipToggle(bool fallback = true) const { return Load(StorageKeys::DownloadTip, fallback); }
    void SaveDownloadTipToggle(bool value) const { Save(StorageKeys::DownloadTip, value); }
    // The card back and card face fall back to 1, but the background falls back to
    // `kDefaultMainBgId`.
    int LoadNowMainBg(int fallback = kDefaultMainBgId) const { return Load(StorageKeys::NowMainBgId, fallback); }
    void SaveNowMainBg(int value) const { Save(StorageKeys::NowMainBgId, value); }
    int LoadNowCardBackId(int fallback = 1) const { return Load(StorageKeys::NowCardBackId, fallback); }
    void SaveNowCardBackId(int value) const { Save(StorageKeys::NowCardBackId, value); }
    int LoadNowCardFaceId(int fallback = 1) const { return Load(StorageKeys::NowCardFaceId, fallback); }
    void SaveNowCardFaceId(int value) const { Save(StorageKeys::NowCardFaceId, value); }
    // `HallModel` holds no copy of this value, so it is read from here directly.
    bool LoadPrivacyCheck(bool fallback = false) const { return Load(StorageKeys::PrivacyCheck, fallback); }
    void SavePrivacyCheck(bool value) const { Save(StorageKeys::PrivacyCheck, value); }
    // False means that the free wand has not been given yet; save true once it has, or it would
    // count as due again after a restart.
    bool LoadFreeMagic(bool fallback = false) const { return Load(StorageKeys::FreeMagic, fallback); }
    void SaveFreeMagic(bool value) const { Save(StorageKeys::FreeMagic, value); }
    int LoadInterstitialAdPlayed(int fallback = 0) const { return Load(StorageKeys::InterstitialAdPlayed, fallback); }
    void SaveInterstitialAdPlayed(int value) const { Save(StorageKeys::InterstitialAdPlayed, value); }
    int LoadPlayerFirstDayPlayedTime(int fallback = 0) const {
        return Load(StorageKeys::PlayerFirstDayPlayedTime, fallback);
    }
    // `HallModel::PlayerFirstDayPlayedTimeAdd` saves the new total after each step, so this takes
    // the total and not an increment.
    void SavePlayerFirstDayPlayedTime(int value) const { Save(StorageKeys::PlayerFirstDayPlayedTime, value); }

    /// Every switch but `Sound`, which the audio kit stores.
    SetPanelInfo LoadSetPanelStorageInfo() const;

    StatisticsData LoadStatisticsOneCardInfo() const;
    // Writes storage only. Go through `HallModel::SetStatisticsOneCard` to keep the fields in
    // memory the same.
    void SaveStatisticsOneCardInfo(const StatisticsData& info) const;
    StatisticsData LoadStatisticsThreeCardInfo() const;
    void SaveStatisticsThreeCardInfo(const StatisticsData& info) const;

    FlagMap LoadDailyChallenge() const;
    // Takes the complete map, not just the day that was added.
    void SaveDailyChallenge(const FlagMap& days) const;
    // Not part of what `HallModel` loads at start, so the caller works on its own copy and has to
    // save it back.
    FlagMap GetFirstDayRevenueRecordDic() const;
    void SaveFirstDayRevenueRecordDic(const FlagMap& milestones) const;

private:
    bool Load(const char* key, bool fallback) const;
    int Load(const char* key, int fallback) const;
    float Load(const char* key, float fallback) const;
    // Needed beside the int overload: without it a bool would be promoted to int and stored
    // through SaveInt, while its loader reads with LoadBool.
    void Save(const char* key, bool value) const;
    void Save(const char* key, int value) const;
    void Save(const char* key, float value) const;
};

}  // namespace Tovrin::Common
