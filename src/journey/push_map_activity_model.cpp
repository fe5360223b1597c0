/*
 * Keeps the player's journey progress and derives photos and levels from it. The configuration
 * becomes a list of photos and a map from level to photo, and the number of completed levels
 * decides which of them are unlocked. The same number, wrapped around the level files, picks the
 * deal, target and limit. OnInit has to load the stored progress before InitPushMapConfigData
 * runs, or the unlocked photos are not brought into line with it.
 */
#include "journey/push_map_activity_model.h"

#include <algorithm>

#include "app/stored_values.h"
#include "framework/architecture/property.h"
#include "framework/utils/time_utils.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "journey/push_map_image_load_manager.h"

namespace Tovrin::Common {
namespace {

// The album of a player who came from the old journey: 70 photos from number 26 on, one for every sixth level.
constexpr int kOldAlbumSize = 70;
constexpr int kOldAlbumFirstPhoto = 26;
constexpr int kOldLevelsPerPhoto = 6;

}  // namespace

void PushMapActivityModel::OnInit() {
    pushMapUserData =
        LoadJsonOrDefault<std::optional<PushMapUserData>>(GetUtility<StorageUtillity>(), PUSH_MAP_USER_DATA);
    // A negative count would make the index in NowPushMapLevelIndex negative too, as % keeps the
    // sign: -3 % 10 is -3.
    if (pushMapUserData) pushMapUserData->completeLevel = std::max(pushMapUserData->completeLevel, 0);
}

std::vector<std::string> PushMapActivityModel::LoadUnlockImgIds() {
    return LoadJsonOrDefault<std::vector<std::string>>(StorageUtillity(), UNLOCK_IMG_IDS);
}

void PushMapActivityModel::InitPushMapConfigData(PushMapConfigData config) {
    pushMapConfigData = std::move(config);
    // List and map are rebuilt from scratch, so that loading the configuration again leaves no
    // stale or doubled photos.
    allImgs = {DEFAULT_UNLOCK_IMG_ID};
    imgLevelMap.clear();
    for (const auto& [id, map] : pushMapConfigData.actData) {
        for (const auto& group : map.levelGroup) {
            for (std::size_t i = 0; i < group.imgIds.size(); ++i) {
                allImgs.push_back(group.imgIds[i]);
                imgLevelMap.emplace(group.imgLevel.at(i), group.imgIds[i]);
            }
        }
    }
    RefreshMaxLevel();
    // Has to come before the repair below, which reads the level-to-photo map that this call
    // changes.
    if (CameFromOldJourney()) VersionUpSpecialDeal();
    if (pushMapUserData) CheckFixUnlockImgData();
}

void PushMapActivityModel::RefreshMaxLevel() {
    const int levels = pushMapConfigData.LevelCount();
    // std::exchange stores the new length even when the function then returns. Nothing is
    // announced if the length is unchanged or the flag is already up.
    if (std::exchange(maxPushMapLevel, levels) == levels || haveNewPhotoLevel.Value()) return;
    haveNewPhotoLevel = true;
    SendEvent<PushMapHaveNewPhotoLevelEvent>();
}

bool PushMapActivityModel::CameFromOldJourney() const {
    return SendQuery<FirstRegisterIn130Query>() && SendQuery<OldVersionJourneyUnlockedQuery>();
}

void PushMapActivityModel::VersionUpSpecialDeal() {
    if (std::ssize(allImgs) < kOldAlbumSize) allImgs.resize(kOldAlbumSize);
    for (int place = 0; place < kOldAlbumSize; ++place) {
        // Counts from 26 to 70 and wraps to 1: place 0 gives 26, place 44 gives 70, place 45 gives
        // 1 and place 69 gives 25.
        allImgs[place] = std::to_string((kOldAlbumFirstPhoto - 1 + place) % kOldAlbumSize + 1);
        // Place 0 belongs to no level; place 1 goes to level 6 and place 69 to level 414.
        // Assigning replaces a photo that the configuration set for the same level.
        if (place > 0) imgLevelMap[place * kOldLevelsPerPhoto] = allImgs[place];
    }
}

/// The unlocked photos follow from the progress and the configuration, whatever was stored.
void PushMapActivityModel::CheckFixUnlockImgData() {
    unlockImgIds = {CameFromOldJourney() ? VERSION130_UP_DEFAULT_UNLOCK_IMG_ID : DEFAULT_UNLOCK_IMG_ID};
    for (const auto& [level, id] : imgLevelMap) {
        // With 12 levels done, photos of levels 6 and 12 are in and one of level 18 is not. An id
        // that several levels award is listed once.
        if (level >= 0 && level <= CompleteLevel() && !IsPhotoUnlock(id)) unlockImgIds.push_back(id);
    }
    lastUnlockImgId = NewestPhoto();
    curPushMapBgId = NewestPhoto();
    // An empty value means that no photo is waiting to be shown, and must stay empty.
    if (!waitShowPhoto.Value().empty()) waitShowPhoto = NewestPhoto();
    SaveUnlockImg();
}

int PushMapActivityModel::NowPushMapLevelIndex() const {
    const int count = static_cast<int>(pushMapLevelConfig.data.size());
    // Progress past the last level file starts over: 23 levels done with 10 files gives index 3.
    // The test for 0 avoids a division by zero.
    return count == 0 ? 0 : CompleteLevel() % count;
}

std::string PushMapActivityModel::GetNowPushMapLevel() {
    // Keeps the index of the level being dealt, so that GetCurPushMapLevelIndex still names it
    // after a win has moved the progress on.
    mCurPushMapLevelIndex = NowPushMapLevelIndex();
    return pushMapLevelConfig.data.empty() ? std::string() : pushMapLevelConfig.data[NowPushMapLevelIndex()];
}

int PushMapActivityModel::GetCurPushMapLevelIndex() const {
    // -1 stands for no index kept yet; the progress then decides.
    return mCurPushMapLevelIndex.Value() == -1 ? NowPushMapLevelIndex() : mCurPushMapLevelIndex.Value();
}

PushMapTaskLimitType PushMapActivityModel::GetLimitType() const {
    const auto& types = pushMapLevelConfig.type;
    // The index is bounded by the size of data, not of this list, so a shorter, non-empty list
    // makes at() throw. The target and parameter lookups below work alike.
    return types.empty() ? PushMapTaskLimitType::NoLimit : LimitKindOf(types.at(NowPushMapLevelIndex()));
}

PushMapTaskTargetType PushMapActivityModel::GetTargetType() const {
    const auto& types = pushMapLevelConfig.type;
    return types.empty() ? PushMapTaskTargetType::Unknown : TargetKindOf(types.at(NowPushMapLevelIndex()));
}

std::vector<int> PushMapActivityModel::GetNowPushMapLevelTaskParam() const {
    const auto& params = pushMapLevelConfig.param;
    // The fallback holds one 0 rather than nothing, because GetLimitTaskHandle reads the first
    // entry.
    return params.empty() ? std::vector{0} : params.at(NowPushMapLevelIndex());
}

int PushMapActivityModel::GetVideoReward() const {
    if (GetLimitType() == PushMapTaskLimitType::TimeLimit) return TimeLimitVideoRewardCount;
    return GetLimitType() == PushMapTaskLimitType::StepLimit ? StepLimitVideoRewardCount : 0;
}

PushMapLimitTask PushMapActivityModel::GetLimitTaskHandle() const {
    const std::int64_t extensions = NowLevelFailCount.Value();
    // Each counted failure extends the allowance by one reward: 100 moves, 2 failures and a reward
    // of 10 would allow 120. The 64-bit factor keeps the product from overflowing int.
    return {GetLimitType(), GetNowPushMapLevelTaskParam().at(0) + extensions * GetVideoReward()};
}

PushMapTargetTask PushMapActivityModel::GetTargetTaskHandle() const {
    return {GetTargetType(), GetNowPushMapLevelTaskParam()};
}

PushMapLocatorType PushMapActivityModel::GetLevelLocatorType(int levelIndex) const {
    // -1 asks for the current level; an index outside the list gets the Heart sign.
    const int index = levelIndex == -1 ? NowPushMapLevelIndex() : levelIndex;
    if (index < 0 || index >= std::ssize(pushMapLevelConfig.sign)) return PushMapLocatorType::Heart;
    const auto sign = static_cast<PushMapLocatorType>(pushMapLevelConfig.sign[index]);
    // The cast accepts any number from the file, so only the two special signs are let through.
    return sign == PushMapLocatorType::New || sign == PushMapLocatorType::Hard ? sign : PushMapLocatorType::Heart;
}

int PushMapActivityModel::GetCurTargetLevel() const {
    // Levels count from 1 here: with 4 done the target is 5. On a finished path it stays at the
    // last level.
    return IsAllLevelComplete() ? maxPushMapLevel : CompleteLevel() + 1;
}

std::optional<std::string> PushMapActivityModel::GetLevelImg(int level) const {
    const auto photo = imgLevelMap.find(level);
    return photo == imgLevelMap.end() ? std::nullopt : std::optional(photo->second);
}

bool PushMapActivityModel::IsPhotoUnlock(const std::string& id) const {
    return std::ranges::find(unlockImgIds, id) != unlockImgIds.end();
}

int PushMapActivityModel::GetRealPushMapWinLevelCount() {
    if (!pushMapUserData) return 0;
    // Lifts a total that lags behind the progress and saves it, so this getter can write to
    // storage.
    if (pushMapUserData->noLimitLevel < CompleteLevel()) {
        pushMapUserData->noLimitLevel = CompleteLevel();
        SaveUserData();
    }
    return pushMapUserData->noLimitLevel;
}

void PushMapActivityModel::AddUnlockImgs(const std::string& id) {
    // Returning early for a known photo keeps the save, the report and the download to one time
    // for each photo.
    if (id.empty() || IsPhotoUnlock(id)) return;
    unlockImgIds.push_back(id);
    lastUnlockImgId = id;
    SaveUnlockImg();
    waitShowPhoto = id;
    // The number sent is the album's size with this photo included, hence after push_back.
    SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::reward, static_cast<int>(unlockImgIds.size()));
    PushMapImageLoadManager::Instance().TryDownLoadBgImgAssetBundle(id);
}

PushMapUserData& PushMapActivityModel::EnsureUserData() {
    if (pushMapUserData) return *pushMapUserData;
    auto& record = pushMapUserData.emplace();
    // Both times start as now and the first map's duration is added to the end; without a
    // configuration they stay equal and the map id empty.
    record.curMapStartTimePoint = record.curMapEndTimePoint = TimeUtils::GetCurTimeNum();
    if (!pushMapConfigData.actData.empty()) {
        const auto& firstMap = pushMapConfigData.actData.begin()->second;
        record.curMapId = firstMap.id;
        record.curMapEndTimePoint += firstMap.lt;
    }
    SaveUserData();
    return record;
}

void PushMapActivityModel::CurMapLevelComplete() {
    auto& record = EnsureUserData();
    // A lagging total is first raised to the progress: 5 levels done and 0 wins stored gives 6.
    record.noLimitLevel = std::max(record.noLimitLevel, record.completeLevel) + 1;
    // Taken before the count changes, so that only the win that finishes the path reports it as
    // cleared, and not the wins after it.
    const bool advances = !IsAllLevelComplete();
    if (advances) {
        record.completeLevel = HeldSum(record.completeLevel, 1);
        needShowTweenCompleteLevel = true;
    }
    SaveUserData();
    if (advances && IsAllLevelComplete()) SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::clear);
}

void PushMapActivityModel::ReduceUnlockPushMapNeedLevel() {
    if (IsPushMapUnlocked()) return;
    unlockPushMapNeedLevel -= 1;
    // The first check skips wins after the unlock; this one stops those still short of it. What
    // follows runs only for the win that unlocks the journey.
    if (!IsPushMapUnlocked()) return;
    EnsureUserData();
    AddUnlockImgs(DEFAULT_UNLOCK_IMG_ID);
    needShowPushMapUnlockTip = true;
    curPushMapBgId = std::string(DEFAULT_UNLOCK_IMG_ID);
}

void PushMapActivityModel::ClearDataWhenStartNewLevel() {
    // Dropping the failures also takes back the extensions they gave in GetLimitTaskHandle.
    NowLevelFailCount = 0;
    IsTaskEnd = false;
}

// These counts are separate from ClearDataWhenStartNewLevel, which leaves them as they are.
void PushMapActivityModel::ResetAdShowCount() {
    UseMagicCount = 0;
    UseLoseTimePropCount = 0;
    UseLoseStepPropCount = 0;
}

void PushMapActivityModel::SaveUserData() const {
    GetUtility<StorageUtillity>().SaveJson(PUSH_MAP_USER_DATA, pushMapUserData);
}

void PushMapActivityModel::SaveUnlockImg() const {
    GetUtility<StorageUtillity>().SaveJson(UNLOCK_IMG_IDS, unlockImgIds);
}

}  // namespace Tovrin::Common
