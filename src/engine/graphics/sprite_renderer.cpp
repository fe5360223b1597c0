/*
 * Describes a picture's template fields and adds it to the draw list as a rectangle centred on its
 * node, mirrored by a matrix rather than by swapped corners.
 */
#include "engine/graphics/sprite_renderer.h"

#include "engine/graphics/draw_list.h"
#include "engine/scene/fields.h"

namespace engine {

void SpriteRenderer::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields.Add("Sprite", &SpriteRenderer::Sprite).Add("Material", &SpriteRenderer::Material);
    fields.Add("FlipX", &SpriteRenderer::FlipX).Add("FlipY", &SpriteRenderer::FlipY).Add("Size", &SpriteRenderer::Size);
}
ENGINE_COMPONENT(SpriteRenderer);

Vec2 SpriteRenderer::DrawnSize() const {
    // Without a Size of its own, 200 design pixels at 100 a unit give 2 units.
    return Size == Vec2{0.0f} && Sprite ? Sprite->Size() / kPixelsPerUnit : Size;
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!Sprite) return;
    const Vec2 reach = DrawnSize() * 0.5f;
    const Affine flip{{FlipX ? -1.0f : 1.0f, 0.0f}, {0.0f, FlipY ? -1.0f : 1.0f}};
    list.AddSliced(Paint::Of(Sprite->GetTexture(), Tint, Material.get()), {-reach, reach}, 1.0f / kPixelsPerUnit, flip);
}

}  // namespace engine
