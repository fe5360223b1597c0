/*
 * Works out the table's size in world units from the screen, the margins and the safe area, afresh
 * when the camera's scale fit changes, and moves the node to the centre of the remaining space.
 */
#include "table/game_layout.h"

#include "engine/engine.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "framework/ui/screen_adapter.h"
#include "services/platform.h"

namespace Tovrin::Klondike {

void GameLayout::Describe(Fields& fields) {
    fields.Add("MarginWidth", &GameLayout::MarginWidth).Add("MarginHeight", &GameLayout::MarginHeight);
}
ENGINE_COMPONENT(GameLayout);

void GameLayout::OnCreate() {
    const Vec2 screen = Device().ScreenSize;
    const Rect safe = Device().SafeArea();
    Log::Info("RX 屏幕分辨率:{},{}", screen.x, screen.y);
    Log::Info("RX xMin:{}, xMax:{}, yMin:{}, yMax:{}", safe.Min.x, safe.Max.x, safe.Min.y, safe.Max.y);
    // Has to precede the registration, which calls UpdateView at once with the current scale.
    MarginHeight.x += Platform::Instance().GetSafeAreaMaxY();
    CameraResolutionAdapter::ScaleFit().RegisterWithInitValue(this, &GameLayout::UpdateView);
}

void GameLayout::UpdateView(const float& scaleFit) {
    const Vec2 screen = CameraResolutionAdapter::ScreenSize() / (kPixelsPerUnit * scaleFit);
    const Vec2 fit = screen / GameConfig::DesignResolution;
    const float unitsPerPixel = CameraResolutionAdapter::IsWidthAdapter() ? fit.x : fit.y;
    size_ = screen - unitsPerPixel * Vec2{MarginWidth.x + MarginWidth.y, MarginHeight.x + MarginHeight.y};
    // Half the difference of opposite margins: 100 at the top and 0 at the bottom shift the centre
    // down by 50 design pixels.
    GetNode().SetLocalPosition(unitsPerPixel / 2 *
                               Vec2{MarginWidth.x - MarginWidth.y, MarginHeight.y - MarginHeight.x});
}

}  // namespace Tovrin::Klondike
