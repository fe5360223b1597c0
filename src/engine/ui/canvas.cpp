/*
 * Sizes an outermost canvas in design pixels, then scales and centres it on its layer's camera
 * view, using the screen ratio from ScaleFactor.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"

namespace engine {

void Canvas::Describe(Fields& fields) {
    SortingGroup::Describe(fields);
    fields.Add("ReferenceResolution", &Canvas::ReferenceResolution).Add("Match", &Canvas::Match);
    fields.Add("Mode", &Canvas::Mode, {"Expand", "MatchWidthOrHeight"}).Add("ReceivesInput", &Canvas::ReceivesInput);
}
ENGINE_COMPONENT(Canvas);

float Canvas::ScaleFactor() const {
    const Vec2 fit = Device().ScreenSize / ReferenceResolution;
    // On a 1440 by 1920 screen with a 720 by 1280 reference, fit is (2, 1.5): Expand takes 1.5,
    // while MatchWidthOrHeight gives 2 at Match 0 and 1.5 at Match 1.
    return Mode == ScaleMode::Expand ? std::min(fit.x, fit.y) : std::pow(fit.x, 1.0f - Match) * std::pow(fit.y, Match);
}

void Canvas::Fit() {
    Node& node = GetNode();
    if (node.Parent() && node.Parent()->GetInParent<Canvas>()) return;
    node.SetSize(Device().ScreenSize / ScaleFactor());
    if (const Camera* camera = Camera::Of(node.GetLayer())) {
        // The size must be set first, because the scale divides by the node's new height.
        node.SetScale(camera->View().Size().y / node.Size().y);
        node.SetPosition(camera->View().Center());
    }
}

}  // namespace engine
