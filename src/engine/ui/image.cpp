/*
 * Draws pictures into a node's rectangle and picks the area a soft mask applies to. Image::Draw
 * first settles the area and the part of the texture to show, then emits either a sliced picture
 * or a single quad. FilledPart and Fitted work on any rectangle, so they serve both for node areas
 * and for texture coordinates.
 */
#include "engine/ui/image.h"

#include "engine/graphics/draw_list.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

Rect FilledPart(Rect whole, FillOrigin origin, float amount) {
    const int axis = origin == FillOrigin::Left || origin == FillOrigin::Right ? 0 : 1;
    // The edge named by the origin stays put and the opposite one moves. With a width of 200,
    // amount 0.25 and origin Right, 150 is missing, so Min.x moves up by 150.
    const float missing = whole.Size()[axis] * (1.0f - glm::clamp(amount, 0.0f, 1.0f));
    if (origin == FillOrigin::Left || origin == FillOrigin::Bottom) {
        whole.Max[axis] -= missing;
    } else {
        whole.Min[axis] += missing;
    }
    return whole;
}

/// The largest rectangle of a shape that fits in the middle of an area.
Rect Fitted(const Rect& area, Vec2 shape) {
    // The smaller ratio is the largest scale at which both sides fit. For an area of 200 by 100
    // and a shape of 50 by 50, room is (4, 2) and the result is 100 by 100.
    const Vec2 room = area.Size() / shape;
    const Vec2 reach = shape * std::min(room.x, room.y) * 0.5f;
    return {area.Center() - reach, area.Center() + reach};
}

bool HasBorder(const Texture& texture) {
    return texture.Edges.Left + texture.Edges.Top + texture.Edges.Right + texture.Edges.Bottom > 0.0f;
}

}  // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("Sprite", &Image::Sprite).Add("Material", &Image::Material).Add("Maskable", &Image::Maskable);
    fields.Add("Type", &Image::Type, {"Simple", "Sliced", "Filled"}).Add("BorderScale", &Image::BorderScale);
    fields.Add("FillFrom", &Image::FillFrom, {"Left", "Right", "Bottom", "Top"}).Add("FillAmount", &Image::FillAmount);
    fields.Add("PreserveAspect", &Image::PreserveAspect);
}
ENGINE_COMPONENT(Image);

void Image::Draw(DrawList& list) {
    const Paint paint = Paint::Of(Sprite ? Sprite->GetTexture() : nullptr, Tint, Material.get());
    Rect area = GetNode().GetRect();
    Rect uv = kWholeTexture;
    if (Type == ImageType::Filled) {
        area = FilledPart(area, FillFrom, FillAmount);
        // Cutting the texture by the same share as the area uncovers the picture instead of
        // squeezing it.
        uv = FilledPart(uv, FillFrom, FillAmount);
    } else if (Type == ImageType::Simple && PreserveAspect && Sprite) {
        area = Fitted(area, Sprite->Size());
    }
    // Sliced and filled images without a border fall through to the quad. The sliced call takes no
    // uv, so a filled picture with a border is fitted whole into the shortened area.
    if (Type != ImageType::Simple && Sprite && HasBorder(*paint.Picture)) {
        list.AddSliced(paint, area, BorderScale);
    } else {
        list.AddQuad(paint, area, uv);
    }
}

Vec2 Image::PreferredSize() {
    // Other types report the node's present size, so a layout that asks for it leaves their length
    // unchanged.
    return Sprite && Type == ImageType::Simple ? Sprite->Size() : GetNode().Size();
}

void Image::SetNativeSize() {
    if (Sprite) GetNode().SetSize(Sprite->Size());
}

void RawImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("Texture", &RawImage::Texture).Add("Cover", &RawImage::Cover);
}
ENGINE_COMPONENT(RawImage);

void RawImage::Draw(DrawList& list) {
    if (!Texture) return;
    const Rect area = GetNode().GetRect();
    // Here the rectangle's shape is fitted into the texture. A square texture on a 200 by 100 area
    // shows its full width and the middle half of its height.
    list.AddQuad({Texture, Tint}, area, Cover ? Fitted(kWholeTexture, area.Size() / Texture->Size()) : kWholeTexture);
}

void SoftMask::Describe(Fields& fields) {
    fields.Add("Shape", &SoftMask::Shape).Add("Areas", &SoftMask::Areas).Add("Invert", &SoftMask::Invert);
}
ENGINE_COMPONENT(SoftMask);

const Node* SoftMask::CurrentArea() const {
    for (const Handle<Node>& area : Areas) {
        // The order of Areas is the priority. Empty handles are skipped, yet they still keep the
        // list from counting as empty below.
        if (area && area->IsActive()) return area.Get();
    }
    return Areas.empty() ? &GetNode() : nullptr;
}

}  // namespace engine
