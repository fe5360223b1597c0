#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/workers.h"
#include "engine/engine.h"
#include "framework/namespaces.h"

namespace Tovrin {

/// A running engine over the built content and an empty data folder. A fault that the test has not taken fails it.
class FrameworkTest : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 60;

    FrameworkTest() {
        std::string folder = ::testing::TempDir() + "framework_XXXXXX";
        Device().DataFolder = mkdtemp(folder.data());
        Device().ContentFolder = KLONDIKE_DATA_DIR;
    }

    ~FrameworkTest() override {
        EXPECT_THAT(TakeFaults(), ::testing::IsEmpty());
        std::filesystem::remove_all(Device().DataFolder);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Workers::Shared().AwaitIdle();
            engine_.Step(1.0f / kFramesPerSecond);
        }
    }
    void Pass(float seconds) { Step(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }
    /// One frame while the workers may still be busy, as in a real run.
    void StepAhead() { engine_.Step(1.0f / kFramesPerSecond); }

    /// The faults since the last take.
    std::vector<std::string> TakeFaults() {
        return {Faults().begin() + std::exchange(faultsTaken_, std::ssize(Faults())), Faults().end()};
    }

private:
    Engine engine_;
    std::ptrdiff_t faultsTaken_ = 0;
};

}  // namespace Tovrin
