#pragma once

#include <string>
#include <vector>

#include "app/enums.h"
#include "app/hall_storage_model.h"
#include "framework/architecture/persisted_property.h"

namespace Tovrin::Common {

/// Who the player is towards the server and the outside services, and the per-player facts that several parts share.
/// Times are seconds of the local clock, held in 32-bit floats.
class UserModel final : public AbstractModel, public ICanGetModel {
public:
    // Identity
    std::string DeviceId;
    std::string Sessionid;  ///< Empty until this run's login succeeds.
    int Userid = 0;
    std::string AdID;
    PlayerPrefsStringProperty AreaCode{StorageKeys::AreaCode, "US"};
    /// The version the game was installed with; "0.0.0" for an installation older than this record.
    PlayerPrefsStringProperty RegisterVersionCode{StorageKeys::RegisterVersionCode, "0.0.0"};

    // A push token and a notification that wait for the login
    std::string FirebaseMessiagingToken;
    std::string FirebaseNotifyData;

    // A/B groups
    Common::DevicePlan DevicePlan{};
    Common::DevicePlan2 DevicePlan2{};
    int ReportPlan = 0;

    // Launches and login days
    int LaunchGameNum = 0;
    PlayerPrefsFloatProperty FirstLaunchTime{StorageKeys::FirstLaunchTime};
    PlayerPrefsIntProperty LogInNatureDayCount{StorageKeys::LogInNatureDayCount};
    PlayerPrefsFloatProperty LastLogInTime{StorageKeys::LastLogInTime};
    PlayerPrefsBooleanProperty IsSecondDayReport{StorageKeys::IsSecondDayReport};
    PlayerPrefsFloatProperty EveryDayFirstLoginTime{StorageKeys::EveryDayFirstLoginTime};
    PlayerPrefsIntProperty TodayPlayLevels{StorageKeys::TodayPlayLevels};
    PlayerPrefsBooleanProperty OpenRateUs{StorageKeys::OpenRateUs};
    PlayerPrefsBooleanProperty IsLastLevelDeadEnd{StorageKeys::IsLastLevelDeadEnd};

    // Ads and revenue. Read the two texts with `ParseRevenue`.
    PlayerPrefsStringProperty FirstDayRevenue{StorageKeys::FirstDayRevenue, "0"};
    PlayerPrefsStringProperty FirstDayInterstitialRevenue{StorageKeys::FirstDayInterstitialRevenue, "0"};
    FlagMap FirstDayRevenueRecordDic;
    PlayerPrefsFloatProperty TaichiTroasCache{StorageKeys::TaichiTroasCache};
    PlayerPrefsFloatProperty TaiChiTroasCache0_3{StorageKeys::TaiChiTroasCache0_3};
    PlayerPrefsFloatProperty TaiChiTroasCache0_35{StorageKeys::TaiChiTroasCache0_35};
    PlayerPrefsFloatProperty TaiChiTroasCache0_5{StorageKeys::TaiChiTroasCache0_5};
    PlayerPrefsFloatProperty TaiChiTroasCache0_58{StorageKeys::TaiChiTroasCache0_58};
    PlayerPrefsFloatProperty TaiChiTroasCache0_7{StorageKeys::TaiChiTroasCache0_7};
    PlayerPrefsFloatProperty TaiChiTroasCache0_8{StorageKeys::TaiChiTroasCache0_8};
    float AdsMoney = 0;
    int RewardAdCount = 0;
    int InterstitialAdCount = 0;  ///< Of this run.

    // Backgrounds. The two texts are journey photo ids, or empty.
    std::vector<int> AdRewardUnlockBg;
    PlayerPrefsBooleanProperty HavePlayerSelfSetBg{StorageKeys::HavePlayerSelfSetBg};
    PlayerPrefsStringProperty PlayerTempPushMapBg{"PlayerTempPushMapBg"};
    PlayerPrefsStringProperty PlayerTempPushMapCardBack{"PlayerTempPushMapCardBack"};

    bool IsUserLogin() const { return !Sessionid.empty(); }
    void SetAdsMoneyReportInfo(float money);
    void AddAndSaveRewardAdCount();
    /// False when the background was unlocked already.
    bool AddAdRewardBg(int unlockId);
    bool IsAdRewardBgUnlock(int id) const;
    /// Stores `DevicePlan` for 1 and `DevicePlan2` for 2.
    void SaveDevicePlan(int planIndex) const;

private:
    void OnInit() override;
    void LoadDevice();
    /// A stored time that no date can have, such as one of a damaged store, is no record of a time.
    void ForgetTimesOfNoDate();
    void CountLaunch();
};

}  // namespace Tovrin::Common
