#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/graphics/sprite.h"
#include "framework/ui/ui_panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The panels around the end of a journey level: the unlock tip, the success and failure panels, and the offer of
// more moves or time for a rewarded ad.
namespace Tovrin::Common {

/// Shown once, after the win that opened the journey.
class PushMapTipPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnClickPlay();
    void OnClickClose();
};

/// A won level: on to the next, or to the map, which first presents a photo that the level won.
class PushMapLevelSuccessPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    /// 1 plays the next level, 0 goes to the map.
    void OnClickBtn(int type);

    Handle<Text> numText;
    Handle<Node> nextObj, mapObj, continueObj;

private:
    void OnInit(const UIData& uiData) override;
};

/// A level given up or out of extensions: try it again, or go to the map.
class PushMapLevelFailedPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    /// 1 retries, 0 goes to the map.
    void OnClickBtn(int type);

    Handle<Text> numText;

private:
    void OnInit(const UIData& uiData) override;
};

/// Out of moves or time: a rewarded ad adds 30 moves or 45 seconds, at most three times a level.
class PushMapFailPropPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnClickVideo();
    void OnClickRetry();
    void OnClickClose();

    /// The icons of the two limits: time, then moves.
    std::vector<SpritePtr> sprites;
    Handle<Image> propImg;
    Handle<Text> titleText, numText, infoText, btnText, retryText;
    bool _canClickVideo = false;

private:
    void OnInit(const UIData& uiData) override;
    void OnReward();
    void FlyIcon();
    bool isTimeLimit_ = false;
};

}  // namespace Tovrin::Common
