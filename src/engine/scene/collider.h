#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// A box in the node's space that touches and other boxes can hit while it is live.
class BoxCollider final : public Component {
public:
    static constexpr int kAllLayers = -1;

    static void Describe(Fields& fields);

    /// The upright rectangle around the box, in the world.
    Rect Bounds() const;

    /// The colliders under a world point, in hierarchy order.
    static std::vector<BoxCollider*> AtPoint(Vec2 point, int layerMask = kAllLayers);
    /// The colliders that a box tilted by the angle touches, in hierarchy order.
    static std::vector<BoxCollider*> Overlapping(Vec2 center, Vec2 size, float degrees, int layerMask = kAllLayers);

    Vec2 Size{1.0f};
    Vec2 Offset{0.0f};
    /// The layers it lies on, one bit each.
    int Layers = 1;

private:
    /// Takes the square from -1 to 1 onto the box in the world.
    Affine Shape() const;
};

}  // namespace engine
