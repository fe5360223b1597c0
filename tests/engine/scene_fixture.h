/*
 * Gives scene tests a running engine whose templates are JSON strings, and a Probe component that
 * records which hooks and handlers ran. Define stores a template under the name by which others
 * can include it, and Frames steps the engine at 60 frames a second.
 */
#pragma once

#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/workers.h"
#include "engine/engine.h"

namespace engine {

/// A component whose hooks write to a diary, and that can be handed work.
class Probe final : public Component {
public:
    static void Describe(Fields& fields);

    void OnPing(int value) { Pings.push_back(value); }

    std::string Diary;
    std::function<void()> EachUpdate;
    std::vector<int> Pings;
    int Number = 0;
    Handle<Node> Friend;

private:
    void OnCreate() override { Diary += "create "; }
    void OnEnable() override { Diary += "enable "; }
    void OnStart() override { Diary += "start "; }
    void OnDisable() override { Diary += "disable "; }
    void Update() override {
        if (EachUpdate) EachUpdate();
    }
};

/// A running engine with templates given as text. A test fails on any fault that it has not taken.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        // An unknown path yields a null asset, as the map's operator[] adds an empty entry for it.
        engine_.ResolveAsset = [this](std::string_view path) { return assets_[std::string(path)]; };
    }
    void TearDown() override { EXPECT_THAT(TakeFaults(), ::testing::IsEmpty()); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Background work ends before each step, so results do not depend on thread timing.
            Workers::Shared().AwaitIdle();
            engine_.Step(1.0f / 60.0f);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

    const Template& Define(const std::string& name, std::string json) {
        const auto made = std::make_shared<Template>(std::move(json));
        made->Name = name;
        assets_[name] = made;
        return *made;
    }

    std::vector<std::string> TakeFaults() {
        // Returns the faults added since the last call. The braces fix the order: the old count
        // gives the start before exchange stores the new one, so a second call in a row returns
        // nothing.
        return {Faults().begin() + std::exchange(faultsTaken_, std::ssize(Faults())), Faults().end()};
    }

private:
    std::map<std::string, AssetPtr> assets_;
    std::ptrdiff_t faultsTaken_ = 0;
    Engine engine_;
};

MATCHER_P2(IsAt, x, y, "") {
    return glm::distance(arg, Vec2(x, y)) < 1e-3f;
}

}  // namespace engine
