#pragma once

#include <cstdint>

namespace engine {

/// The frame clock, in seconds. It stands still while the game is in the background.
struct Clock {
    float Scale = 1.0f;
    float Delta = 0.0f;
    float UnscaledDelta = 0.0f;
    double Now = 0.0;
    double UnscaledNow = 0.0;
    std::int64_t Frame = 0;
};

Clock& Time();

}  // namespace engine
