#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "app/game_architecture.h"
#include "app/user_model.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"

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

}  // namespace Tovrin::Common::Testing
