/*
 * Finds the live box colliders that a point or a tilted box touches. AtPoint hands Overlapping a
 * probe of no size, and Overlapping filters the scene's colliders through Touches. Shapes are
 * worked out afresh on each call.
 */
#include "engine/scene/collider.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

float Reach(const Affine& box, Vec2 axis) {
    return std::abs(glm::dot(box.X, axis)) + std::abs(glm::dot(box.Y, axis));
}

/// Two boxes touch unless the normal of one of their sides separates them.
bool Touches(const Affine& a, const Affine& b) {
    // Only the collider must have an area. The probe of AtPoint has none: its normals are zero and
    // so separate nothing.
    if (a.Determinant() == 0.0f) return false;
    for (const Vec2 side : {a.X, a.Y, b.X, b.Y}) {
        // Not normalised, as its length scales both sides alike. Upright 2 by 2 boxes with centres
        // 3 apart separate, since 3 > 1 + 1; at 2 they touch.
        const Vec2 normal{-side.y, side.x};
        if (std::abs(glm::dot(b.Origin - a.Origin, normal)) > Reach(a, normal) + Reach(b, normal)) return false;
    }
    return true;
}

}  // namespace

void BoxCollider::Describe(Fields& fields) {
    fields.Add("Size", &BoxCollider::Size).Add("Offset", &BoxCollider::Offset).Add("Layers", &BoxCollider::Layers);
}
ENGINE_COMPONENT(BoxCollider);

Affine BoxCollider::Shape() const {
    return GetNode().World() * Affine::From(Offset, 0.0f, Size * 0.5f);
}

Rect BoxCollider::Bounds() const {
    const Affine shape = Shape();
    const Vec2 reach = glm::abs(shape.X) + glm::abs(shape.Y);
    return {shape.Origin - reach, shape.Origin + reach};
}

std::vector<BoxCollider*> BoxCollider::AtPoint(Vec2 point, int layerMask) {
    return Overlapping(point, Vec2{0.0f}, 0.0f, layerMask);
}

std::vector<BoxCollider*> BoxCollider::Overlapping(Vec2 center, Vec2 size, float degrees, int layerMask) {
    const Affine probe = Affine::From(center, degrees, size * 0.5f);
    auto hits = CurrentScene().Root().GetAllInChildren<BoxCollider>(false);
    std::erase_if(hits, [&](const BoxCollider* collider) {
        return !collider->IsLive() || (collider->Layers & layerMask) == 0 || !Touches(collider->Shape(), probe);
    });
    return hits;
}

}  // namespace engine
