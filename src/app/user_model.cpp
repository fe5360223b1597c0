/*
 * Restores the player's identity, plan groups, launch count and ad totals from the key-value
 * storage, and keeps that storage in step as they change. OnInit settles the device and its plans
 * first, then clears impossible times, counts this launch and reads the ad data. The plain members
 * are loaded once and live in memory, so a method that changes one of them also has to save it.
 * The persisted properties are simply assigned.
 */
#include "app/user_model.h"

#include <algorithm>
#include <utility>

#include "app/app_config.h"
#include "app/server_values.h"
#include "app/stored_values.h"
#include "framework/architecture/property.h"
#include "framework/utils/text_utils.h"
#include "framework/utils/time_utils.h"
#include "services/platform.h"

namespace Tovrin::Common {
namespace {

// Tests for the two real groups. DevicePlan2 values pass through the same test, so both enums must
// number their plans alike.
bool IsPlan(int plan) {
    return plan == static_cast<int>(Common::DevicePlan::planA) || plan == static_cast<int>(Common::DevicePlan::planB);
}

}  // namespace

void UserModel::OnInit() {
    const auto& storage = GetUtility<StorageUtillity>();
    LoadDevice();
    ForgetTimesOfNoDate();
    CountLaunch();
    RewardAdCount = storage.LoadInt(StorageKeys::RewardAdsCount);
    FirstDayRevenueRecordDic = GetModel<HallStorageModel>().GetFirstDayRevenueRecordDic();
    AdsMoney = storage.LoadFloat(StorageKeys::AdsMoney);
    AdRewardUnlockBg = LoadJsonOrDefault<std::vector<int>>(storage, StorageKeys::AdRewardUnlockBg);
}

void UserModel::LoadDevice() {
    const auto& storage = GetUtility<StorageUtillity>();
    const auto& platform = Platform::Instance();
    DeviceId = storage.LoadString(StorageKeys::DeviceId);
    if (!DeviceId.empty() && !CanBeServerId(DeviceId)) {
        Log::Warning("The stored device id \"{}\" is not used because {}; the id of this device takes its place",
                     Excerpt(DeviceId), ServerValueDetail::kNotAnId);
        // An emptied id falls into the branch below, which takes the platform's id and stores it,
        // so the warning does not return at the next start.
        DeviceId.clear();
    }
    if (DeviceId.empty()) {
        DeviceId = platform.DeviceId();
        storage.SaveString(StorageKeys::DeviceId, DeviceId);
    } else if (DeviceId != platform.DeviceId()) {
        // The stored id is kept for good, as the plans are, so that the player stays who the server knows.
        Log::Warning("The data folder keeps its device id {}; the id {} is not used", DeviceId, platform.DeviceId());
    }

    // A stored plan is kept for good, so that the player stays in the group; anything but a plan is worked out again.
    const auto loadPlan = [&](const char* key, int devicePlan) {
        const int stored = storage.LoadInt(key);
        if (IsPlan(stored)) return stored;
        if (stored != static_cast<int>(Common::DevicePlan::unKown)) {
            Log::Error("The stored {} is {}, which is no plan, so it is worked out again", key, stored);
        }
        // Saved at once, so that the next start finds a plan and no longer asks the platform. A
        // stored `unKown` gets here without an error entry.
        storage.SaveInt(key, devicePlan);
        return devicePlan;
    };
    const int first = loadPlan(StorageKeys::DevicePlan, platform.GetDevicePlan());
    const int second = loadPlan(StorageKeys::DevicePlan2, platform.GetDevicePlan2());
    DevicePlan = static_cast<Common::DevicePlan>(first);
    DevicePlan2 = static_cast<Common::DevicePlan2>(second);
    // Packs both groups into one number: 1 and 2 give 12. This stays unambiguous while the second
    // plan is a single digit.
    ReportPlan = first * 10 + second;
}

void UserModel::ForgetTimesOfNoDate() {
    // Pointers, so that the assignment in the loop reaches the members themselves.
    const std::pair<const char*, PlayerPrefsFloatProperty*> times[] = {
        {StorageKeys::FirstLaunchTime, &FirstLaunchTime},
        {StorageKeys::LastLogInTime, &LastLogInTime},
        {StorageKeys::EveryDayFirstLoginTime, &EveryDayFirstLoginTime}};
    for (const auto& [key, time] : times) {
        if (TimeUtils::IsRealTime(time->Value())) continue;
        Log::Warning("The stored time \"{}\" is {}, which is no date, and counts as absent", key, time->Value());
        *time = 0;
    }
}

void UserModel::CountLaunch() {
    const auto& storage = GetUtility<StorageUtillity>();
    LaunchGameNum = HeldSum(storage.LoadInt(StorageKeys::LaunchGameNum), 1);
    storage.SaveInt(StorageKeys::LaunchGameNum, LaunchGameNum);
    // The first-launch facts are written when the count becomes 1. A stored 4 becomes 5 and leaves
    // them as they are.
    if (LaunchGameNum != 1) return;
    // A 32-bit float holds whole numbers exactly up to 16,777,216; between 2^30 and 2^31 it moves
    // in steps of 128 seconds.
    FirstLaunchTime = static_cast<float>(TimeUtils::GetCurTimeNum());
    RegisterVersionCode = AppConfig::ClientVersion;
}

// Replaces the stored amount and does not add to it; the caller passes the new total.
void UserModel::SetAdsMoneyReportInfo(float money) {
    AdsMoney = money;
    GetUtility<StorageUtillity>().SaveFloat(StorageKeys::AdsMoney, money);
}

void UserModel::AddAndSaveRewardAdCount() {
    RewardAdCount = HeldSum(RewardAdCount, 1);
    GetUtility<StorageUtillity>().SaveInt(StorageKeys::RewardAdsCount, RewardAdCount);
}

bool UserModel::AddAdRewardBg(int unlockId) {
    // Keeps the list free of duplicates and tells the caller whether the unlock was new.
    if (IsAdRewardBgUnlock(unlockId)) return false;
    AdRewardUnlockBg.push_back(unlockId);
    GetUtility<StorageUtillity>().SaveJson(StorageKeys::AdRewardUnlockBg, AdRewardUnlockBg);
    return true;
}

bool UserModel::IsAdRewardBgUnlock(int id) const {
    return std::ranges::find(AdRewardUnlockBg, id) != AdRewardUnlockBg.end();
}

void UserModel::SaveDevicePlan(int planIndex) const {
    const auto& storage = GetUtility<StorageUtillity>();
    // An index other than 1 or 2 stores nothing.
    if (planIndex == 1) storage.SaveInt(StorageKeys::DevicePlan, static_cast<int>(DevicePlan));
    if (planIndex == 2) storage.SaveInt(StorageKeys::DevicePlan2, static_cast<int>(DevicePlan2));
}

}  // namespace Tovrin::Common
