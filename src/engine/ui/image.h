#pragma once

#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
/// The edge that a filled image grows from.
enum class FillOrigin { Left, Right, Bottom, Top };

/// A picture that fills its node's rectangle; without a sprite, a rectangle of plain colour. Template fields: Sprite,
/// Color, Type, FillAmount, FillFrom, PreserveAspect, BorderScale, Material, Maskable, RaycastTarget, SortingOrder.
class Image : public Graphic {
public:
    static void Describe(Fields& fields);

    void Draw(DrawList& list) override;
    Vec2 PreferredSize() override;
    /// Gives the node the sprite's size.
    void SetNativeSize();

    SpritePtr Sprite;
    MaterialPtr Material;
    ImageType Type = ImageType::Simple;
    /// How much of a filled image shows, from 0 to 1. The picture is sliced if it has a border.
    float FillAmount = 1.0f;
    FillOrigin FillFrom = FillOrigin::Left;
    /// Fits a simple image inside the rectangle instead of stretching it.
    bool PreserveAspect = false;
    /// A factor on a sliced picture's border, to round one picture's corners more or less.
    float BorderScale = 1.0f;
    /// When false, the clips and masks of its ancestors spare it.
    bool Maskable = true;
};

/// A texture that fills its node's rectangle; without one it draws nothing.
/// Template fields: Texture, Cover, Color, RaycastTarget, SortingOrder.
class RawImage : public Graphic {
public:
    static void Describe(Fields& fields);

    void Draw(DrawList& list) override;

    TexturePtr Texture;
    /// Crops the picture to the rectangle's shape instead of stretching it.
    bool Cover = false;
};

/// While enabled, shows its node and subtree only through a shape, as far as that is opaque. Of nested masks the
/// nearest counts. Template fields: Shape, Areas, Invert.
class SoftMask final : public Component {
public:
    static void Describe(Fields& fields);

    /// The node whose rectangle the shape is laid over now: the first active one of Areas, or with no Areas its own.
    /// Null when all are inactive; then nothing shows, or everything if inverted.
    const Node* CurrentArea() const;

    /// Without one, the sprite of the area's Image, or else the plain rectangle.
    SpritePtr Shape;
    std::vector<Handle<Node>> Areas;
    /// Cuts the shape out as a hole.
    bool Invert = false;
};

}  // namespace engine
