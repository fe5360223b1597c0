#pragma once

#include "engine/scene/node.h"
#include "framework/architecture/property.h"
#include "framework/architecture/roles.h"

namespace Tovrin::Framework {

namespace GameConfig {
inline const Vec2 DesignResolution{720.0f, 1280.0f};
inline constexpr float PixelsPerUnit = 100.0f;
}  // namespace GameConfig

/// Sizes the camera on its node so that the design area fits the screen.
class CameraResolutionAdapter final : public Component {
public:
    /// Expand keeps the whole design area visible; Shrink fills the screen with it.
    enum class AdapterType { Height, Width, Expand, Shrink };

    static void Describe(Fields& fields);

    /// These three describe the screen fitted last. ScaleFit is screen pixels per design pixel.
    static BindableProperty<float>& ScaleFit();
    static bool IsWidthAdapter();
    static Vec2 ScreenSize();

    void UpdateAdapter(float screenWidth, float screenHeight);
    float ScaleWidth(float screenWidth) const { return screenWidth / DesignResolution.x; }
    float ScaleHeight(float screenHeight) const { return screenHeight / DesignResolution.y; }

    Vec2 DesignResolution = GameConfig::DesignResolution;
    AdapterType Adapter = AdapterType::Height;

private:
    void OnCreate() override;
    float ChooseScale(float byWidth, float byHeight) const;
};

/// Makes the safe-area fitters fit again.
struct UpdateSafeArea {};

/// Base of the components that follow the screen's top inset.
class SafeAreaFitter : public Component, public ICanRegisterEvent {
protected:
    /// The inset is in design pixels.
    virtual void Fit(float inset) = 0;

private:
    void OnCreate() override;
    void OnStart() override { Refit(); }
    void OnDestroy() override;
    void Refit();
};

/// Moves its node's top edge down below the notch.
class TopSafeArea final : public SafeAreaFitter {
    void Fit(float inset) override;
};

/// Makes its node as tall as the top bar and the notch together.
class MenuSafeArea final : public SafeAreaFitter {
    void Fit(float inset) override;
};

}  // namespace Tovrin::Framework
