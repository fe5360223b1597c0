#pragma once

#include "engine/graphics/drawable.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"

namespace engine {

/// Design pixels in one world unit.
inline constexpr float kPixelsPerUnit = 100.0f;

/// A picture in the world, centred on its node.
/// Template fields: Sprite, Color, SortingOrder, FlipX, FlipY, Size, Material.
class SpriteRenderer final : public Drawable {
public:
    static void Describe(Fields& fields);

    void Draw(DrawList& list) override;
    /// The size it is drawn at, in the node's units.
    Vec2 DrawnSize() const;

    SpritePtr Sprite;
    MaterialPtr Material;
    bool FlipX = false;
    bool FlipY = false;
    /// When not zero, the picture is stretched to this many units, sliced if it has a border.
    Vec2 Size{0.0f};
};

}  // namespace engine
