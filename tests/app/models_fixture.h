#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_architecture.h"
#include "app/user_model.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/stored_values.h"

namespace Tovrin::Common::Testing {

inline constexpr double kNow = 1'709'632'800;

/// The models alone, without a scene, on a store that a test fills first, for a device of a given id.
class ModelsTest : public testing::Test, public ICanUseArchitecture {
protected:
    ~ModelsTest() override { EXPECT_EQ(Faults(), std::vector<std::string>()); }

    UserModel& Start(const std::string& deviceId, const KeyValueStore::Values& stored = {}) {
        EngineConfig config;
        config.Device.ContentFolder = KLONDIKE_DATA_DIR;
        config.Device.DataFolder = "/nonexistent";
        config.Device.Id = deviceId;
        config.Device.LocalTime = [] { return kNow; };
        engine_.reset();
        engine_.emplace(config);
        Log::Listen([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) warnings.emplace_back(line);
        });
        fixtures::StoreValues(stored);
        SetArchitecture(GameArchitecture::Interface());
        return GetModel<UserModel>();
    }

    /// Starts again on what the last run stored.
    UserModel& Restart(const std::string& deviceId) {
        const KeyValueStore::Values stored = Store().All();
        return Start(deviceId, stored);
    }

    /// The warnings of every run so far.
    std::vector<std::string> warnings;

private:
    std::optional<Engine> engine_;
};

}  // namespace Tovrin::Common::Testing
