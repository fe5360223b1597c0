#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// An orthographic view of one layer, centred on its node and filling the screen.
class Camera final : public Component {
public:
    static void Describe(Fields& fields);

    /// The live cameras, in the order they draw.
    static std::vector<Camera*> All();
    /// The live camera of a layer, or null.
    static Camera* Of(Layer layer);
    /// The table's camera; throws when there is none.
    static Camera& Main();

    /// The part of the world that it sees.
    Rect View() const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;

    Layer Draws = Layer::Table;
    /// Cameras of greater depth draw later.
    int Depth = 0;
    /// Half the height of the view, in world units.
    float OrthographicSize = 6.4f;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Where a node appears on the screen, through the camera of its layer.
Vec2 ScreenPosition(const Node& node);
/// The point of a node's own space that lies under a screen position.
Vec2 ScreenToLocal(const Node& node, Vec2 screen);

}  // namespace engine
