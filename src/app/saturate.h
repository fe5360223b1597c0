#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovrin::Common {

/// Cuts a number to an int. One beyond the range becomes the nearest int, and NaN becomes 0.
inline int SaturateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace Tovrin::Common
