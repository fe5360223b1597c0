/*
 * Keeps the enabled cameras in one shared list and converts points between the world and the
 * screen. A camera joins the list when it is enabled and leaves it when disabled, so the lookups
 * by layer, and the free functions that rely on them, find only enabled cameras. Both conversions
 * start from View, so they follow the node's position and the screen size at the moment of the
 * call.
 */
#include "engine/graphics/camera.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/core/global.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

struct LiveCameras : std::vector<Camera*> {};

}  // namespace

void Camera::Describe(Fields& fields) {
    fields.Add("Draws", &Camera::Draws, {"Inherit", "Background", "Table", "UI"});
    fields.Add("Depth", &Camera::Depth).Add("OrthographicSize", &Camera::OrthographicSize);
}
ENGINE_COMPONENT(Camera);

void Camera::OnEnable() {
    Global<LiveCameras>().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Global<LiveCameras>(), this);
}

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> cameras = Global<LiveCameras>();
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return cameras;
}

Camera* Camera::Of(Layer layer) {
    const LiveCameras& cameras = Global<LiveCameras>();
    // Depth plays no part here: of two cameras on one layer, the one enabled first is found.
    const auto found = std::ranges::find(cameras, layer, &Camera::Draws);
    return found == cameras.end() ? nullptr : *found;
}

Camera& Camera::Main() {
    return *Handle<Camera>(Of(Layer::Table));
}

Rect Camera::View() const {
    // The division gives (aspect, 1). A 1920 by 1080 screen with a size of 6.4 reaches about 11.38
    // units sideways and 6.4 up and down.
    const Vec2 reach = Device().ScreenSize / Device().ScreenSize.y * OrthographicSize;
    return {GetNode().Position() - reach, GetNode().Position() + reach};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const Rect view = View();
    return view.Min + view.Size() * screen / Device().ScreenSize;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Rect view = View();
    return (world - view.Min) / view.Size() * Device().ScreenSize;
}

Vec2 ScreenPosition(const Node& node) {
    const Camera* camera = Camera::Of(node.GetLayer());
    return camera ? camera->WorldToScreen(node.Position()) : node.Position();
}

Vec2 ScreenToLocal(const Node& node, Vec2 screen) {
    const Camera* camera = Camera::Of(node.GetLayer());
    return node.WorldToLocal(camera ? camera->ScreenToWorld(screen) : screen);
}

}  // namespace engine
