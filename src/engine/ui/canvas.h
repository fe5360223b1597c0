#pragma once

#include "engine/graphics/drawable.h"

namespace engine {

/// The top of a UI tree. It lays its node over the view of its layer's camera, so that one unit inside is one design
/// pixel. A canvas inside another only sorts its subtree.
class Canvas final : public SortingGroup {
public:
    /// Expand keeps the whole reference resolution visible; MatchWidthOrHeight blends the two fits by Match.
    enum class ScaleMode { Expand, MatchWidthOrHeight };

    static void Describe(Fields& fields);

    /// Screen pixels per design pixel.
    float ScaleFactor() const;
    /// Follows the camera. It runs every frame; call it after changing the camera if you cannot wait.
    void Fit();

    Vec2 ReferenceResolution{720.0f, 1280.0f};
    ScaleMode Mode = ScaleMode::Expand;
    float Match = 0.0f;
    /// When false, nothing in it is hit by touches.
    bool ReceivesInput = true;

private:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace engine
