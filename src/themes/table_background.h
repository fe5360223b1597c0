#pragma once

#include "app/events.h"
#include "app/theme_records.h"
#include "engine/graphics/camera_blur.h"
#include "engine/ui/image.h"
#include "framework/architecture/capabilities.h"

namespace Tovrin::Common {

/// The table background: a picture in `Bg`, or the animated scene of a background bundle, redrawn whenever the
/// theme or the mode changes. A newer redraw always wins over a load that an older one started.
class MainBgControl final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    /// The built-in bundle of a built-in animated background.
    static std::string BuiltInBundlePath(int id);
    /// The backgrounds that swim, and need the fish bundle first.
    static bool IsFishBackground(int id);
    static std::string FishBundlePath();

    Handle<Node> ctn_strip;
    Handle<RawImage> Bg;
    /// Where the scene of a bundle background goes.
    Handle<Node> AnimatorParent;

private:
    void OnCreate() override;
    void OnMainBgUpdate(const MainBgUpdate& e);
    void OnChangeFullWindowCount(const ChangeFullWindowCount& e);
    void SetTempBg(const MainBgTempChangeEvent& e);
    void ClearAnimator();
    void ShowBuiltInPicture(int id);
    /// In strip mode the current picture stands in front of the theme background.
    void ShowStripPicture();
    Routine LoadBundleBg(ThemeBgConfig entry, int redraw);
    void Completed();

    Handle<Node> BgAnimator;
    bool isFromLoading = false;
    /// Counts the redraws, so that a load can tell whether it has been overtaken.
    int redraws_ = 0;
    /// The full-window panels open in front of the background.
    int coveredBy_ = 0;
};

/// The blurred copy of the background that a journey game fades in over it.
class BlurBgControl final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    Handle<RawImage> Bg;
    Handle<CanvasGroup> canvasGroup;

private:
    void OnCreate() override;
    void OnSetBlurTex(const SetBlurTexEvent& e);
    void OnHide(const HideBlurBgEvent&);
    void OnShow(const ShowBlurBgEvent&);
    void OnAdjust(const AdjustBlurByAlphaEvent& e);
};

/// The blur on the background camera. Its output is one texture that the renderer refreshes every frame, so it is
/// handed to the blur layer once, whenever the effect is switched on.
class RapidBlurEffect final : public CameraBlur, public ICanSendEvent {
public:
    static void Describe(Fields& fields);

private:
    void OnEnable() override;
};

}  // namespace Tovrin::Common
