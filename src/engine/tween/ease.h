#pragma once

#include <string>
#include <vector>

namespace engine {

/// The usual easing curves, in threes: slow start, slow end, both.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The curve's value at t, which runs from 0 to 1.
float Evaluate(Ease ease, float t);

/// The names that templates give the curves, in the order of the enum.
const std::vector<std::string>& EaseNames();

}  // namespace engine
