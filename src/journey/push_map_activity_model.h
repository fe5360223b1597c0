#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/architecture/persisted_property.h"
#include "journey/journey_data.h"
#include "journey/journey_tasks.h"
#include "klondike/level_config.h"

namespace Tovrin::Common {

/// The path has grown.
struct PushMapHaveNewPhotoLevelEvent {};

/// The journey: its path and level table, the player's progress along it and the photos won. Levels are numbered from
/// 1; the level table is reused from its start when the path is longer.
class PushMapActivityModel : public AbstractModel, public ICanSendCommand, public ICanSendQuery {
public:
    static constexpr const char* PUSH_MAP_USER_DATA = "PUSH_MAP_USER_DATA";
    static constexpr const char* UNLOCK_IMG_IDS = "UNLOCK_IMG_IDS";
    static constexpr const char* DEFAULT_UNLOCK_IMG_ID = "1";
    static constexpr const char* VERSION130_UP_DEFAULT_UNLOCK_IMG_ID = "26";
    static constexpr int kWinsToUnlock = 6;
    static constexpr int MaxFailCount = 3;
    static constexpr int StepLimitVideoRewardCount = 30;
    static constexpr int TimeLimitVideoRewardCount = 45;

    PushMapConfigData pushMapConfigData;
    PushMapLevelConfig pushMapLevelConfig;
    std::optional<PushMapUserData> pushMapUserData;  ///< Made when the journey unlocks.
    std::vector<std::string> unlockImgIds = LoadUnlockImgIds();
    std::vector<std::string> allImgs;        ///< Every photo, in album order.
    std::map<int, std::string> imgLevelMap;  ///< The photo that a level number awards.
    int maxPushMapLevel = -1;

    PlayerPrefsIntProperty unlockPushMapNeedLevel{"UnlockPushMapNeedLevel", kWinsToUnlock};
    PlayerPrefsBooleanProperty needShowPushMapUnlockTip{"needShowPushMapUnlockTip"};
    PlayerPrefsBooleanProperty needShowTweenCompleteLevel{"needShowTweenCompleteLevel"};
    PlayerPrefsStringProperty waitShowPhoto{"waitShowPhoto"};
    PlayerPrefsIntProperty pushMapEnterTime{"pushMapEnterTime"};
    PlayerPrefsBooleanProperty haveReportPhotoCollector{"haveReportPhotoCollector"};
    PlayerPrefsBooleanProperty haveNewPhotoLevel{"haveNewPhotoLevel"};
    PlayerPrefsStringProperty curPushMapBgId{"curPushMapBgId", NewestPhoto()};
    PlayerPrefsStringProperty lastUnlockImgId{"lastUnlockImgId", NewestPhoto()};
    PlayerPrefsIntProperty NowLevelFailCount{"NowLevelFailCount"};  ///< Extensions granted on this level.
    PlayerPrefsBooleanProperty IsTaskEnd{"IsTaskEnd"};
    PlayerPrefsIntProperty UseMagicCount{"UseMagicCount"};
    PlayerPrefsIntProperty UseLoseTimePropCount{"UseLoseTimePropCount"};
    PlayerPrefsIntProperty UseLoseStepPropCount{"UseLoseStepPropCount"};
    PlayerPrefsIntProperty mCurPushMapLevelIndex{"_mCurPushMapLevelIndex", -1};
    PlayerPrefsBooleanProperty IsAdapter129and130{"IsAdapter129and130"};

    void InitPushMapConfigData(PushMapConfigData config);
    void RefreshMaxLevel();

    /// Levels won; 0 before the journey unlocks.
    int CompleteLevel() const { return pushMapUserData ? pushMapUserData->completeLevel : 0; }
    int NowPushMapLevelIndex() const;
    /// The next level's deal string; that level becomes the one in play.
    std::string GetNowPushMapLevel();
    int GetCurPushMapLevelIndex() const;
    const std::string& GetPushMapVersion() const { return pushMapLevelConfig.version; }
    PushMapTaskLimitType GetLimitType() const;
    PushMapTaskTargetType GetTargetType() const;
    std::vector<int> GetNowPushMapLevelTaskParam() const;
    /// The moves or seconds that one extension adds.
    int GetVideoReward() const;
    PushMapLimitTask GetLimitTaskHandle() const;
    PushMapTargetTask GetTargetTaskHandle() const;
    /// -1 asks for the current level.
    PushMapLocatorType GetLevelLocatorType(int levelIndex = -1) const;
    int GetCurTargetLevel() const;
    bool IsAllLevelComplete() const { return CompleteLevel() >= maxPushMapLevel; }
    std::optional<std::string> GetLevelImg(int level) const;
    bool IsPhotoUnlock(const std::string& id) const;
    bool IsPushMapUnlocked() const { return unlockPushMapNeedLevel.Value() <= 0; }
    std::string GetCurBgOrBackImgId() const { return curPushMapBgId.Value(); }
    int GetRealPushMapWinLevelCount();

    void AddUnlockImgs(const std::string& id);
    void CurMapLevelComplete();
    void ReduceUnlockPushMapNeedLevel();
    void ClearDataWhenStartNewLevel();
    void ResetAdShowCount();
    void AddPushMapEnterTime() { ++pushMapEnterTime; }
    void ClearNeedShowTweenCompleteLevelState() { needShowTweenCompleteLevel = false; }
    void ClearHaveNewPhotoLevel() { haveNewPhotoLevel = false; }
    void ClearWaitShowPhoto() { waitShowPhoto = std::string(); }
    void SaveUserData() const;
    void SaveUnlockImg() const;

private:
    void OnInit() override;
    static std::vector<std::string> LoadUnlockImgIds();
    std::string NewestPhoto() const { return unlockImgIds.empty() ? DEFAULT_UNLOCK_IMG_ID : unlockImgIds.back(); }
    PushMapUserData& EnsureUserData();
    bool CameFromOldJourney() const;
    void VersionUpSpecialDeal();
    void CheckFixUnlockImgData();
};

}  // namespace Tovrin::Common
