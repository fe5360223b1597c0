/*
 * Launches UserModel on prepared stores and checks what it records, keeps or replaces. Start takes
 * the values as they stood before the launch, and Restart launches again on whatever the previous
 * run left, which shows whether a repair was stored. The fixture's warnings pile up over the runs
 * of a test, so the loops that count them clear the list before each case. The clock stands still
 * at kNow.
 */
#include "app/user_model.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "app/app_config.h"
#include "app/models_fixture.h"
#include "app/storage_keys.h"

namespace Tovrin::Common::Testing {
namespace {

class UserModelTest : public ModelsTest {};

struct PlanCase {
    const char* deviceId;
    DevicePlan plan;
    DevicePlan2 plan2;
    int reportPlan;
};

class DevicePlans : public UserModelTest, public testing::WithParamInterface<PlanCase> {};

// Character codes count here, not hex digits: the last character picks DevicePlan and the one
// before it DevicePlan2, even for A and odd for B. In 3f, f is 102 and gives A, 3 is 51 and gives
// B, so the report is 12. A lone 7 has no character before it and gets A for DevicePlan2. In the
// last case the accented letter counts as one character, 233, after x, 120.
TEST_P(DevicePlans, ComeFromTheParityOfTheLastTwoCharacters) {
    const PlanCase& expected = GetParam();
    const auto& user = Start(expected.deviceId);
    EXPECT_EQ(user.DevicePlan, expected.plan);
    EXPECT_EQ(user.DevicePlan2, expected.plan2);
    EXPECT_EQ(user.ReportPlan, expected.reportPlan);
    EXPECT_EQ(Store().GetInt(StorageKeys::DevicePlan), static_cast<int>(expected.plan));
    EXPECT_EQ(Store().GetInt(StorageKeys::DevicePlan2), static_cast<int>(expected.plan2));
}

using enum DevicePlan;
// Both enums have a planA and a planB, so using enum can serve only one of them here.
constexpr auto A2 = DevicePlan2::planA, B2 = DevicePlan2::planB;

INSTANTIATE_TEST_SUITE_P(Ids, DevicePlans,
                         testing::Values(PlanCase{"0123456789ab3f", planA, B2, 12},
                                         PlanCase{"0123456789abf3", planB, A2, 21}, PlanCase{"aE", planB, B2, 22},
                                         PlanCase{"Db", planA, A2, 11}, PlanCase{"7", planB, A2, 21},
                                         PlanCase{"x\u00e9", planB, A2, 21}));

TEST_F(UserModelTest, TheFirstStartRecordsTheInstallationAndLaterStartsKeepIt) {
    auto* user = &Start("abc3f");
    EXPECT_EQ(user->LaunchGameNum, 1);
    // Floats of this size are 128 seconds apart: kNow becomes 1709632768, so the expected value
    // needs the same cast.
    EXPECT_EQ(user->FirstLaunchTime.Value(), static_cast<float>(kNow));
    EXPECT_EQ(Store().GetString(StorageKeys::RegisterVersionCode), AppConfig::ClientVersion);
    EXPECT_EQ(Store().GetString(StorageKeys::DeviceId), "abc3f");

    // A changed device id moves the player to no other group, and the log says which id is kept.
    EXPECT_TRUE(warnings.empty());
    user = &Restart("abc30");
    EXPECT_EQ(user->LaunchGameNum, 2);
    EXPECT_EQ(user->DeviceId, "abc3f");
    EXPECT_THAT(warnings, testing::ElementsAre(testing::AllOf(testing::HasSubstr("keeps its device id abc3f"),
                                                              testing::HasSubstr("abc30"))));
    EXPECT_EQ(user->ReportPlan, 12);
    EXPECT_EQ(user->FirstLaunchTime.Value(), static_cast<float>(kNow));
    EXPECT_EQ(user->RegisterVersionCode.Value(), AppConfig::ClientVersion);
}

TEST_F(UserModelTest, AnInstallationOlderThanTheVersionRecordReportsNoVersion) {
    // Earlier launches without a recorded version mark the older installation, and it does not
    // receive the current version.
    const auto& user = Start("abc3f", {{StorageKeys::LaunchGameNum, 3}});
    EXPECT_EQ(user.LaunchGameNum, 4);
    EXPECT_EQ(user.RegisterVersionCode.Value(), "0.0.0");
}

TEST_F(UserModelTest, AStoredDeviceIdThatCannotBeSentGivesWayToTheDevicesWithOneWarning) {
    for (const std::string& stored : {std::string("abc\r\n3f"), std::string(257, 'd'), std::string(131071, 'd')}) {
        SCOPED_TRACE(stored.size());
        warnings.clear();
        const auto& user = Start("abc3f", {{StorageKeys::LaunchGameNum, 4}, {StorageKeys::DeviceId, stored}});
        EXPECT_EQ(user.DeviceId, "abc3f");
        EXPECT_EQ(Store().GetString(StorageKeys::DeviceId), "abc3f");
        ASSERT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("The stored device id")));
        EXPECT_LT(warnings[0].size(), 400u) << "a long id is cut short";
        // The previous run replaced the stored id, so this one finds nothing to warn about.
        Restart("abc3f");
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(UserModelTest, TheLaunchCountStopsAtItsLargestValue) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    // Adding one to the first value would overflow an int, and the second is a float far beyond
    // its range.
    for (const KeyValueStore::Value& stored : {KeyValueStore::Value(kLargest), KeyValueStore::Value(1e30f)}) {
        EXPECT_EQ(Start("abc3f", {{StorageKeys::LaunchGameNum, stored}}).LaunchGameNum, kLargest);
        EXPECT_EQ(Store().GetInt(StorageKeys::LaunchGameNum), kLargest);
    }
}

TEST_F(UserModelTest, AStoredTimeOfNoDateCountsAsAbsentWithOneWarning) {
    // Seconds since 1970 that fall on 1 January 10001.
    constexpr float kYear10001 = 253'434'000'000.0f;
    for (const char* key :
         {StorageKeys::FirstLaunchTime, StorageKeys::LastLogInTime, StorageKeys::EveryDayFirstLoginTime}) {
        for (const float stored : {1e30f, -1e30f, kYear10001, -kYear10001, NAN, INFINITY}) {
            SCOPED_TRACE(fmt::format("{} = {}", key, stored));
            warnings.clear();
            Start("abc3f", {{StorageKeys::LaunchGameNum, 4}, {key, stored}});
            EXPECT_EQ(Store().GetFloat(key, -1), 0.0f);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_THAT(warnings[0], testing::HasSubstr(key));
            Restart("abc3f");
            EXPECT_EQ(warnings.size(), 1u) << "said once";
        }
        // A day is exactly 675 float steps of 128 seconds, so the subtraction loses nothing and
        // equality can be tested.
        const float real = static_cast<float>(kNow) - 86400;
        warnings.clear();
        Start("abc3f", {{StorageKeys::LaunchGameNum, 4}, {key, real}});
        EXPECT_EQ(Store().GetFloat(key), real);
        EXPECT_TRUE(warnings.empty());
    }
}

TEST_F(UserModelTest, AStoredPlanThatIsNoPlanIsWorkedOutAgain) {
    // Neither 7 nor -1 survives; the id ends in 3f, which gives 1 and 2.
    const auto& user =
        Start("abc3f", {{StorageKeys::DevicePlan, 7}, {StorageKeys::DevicePlan2, -1}, {StorageKeys::LaunchGameNum, 1}});
    EXPECT_EQ(user.ReportPlan, 12);
    EXPECT_EQ(Store().GetInt(StorageKeys::DevicePlan), 1);
    EXPECT_EQ(Store().GetInt(StorageKeys::DevicePlan2), 2);
}

}  // namespace
}  // namespace Tovrin::Common::Testing
