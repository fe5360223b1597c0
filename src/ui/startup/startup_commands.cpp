#include "ui/startup/startup_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_queries.h"
#include "app/hall_storage_model.h"
#include "app/stored_values.h"
#include "app/user_model.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "framework/architecture/property.h"
#include "framework/utils/time_utils.h"
#include "journey/journey_queries.h"
#include "journey/push_map_activity_model.h"

namespace Tovrin::Common {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// The journey of the old format: its state, and the journeys finished, each of which held this many levels.
constexpr const char* kOldJourneyState = "NowJourneyState";
constexpr const char* kOldFinishedJourneys = "FinishedJourneyList";
constexpr int kOldJourneyLevels = 54;
/// The path of version 1.3.0 began six levels before the old journey's end.
constexpr int kOldJourneyOverlap130 = 6;
/// Levels of the path that an older player had behind them, in a finished and in an unfinished journey.
constexpr int kOlderPlayerFinishedStart = 144;
constexpr int kOlderPlayerRunningStart = 150;

enum class OldJourneyState { Running, Finished, Other };

OldJourneyState StateOf(int state) {
    if (state == 4 || state == 5 || state == 6) return OldJourneyState::Finished;
    if (state == 2 || state == 3) return OldJourneyState::Running;
    return OldJourneyState::Other;
}

}  // namespace

void AgreePrivacyCommand::HandleModelData() {
    GetModel<HallStorageModel>().SavePrivacyCheck(true);
}

void TryRecordUserLoginCommand::HandleModelData() {
    auto& user = GetModel<UserModel>();
    const std::int64_t now = TimeUtils::GetCurTimeNum();
    const auto first = static_cast<std::int64_t>(user.EveryDayFirstLoginTime.Value());
    // Any later date resets the day, so that a day without play does not stop the count for good.
    if (first != 0 && TimeUtils::IsSameDay(first, now)) return;
    user.EveryDayFirstLoginTime = static_cast<float>(now);
    user.TodayPlayLevels = 0;
}

void RecordNewUserLoginCommand::HandleModelData() {
    auto& user = GetModel<UserModel>();
    const std::int64_t now = TimeUtils::GetCurTimeNum();
    const auto launched = static_cast<std::int64_t>(user.FirstLaunchTime.Value());
    if (!user.IsSecondDayReport.Value() && now - launched - kSecondsPerDay < kSecondsPerDay) {
        user.IsSecondDayReport = true;
    }
    if (SendQuery<CheckFirstDayQuery>() && user.LogInNatureDayCount.Value() == 0) {
        user.LastLogInTime = static_cast<float>(now);
        user.LogInNatureDayCount = 1;
    }
    const auto last = static_cast<std::int64_t>(user.LastLogInTime.Value());
    if (TimeUtils::IsAdjacentNaturalDay(last, now) && user.LogInNatureDayCount.Value() == 1) {
        user.LastLogInTime = static_cast<float>(now);
        user.LogInNatureDayCount += 1;
    }
}

void JourneyAdapterCommand::HandleModelData() {
    auto& journey = GetModel<PushMapActivityModel>();
    if (journey.IsAdapter129and130.Value()) return;
    journey.IsAdapter129and130 = true;
    if (GetModel<UserModel>().LaunchGameNum == 1) return;

    const auto& storage = GetUtility<StorageUtillity>();
    const bool registeredIn130 = SendQuery<FirstRegisterIn130Query>();
    if (!registeredIn130 && !Store().Has(kOldJourneyState)) return;
    const OldJourneyState state = StateOf(storage.LoadInt(kOldJourneyState));
    if (state == OldJourneyState::Other) return;
    if (!journey.pushMapUserData) {
        Log::Warning("JourneyAdapter: no journey record to carry the old progress into");
        return;
    }
    const auto finished = LoadJsonOrDefault<std::vector<std::string>>(storage, kOldFinishedJourneys);
    const int levels = static_cast<int>(finished.size()) * kOldJourneyLevels;
    int& complete = journey.pushMapUserData->completeLevel;
    if (registeredIn130) {
        complete = state == OldJourneyState::Finished ? levels - kOldJourneyOverlap130 : HeldSum(complete, levels);
    } else {
        complete = state == OldJourneyState::Finished ? levels + kOlderPlayerFinishedStart
                                                      : HeldSum(HeldSum(complete, levels), kOlderPlayerRunningStart);
    }
    complete = std::max(complete, 0);
    journey.SaveUserData();
}

}  // namespace Tovrin::Common
