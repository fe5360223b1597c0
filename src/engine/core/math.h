#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// A point or a size. x grows to the right and y upwards.
using Vec2 = glm::vec2;

/// Red, green, blue and alpha from 0 to 1, not premultiplied.
using Color = glm::vec4;
inline const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
/// A colour written as the six hexadecimal digits of a palette, 0xRRGGBB.
inline Color Rgb(unsigned rgb, float alpha = 1.0f) {
    constexpr float kChannel = 255;
    return {float((rgb >> 16) & 0xFF) / kChannel, float((rgb >> 8) & 0xFF) / kChannel, float(rgb & 0xFF) / kChannel,
            alpha};
}

/// An upright rectangle.
struct Rect {
    Vec2 Min{0.0f};
    Vec2 Max{0.0f};

    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    bool operator==(const Rect&) const = default;
};

/// A map of the plane onto itself, given by where it takes the two unit vectors and the origin.
struct Affine {
    Vec2 X{1.0f, 0.0f};
    Vec2 Y{0.0f, 1.0f};
    Vec2 Origin{0.0f};

    /// Scales, then turns anticlockwise, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale);

    Vec2 Point(Vec2 p) const { return Direction(p) + Origin; }
    Vec2 Direction(Vec2 d) const { return X * d.x + Y * d.y; }
    float Determinant() const { return X.x * Y.y - X.y * Y.x; }
    /// A collapsed map has no inverse; its answer takes every point to the origin.
    Affine Inverse() const;
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.X), Direction(inner.Y), Point(inner.Origin)};
    }
    bool operator==(const Affine&) const = default;
};

/// The shortest turn from one angle to another, in degrees from -180 to 180.
float DeltaAngle(float from, float to);

}  // namespace engine
