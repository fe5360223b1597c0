#include <gtest/gtest.h>

#include <optional>

#include "app/app_config.h"
#include "app/game_architecture.h"
#include "app/storage_keys.h"
#include "app/user_model.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"

namespace Tovrin::Common::Testing {
namespace {

constexpr double kNow = 1'709'632'800;

/// The models alone, on a store that a test fills first, for a device of a given id.
class UserModelTest : public testing::Test, public ICanUseArchitecture {
protected:
    ~UserModelTest() override { EXPECT_EQ(Faults(), std::vector<std::string>()); }

    UserModel& Start(const std::string& deviceId, const KeyValueStore::Values& stored = {}) {
        EngineConfig config;
        config.Device.ContentFolder = KLONDIKE_DATA_DIR;
        config.Device.DataFolder = "/nonexistent";
        config.Device.Id = deviceId;
        config.Device.LocalTime = [] { return kNow; };
        engine_.reset();
        engine_.emplace(config);
        for (const auto& [key, value] : stored) {
            if (const auto* number = std::get_if<int>(&value)) Store().SetInt(key, *number);
            if (const auto* real = std::get_if<float>(&value)) Store().SetFloat(key, *real);
            if (const auto* text = std::get_if<std::string>(&value)) Store().SetString(key, *text);
        }
        SetArchitecture(GameArchitecture::Interface());
        return GetModel<UserModel>();
    }

    /// Starts again on what the last run stored.
    UserModel& Restart(const std::string& deviceId) {
        const KeyValueStore::Values stored = Store().All();
        return Start(deviceId, stored);
    }

private:
    std::optional<Engine> engine_;
};

struct PlanCase {
    const char* deviceId;
    DevicePlan plan;
    DevicePlan2 plan2;
    int reportPlan;
};

class DevicePlans : public UserModelTest, public testing::WithParamInterface<PlanCase> {};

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
constexpr auto A2 = DevicePlan2::planA, B2 = DevicePlan2::planB;

INSTANTIATE_TEST_SUITE_P(Ids, DevicePlans,
                         testing::Values(PlanCase{"0123456789ab3f", planA, B2, 12},
                                         PlanCase{"0123456789abf3", planB, A2, 21}, PlanCase{"aE", planB, B2, 22},
                                         PlanCase{"Db", planA, A2, 11}, PlanCase{"7", planB, A2, 21},
                                         PlanCase{"x\u00e9", planB, A2, 21}));

TEST_F(UserModelTest, TheFirstStartRecordsTheInstallationAndLaterStartsKeepIt) {
    auto* user = &Start("abc3f");
    EXPECT_EQ(user->LaunchGameNum, 1);
    EXPECT_EQ(user->FirstLaunchTime.Value(), static_cast<float>(kNow));
    EXPECT_EQ(Store().GetString(StorageKeys::RegisterVersionCode), AppConfig::ClientVersion);
    EXPECT_EQ(Store().GetString(StorageKeys::DeviceId), "abc3f");

    // A changed device id moves the player to no other group.
    user = &Restart("abc30");
    EXPECT_EQ(user->LaunchGameNum, 2);
    EXPECT_EQ(user->DeviceId, "abc3f");
    EXPECT_EQ(user->ReportPlan, 12);
    EXPECT_EQ(user->FirstLaunchTime.Value(), static_cast<float>(kNow));
    EXPECT_EQ(user->RegisterVersionCode.Value(), AppConfig::ClientVersion);
}

TEST_F(UserModelTest, AnInstallationOlderThanTheVersionRecordReportsNoVersion) {
    const auto& user = Start("abc3f", {{StorageKeys::LaunchGameNum, 3}});
    EXPECT_EQ(user.LaunchGameNum, 4);
    EXPECT_EQ(user.RegisterVersionCode.Value(), "0.0.0");
}

TEST_F(UserModelTest, AStoredPlanThatIsNoPlanIsWorkedOutAgain) {
    const auto& user =
        Start("abc3f", {{StorageKeys::DevicePlan, 7}, {StorageKeys::DevicePlan2, -1}, {StorageKeys::LaunchGameNum, 1}});
    EXPECT_EQ(user.ReportPlan, 12);
    EXPECT_EQ(Store().GetInt(StorageKeys::DevicePlan), 1);
    EXPECT_EQ(Store().GetInt(StorageKeys::DevicePlan2), 2);
}

}  // namespace
}  // namespace Tovrin::Common::Testing
