/*
 * Launches the game on hand-written store values and reads the models straight after, without
 * running a frame. One group follows old journey records through a launch and a relaunch, and the
 * last test follows the daily level count across changes of date.
 */
#include <gtest/gtest.h>

#include "app/storage_keys.h"
#include "app/user_model.h"
#include "journey/push_map_activity_model.h"
#include "start_fixture.h"

namespace Tovrin::Common::Testing {
namespace {

// Zero is a real level count in the table below, so a missing record needs a value of its own.
constexpr int kNoRecord = -1;

struct Migration {
    const char* RegisteredIn;
    int OldState;  ///< 0 stores no old state at all.
    int FinishedJourneys;
    int CompleteBefore;  ///< kNoRecord: the player has no journey record.
    int CompleteAfter;
};

class JourneyMigrationTest : public StartTest, public testing::WithParamInterface<Migration> {};

TEST_P(JourneyMigrationTest, CarriesTheOldProgressOnce) {
    const Migration& m = GetParam();
    KeyValueStore::Values stored{{StorageKeys::PrivacyCheck, 1},
                                 {StorageKeys::LaunchGameNum, 4},
                                 {StorageKeys::RegisterVersionCode, std::string(m.RegisteredIn)}};
    if (m.OldState) stored["NowJourneyState"] = m.OldState;
    std::string finished = "[";
    // Builds a JSON array with a comma before each entry but the first: 2 gives ["j","j"] and 0
    // gives [].
    for (int i = 0; i < m.FinishedJourneys; ++i) finished += i ? ",\"j\"" : "\"j\"";
    stored["FinishedJourneyList"] = finished + "]";
    if (m.CompleteBefore != kNoRecord) {
        // Doubled braces print as single ones, so 10 becomes {"completeLevel":10}.
        stored[PushMapActivityModel::PUSH_MAP_USER_DATA] = fmt::format("{{\"completeLevel\":{}}}", m.CompleteBefore);
    }
    Launch(stored);
    const auto& journey = GetModel<PushMapActivityModel>();
    EXPECT_TRUE(journey.IsAdapter129and130.Value());
    if (m.CompleteBefore == kNoRecord) {
        EXPECT_FALSE(journey.pushMapUserData) << "nothing is written without a record";
        return;
    }
    EXPECT_EQ(journey.CompleteLevel(), m.CompleteAfter);

    Relaunch();
    // The model is asked for again, since the reference above dates from the run that has ended.
    EXPECT_EQ(GetModel<PushMapActivityModel>().CompleteLevel(), m.CompleteAfter) << "a second run migrates nothing";
}

// With equal state and journeys, 1.2.0 ends 150 levels above 1.3.0: 252 against 102, and 268
// against 118. State 1 or no state leaves 10 as it is. The 0 that ends the last row is not read,
// as the test returns early without a record.
INSTANTIATE_TEST_SUITE_P(Migrations, JourneyMigrationTest,
                         testing::Values(Migration{"1.3.0", 5, 2, 0, 102}, Migration{"1.2.0", 5, 2, 0, 252},
                                         Migration{"1.3.0", 3, 2, 10, 118}, Migration{"1.2.0", 3, 2, 10, 268},
                                         Migration{"1.3.0", 1, 2, 10, 10}, Migration{"1.2.0", 0, 2, 10, 10},
                                         Migration{"1.3.0", 4, 0, 0, 0}, Migration{"1.3.0", 5, 2, kNoRecord, 0}));

TEST_F(StartTest, FirstLaunchOnlySetsTheMigrationFlag) {
    // No launch count or registered version is stored here, unlike in the table's cases, and the
    // record keeps its 7 despite old state 5.
    Launch({{"NowJourneyState", 5}, {PushMapActivityModel::PUSH_MAP_USER_DATA, std::string("{\"completeLevel\":7}")}});
    EXPECT_TRUE(GetModel<PushMapActivityModel>().IsAdapter129and130.Value());
    EXPECT_EQ(GetModel<PushMapActivityModel>().CompleteLevel(), 7);
}

TEST_F(StartTest, TheDaysLevelCountStartsAgainOnANewDay) {
    constexpr double kNoon = 1709640000;  // 2024-03-05 12:00 UTC
    constexpr double kDay = 86400;
    clock = kNoon;
    const auto launchAfter = [&](int playedToday, double firstLogin) {
        Launch({{StorageKeys::PrivacyCheck, 1},
                {StorageKeys::TodayPlayLevels, playedToday},
                {StorageKeys::EveryDayFirstLoginTime, static_cast<float>(firstLogin)}});
    };
    launchAfter(7, kNoon - kDay);
    EXPECT_EQ(GetModel<UserModel>().TodayPlayLevels.Value(), 0) << "the day after";
    launchAfter(7, kNoon - 3 * kDay);
    EXPECT_EQ(GetModel<UserModel>().TodayPlayLevels.Value(), 0) << "after days away";
    // One hour earlier is 11:00 on the same date. A float of this size moves in steps of 128
    // seconds, so rounding cannot carry it into another day.
    launchAfter(7, kNoon - 3600);
    EXPECT_EQ(GetModel<UserModel>().TodayPlayLevels.Value(), 7) << "the same day";
    // Both fit a float but lie far outside a 64-bit count of seconds.
    for (const double noDate : {1e30, -1e30}) {
        launchAfter(7, noDate);
        EXPECT_EQ(GetModel<UserModel>().TodayPlayLevels.Value(), 0) << "after a time of no date";
        // Compared as a float because noon itself is rounded on the way, to 1709639936. The
        // unusable time has been replaced by the current one.
        EXPECT_EQ(GetModel<UserModel>().EveryDayFirstLoginTime.Value(), static_cast<float>(kNoon));
    }
}

}  // namespace
}  // namespace Tovrin::Common::Testing
