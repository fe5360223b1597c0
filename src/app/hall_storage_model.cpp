/*
 * Turns the hall's records into single stored values and back. Both draw modes share one routine
 * that pairs each statistics field with its key, so loading and saving can't drift apart. The type
 * of a field picks the Load or Save overload, which passes the call to the storage utility. The
 * flag maps take another path and are stored whole as JSON.
 */
#include "app/hall_storage_model.h"

#include "app/stored_values.h"

namespace Tovrin::Common {
namespace {

namespace Keys = StorageKeys;

// One key for each field of `StatisticsData`. Having a table per draw mode lets the same code
// serve both.
struct StatisticsKeys {
    const char *GamesWon, *WinRate, *GamesPlayed, *FastestWin, *AvgTimeWin, *TotalTimeToWin, *FewestMoves, *AvgMoves,
        *TotalMoves, *Score;
};

// Positional, so the keys must follow the member order above. All are plain strings, and a swapped
// pair would compile and mix up two values.
constexpr StatisticsKeys kDrawOneKeys{
    Keys::StaGameWon1,        Keys::StaWinRate1,     Keys::StaGamePlayed1, Keys::StaFastestWin1, Keys::StaAvgTime1,
    Keys::StaTotalTimeToWin1, Keys::StaFewestMoves1, Keys::StaAvgMoves1,   Keys::StaTotalMoves1, Keys::StaScore1};
constexpr StatisticsKeys kDrawThreeKeys{
    Keys::StaGameWon3,        Keys::StaWinRate3,     Keys::StaGamePlayed3, Keys::StaFastestWin3, Keys::StaAvgTime3,
    Keys::StaTotalTimeToWin3, Keys::StaFewestMoves3, Keys::StaAvgMoves3,   Keys::StaTotalMoves3, Keys::StaScore3};

/// Calls `visit(key, field)` for each field, and returns the record as `visit` left it.
template <class Visit>
StatisticsData VisitStatistics(const StatisticsKeys& keys, StatisticsData data, Visit visit) {
    // `data` is the function's own copy, so a visitor that takes the field by reference changes
    // the result and not the caller's record. A new statistic needs its line here, or it is
    // neither loaded nor saved.
    visit(keys.GamesWon, data.GamesWon);
    visit(keys.WinRate, data.WinRate);
    visit(keys.GamesPlayed, data.GamesPlayed);
    visit(keys.FastestWin, data.FastestWin);
    visit(keys.AvgTimeWin, data.AvgTimeWin);
    visit(keys.TotalTimeToWin, data.TotalTimeToWin);
    visit(keys.FewestMoves, data.FewestMoves);
    visit(keys.AvgMoves, data.AvgMoves);
    visit(keys.TotalMoves, data.TotalMoves);
    visit(keys.Score, data.Score);
    return data;
}

}  // namespace

// `Sound` is not set and so stays false; `HallModel::GetAllSetToggle` takes it from the audio kit.
SetPanelInfo HallStorageModel::LoadSetPanelStorageInfo() const {
    return {.Ads = LoadADSSet(),
            .DrawThreeCards = LoadDrawThreeSet(),
            .Moves = LoadMovesSet(),
            .RightHand = LoadRightHandSet(),
            .BoldText = LoadBoldTextSet(),
            .QuickPlay = LoadQuickPlaySet(),
            .AutoHints = LoadAutoHintsSet(),
            .Notifications = LoadNotificationsSet(),
            .LargerNum = LoadLargerNumSet()};
}

// Starts from a default record, and each field's default serves as its fallback. FewestMoves, for
// example, passes `kNoFewestMoves` along with its key.
StatisticsData HallStorageModel::LoadStatisticsOneCardInfo() const {
    return VisitStatistics(kDrawOneKeys, {}, [this](const char* key, auto& field) { field = Load(key, field); });
}

// The visitor takes each field by value because it only writes it out; the returned record is
// ignored.
void HallStorageModel::SaveStatisticsOneCardInfo(const StatisticsData& info) const {
    VisitStatistics(kDrawOneKeys, info, [this](const char* key, auto field) { Save(key, field); });
}

StatisticsData HallStorageModel::LoadStatisticsThreeCardInfo() const {
    return VisitStatistics(kDrawThreeKeys, {}, [this](const char* key, auto& field) { field = Load(key, field); });
}

void HallStorageModel::SaveStatisticsThreeCardInfo(const StatisticsData& info) const {
    VisitStatistics(kDrawThreeKeys, info, [this](const char* key, auto field) { Save(key, field); });
}

// The whole map sits under one key, so saving it replaces all the days at once.
FlagMap HallStorageModel::LoadDailyChallenge() const {
    return LoadJsonOrDefault<FlagMap>(GetUtility<StorageUtillity>(), Keys::DailyChallengeList);
}

void HallStorageModel::SaveDailyChallenge(const FlagMap& days) const {
    GetUtility<StorageUtillity>().SaveJson(Keys::DailyChallengeList, days);
}

FlagMap HallStorageModel::GetFirstDayRevenueRecordDic() const {
    return LoadJsonOrDefault<FlagMap>(GetUtility<StorageUtillity>(), Keys::FirstDayRevenueRecord);
}

void HallStorageModel::SaveFirstDayRevenueRecordDic(const FlagMap& milestones) const {
    GetUtility<StorageUtillity>().SaveJson(Keys::FirstDayRevenueRecord, milestones);
}

// The fallback's type selects among these overloads, so a value must be loaded with the type it
// was saved with.
bool HallStorageModel::Load(const char* key, bool fallback) const {
    return GetUtility<StorageUtillity>().LoadBool(key, fallback);
}

int HallStorageModel::Load(const char* key, int fallback) const {
    return GetUtility<StorageUtillity>().LoadInt(key, fallback);
}

float HallStorageModel::Load(const char* key, float fallback) const {
    return GetUtility<StorageUtillity>().LoadFloat(key, fallback);
}

void HallStorageModel::Save(const char* key, bool value) const {
    GetUtility<StorageUtillity>().SaveBool(key, value);
}

void HallStorageModel::Save(const char* key, int value) const {
    GetUtility<StorageUtillity>().SaveInt(key, value);
}

// Pass a float, not a double: a double converts equally well to bool, int and float, and the call
// would be ambiguous.
void HallStorageModel::Save(const char* key, float value) const {
    GetUtility<StorageUtillity>().SaveFloat(key, value);
}

}  // namespace Tovrin::Common
