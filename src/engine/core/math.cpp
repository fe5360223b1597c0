/*
 * Builds and inverts affine maps and finds the shortest turn between angles.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    const float radians = glm::radians(degrees);
    const Vec2 axis{std::cos(radians), std::sin(radians)};
    return {axis * scale.x, Vec2{-axis.y, axis.x} * scale.y, position};
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    if (determinant == 0.0f) return {Vec2{0.0f}, Vec2{0.0f}, Vec2{0.0f}};
    Affine inverse{Vec2{Y.y, -X.y} / determinant, Vec2{-Y.x, X.x} / determinant};
    // Direction needs only the two axes set above, so it can already carry the old origin back.
    inverse.Origin = -inverse.Direction(Origin);
    return inverse;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 becomes 20.
    return std::remainder(to - from, 360.0f);
}

}  // namespace engine
