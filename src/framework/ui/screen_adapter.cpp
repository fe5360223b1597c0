/*
 * Fits the camera and the nodes at the top edge to the device's screen. The camera adapter picks
 * one scale from the width and height ratios, sizes the camera with it and stores the result in a
 * global record that the static getters read. The safe-area fitters work apart from it: they ask a
 * hook for the inset on start and again on UpdateSafeArea.
 */
#include "framework/ui/screen_adapter.h"

#include "engine/engine.h"
#include "framework/hooks.h"

namespace Tovrin::Framework {
namespace {

constexpr float kTopBarHeight = 112.0f;

// Until a camera has been fitted, the scale reads 1 and the size 0.
struct FittedScreen {
    BindableProperty<float> ScaleFit{1.0f};
    bool IsWidthAdapter = false;
    Vec2 Size{0.0f};
};

}  // namespace

ENGINE_COMPONENT(CameraResolutionAdapter);
ENGINE_COMPONENT(TopSafeArea);
ENGINE_COMPONENT(MenuSafeArea);

void CameraResolutionAdapter::Describe(Fields& fields) {
    fields.Add("DesignResolution", &CameraResolutionAdapter::DesignResolution)
        .Add("Adapter", &CameraResolutionAdapter::Adapter, {"Height", "Width", "Expand", "Shrink"});
}

BindableProperty<float>& CameraResolutionAdapter::ScaleFit() {
    return Global<FittedScreen>().ScaleFit;
}

bool CameraResolutionAdapter::IsWidthAdapter() {
    return Global<FittedScreen>().IsWidthAdapter;
}

Vec2 CameraResolutionAdapter::ScreenSize() {
    return Global<FittedScreen>().Size;
}

void CameraResolutionAdapter::OnCreate() {
    UpdateAdapter(Device().ScreenSize.x, Device().ScreenSize.y);
}

float CameraResolutionAdapter::ChooseScale(float byWidth, float byHeight) const {
    // A screen of 1080 by 2340 gives 1.5 by width and about 1.83 by height for a 720 by 1280
    // design; Expand takes 1.5, Shrink 1.83.
    if (Adapter == AdapterType::Expand) return std::min(byWidth, byHeight);
    if (Adapter == AdapterType::Shrink) return std::max(byWidth, byHeight);
    return Adapter == AdapterType::Width ? byWidth : byHeight;
}

void CameraResolutionAdapter::UpdateAdapter(float screenWidth, float screenHeight) {
    auto* camera = GetNode().Get<Camera>();
    if (!camera) return Log::Error("Camera is null!");
    const float scale = ChooseScale(ScaleWidth(screenWidth), ScaleHeight(screenHeight));
    // Half the visible height in world units: 2340 / 1.5 is 1560 design pixels, so the size is
    // 7.8.
    camera->OrthographicSize = screenHeight / scale * 0.5f / GameConfig::PixelsPerUnit;

    auto& fitted = Global<FittedScreen>();
    fitted.Size = {screenWidth, screenHeight};
    // The exact comparison works because the scale is one of the two ratios, unchanged.
    fitted.IsWidthAdapter = Adapter != AdapterType::Height && scale == ScaleWidth(screenWidth);
    // Set last, so that whoever reacts to the scale finds the size and flag of the same screen.
    fitted.ScaleFit = scale;
}

void SafeAreaFitter::OnCreate() {
    RegisterEvent<UpdateSafeArea>(this, &SafeAreaFitter::Refit);
}

void SafeAreaFitter::OnDestroy() {
    UnRegisterEvent<UpdateSafeArea>(this, &SafeAreaFitter::Refit);
}

void SafeAreaFitter::Refit() {
    Fit(Hooks().SafeAreaMaxY());
}

void TopSafeArea::Fit(float inset) {
    GetNode().SetOffsets(GetNode().Offsets().Min, {0.0f, -inset});
}

void MenuSafeArea::Fit(float inset) {
    GetNode().SetSizeDelta({GetNode().SizeDelta().x, inset + kTopBarHeight});
}

}  // namespace Tovrin::Framework
