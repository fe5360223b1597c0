#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/ui/custom_list.h"
#include "framework/ui/ui_panel.h"

namespace engine {
class Animator;
class Image;
class Slider;
}  // namespace engine

// The photo album of the journey, and the celebration of a newly won photo.
namespace Tovrin::Common {

/// Every journey photo in a scrolling grid: won ones in colour, the others as silhouettes. A won photo can be
/// enlarged and, for a rewarded ad, made the table's background and card back.
class PushMapAlbumPanel final : public UIPanel {
public:
    static constexpr int kColumns = 3;
    static constexpr float kScrollMargin = 30;
    static constexpr float kEnlargeTime = 0.33f;
    static constexpr float kCollectorReportDelay = 10;
    static constexpr float kSliderIdleTime = 1;
    static constexpr float kSliderFadeTime = 0.5f;
    static constexpr float kSliderStill = 0.0005f;

    static void Describe(Fields& fields);

    void OnClickClose();
    void OnClickClosePhoto();
    void OnClickVideoBtn();
    void OnClickPhoto(const std::string& id);

    Handle<Node> img_photo, ctn_showPhoto, scroll_album, btn_video;
    Handle<Image> img_slider;
    Handle<Animator> ani_showPhoto;
    Handle<Slider> slider_album;
    std::map<std::string, Handle<Node>> allPhoto;
    std::vector<std::string> allImgs;
    std::string curSelectId;
    std::string inSelectId;
    float lastFrameSliderValue = 0;
    float sliderSpeed = 0;

private:
    void OnInit(const UIData& uiData) override;
    void OnClose() override;
    void FillCell(Node& cell, int index);
    /// The enlarged photo is not yet the background.
    bool CanSetAsBg() const;
    void OnScrolled(Vec2 position);
    void OnSliderChanged(float value);
    Routine CollectorReport();
    float ScrollValue() const;

    std::unique_ptr<CustomList> list_allPhoto;
    Tween enlarge_;
    Tween sliderFade_;
};

/// Celebrates a photo that a level has just won: it lifts the photo off the map, straightens and enlarges it, and
/// when closed flies it into the map's album button.
class PushMapNewPhotoPanel final : public UIPanel {
public:
    static constexpr float kLiftDelay = 1;
    static constexpr float kLiftTime = 0.5f;
    static constexpr float kFlightEndScale = 0.25f;
    static constexpr int kFramesBeforePlacing = 4;

    static void Describe(Fields& fields);

    void OnClickClose();

    Handle<Node> img_photo, ctn_blockClick, ctn_all;
    Handle<Animator> ani_all;
    Handle<Node> ctn_img;
    int blockClickCount = 0;
    std::string curPhotoId;
    int waitSetImgPosFPSCount = kFramesBeforePlacing;

private:
    void OnInit(const UIData& uiData) override;
    void Update() override;
    void Lift();
    void ChangeBlockClick(int delta);

    Handle<Node> targetImg_;
    Vec2 endPos_{0.0f};
};

}  // namespace Tovrin::Common
