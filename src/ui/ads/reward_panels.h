#pragma once

#include <functional>

#include "app/theme_records.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "framework/ui/ui_panel.h"
#include "themes/load_image_helper.h"

// The panels that offer a rewarded ad. Each asks the ad flow for an ad at its own placement and hands out the reward
// in the callback, which often runs after the panel has gone: a reward holds on to the architecture, never the panel.
namespace Tovrin::Common {

/// The opening data of the watch-an-ad prompt: what to do when the player chooses to watch.
struct RewardAdTipData : UIPanelData {
    std::function<void()> ClickViewCb;
};

/// Asks whether the player wants to watch an ad; the opener decides what the ad is for.
class RewardAdTipPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

private:
    void OnInit(const UIData& uiData) override;
    void OnClickWatchVideo();
    void OnCancel() { CloseSelf(); }
    void OnClosePanel() { CloseSelf(); }

    std::function<void()> _clickVideoCb;
};

/// The opening data of the bee's background offer.
struct RewardBgEventPanelData : UIPanelData {
    ThemeBgConfig bgData;
};

/// The bee's offer of a background for an ad. Without a picture to show it does not open.
class RewardBgEventPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    Handle<RawImage> sBg;
    Handle<LoadImageHelper> loadImageHelper;

private:
    void OnInit(const UIData& uiData) override;
    void OnClickBtn(int type);

    RewardBgEventPanelData uiData;
};

/// The bee's offer of a magic wand for an ad, on journey and picture levels.
class FlyBeeMagicPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    /// The watch button, shown once the panel knows its placement, so that the button reports the right one.
    Handle<Node> btn_watch;

private:
    void OnInit(const UIData& uiData) override;
    void OnClose() override;
    void OnClickBtn(int type);

    bool isPushMap = false;
};

/// Explains the magic wand and offers one for an ad. It stays open during the ad.
class MagicWandTipPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

private:
    void OnInit(const UIData& uiData) override;
    void OnClose() override;
    void OnClickOk();
    void OnClickClose() { CloseSelf(); }
};

/// Explains the reveal and offers it for an ad. It stays open during the ad.
class PerspectiveTipPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    Handle<Text> tipText;

private:
    void OnInit(const UIData& uiData) override;
    void OnClose() override;
    void OnClickOk();
    void OnClickClose() { CloseSelf(); }
};

}  // namespace Tovrin::Common
