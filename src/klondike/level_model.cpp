/*
 * Keeps the loaded level files in memory and moves the player's progress to and from storage.
 * OnInit restores the counters, the guide list and the current deal; later changes to them reach
 * storage through the Save methods, which CountDeal calls itself for the running total. The win
 * times and the skip flag have no field here and go to storage on each call.
 */
#include "klondike/level_model.h"

#include <set>

#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "app/stored_values.h"
#include "framework/architecture/property.h"

namespace Tovrin::Klondike {

// The completed lists for random and new deals are not restored here.
void LevelModel::OnInit() {
    const auto& storage = GetUtility<StorageUtillity>();
    FixedLevels = storage.LoadInt(StorageKeys::FixedLevels);
    TotalLevels_Dollar = storage.LoadInt(StorageKeys::TotalLevels);
    GuideLevelsComplete = LoadJsonOrDefault<std::vector<std::string>>(storage, StorageKeys::GuideLevelsComplete);
    CurLevel = LoadJsonOrDefault<std::optional<CurLevelConfig>>(storage, StorageKeys::CurLevel);
}

const Common::LevelConfig& LevelModel::File(const std::string& name) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const Common::LevelConfig kNoDeals;
    const auto file = LevelConfig.find(name);
    return file == LevelConfig.end() ? kNoDeals : file->second;
}

std::vector<std::string> LevelModel::DealsLeft(const std::string& name, const std::vector<std::string>& done) const {
    std::set<std::string_view> taken(done.begin(), done.end());
    std::vector<std::string> left;
    for (const auto& deal : File(name).data) {
        // The insert fails for a deal that is done or was already met in the file: A, B, A, C with
        // B done leaves A, C.
        if (taken.insert(deal).second) left.push_back(deal);
    }
    return left;
}

bool LevelModel::IsGuideDone() const {
    // The count spares the comparison of deals and settles a guide file without any, as 0 >= 0
    // holds. The second test covers repeats: a file of A, A, B with A and B done has 2 of 3, yet
    // nothing is left.
    return GuideLevelsComplete.size() >= File(LevelRes::GuideLevels).data.size() ||
           DealsLeft(LevelRes::GuideLevels, GuideLevelsComplete).empty();
}

void LevelModel::CountDeal() {
    PlayLevels_Dollar = HeldSum(PlayLevels_Dollar, 1);
    TotalLevels_Dollar = HeldSum(TotalLevels_Dollar, 1);
    SaveTotalLevel();
}

void LevelModel::SaveFixedLevels() const {
    GetUtility<StorageUtillity>().SaveInt(StorageKeys::FixedLevels, FixedLevels);
}

void LevelModel::SaveTotalLevel() const {
    GetUtility<StorageUtillity>().SaveInt(StorageKeys::TotalLevels, TotalLevels_Dollar);
}

void LevelModel::SaveGuideLevelComplete() const {
    GetUtility<StorageUtillity>().SaveJson(StorageKeys::GuideLevelsComplete, GuideLevelsComplete);
}

void LevelModel::SaveCurLevel() const {
    GetUtility<StorageUtillity>().SaveJson(StorageKeys::CurLevel, CurLevel);
}

// Reads storage afresh, so a changed map counts only after SavePassLevelDic.
LevelModel::WinTimes LevelModel::GetPassLevelDic() const {
    return LoadJsonOrDefault<WinTimes>(GetUtility<StorageUtillity>(), StorageKeys::PassLevel);
}

void LevelModel::SavePassLevelDic(const WinTimes& passes) const {
    GetUtility<StorageUtillity>().SaveJson(StorageKeys::PassLevel, passes);
}

LevelModel::WinTimes LevelModel::GetGameVictoryRecord() const {
    return LoadJsonOrDefault<WinTimes>(GetUtility<StorageUtillity>(), StorageKeys::GameVictoryRecord);
}

void LevelModel::SetGameVictoryRecord(const WinTimes& wins) const {
    GetUtility<StorageUtillity>().SaveJson(StorageKeys::GameVictoryRecord, wins);
}

bool LevelModel::NeedSkipFixAndGuide() const {
    return GetUtility<StorageUtillity>().LoadBool(StorageKeys::NeedSkipFixAndGuide);
}

void LevelModel::SetNeedSkipFixAndGuide(bool value) const {
    GetUtility<StorageUtillity>().SaveBool(StorageKeys::NeedSkipFixAndGuide, value);
}

}  // namespace Tovrin::Klondike
