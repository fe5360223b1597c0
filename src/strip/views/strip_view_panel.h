#pragma once

#include <map>
#include <string>

#include "app/events.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "framework/architecture/capabilities.h"
#include "framework/ui/scale_ani_btn.h"
#include "framework/ui/ui_panel.h"
#include "strip/strip_data.h"

namespace Tovrin::Common {

class StripBg;

/// A finished picture, full screen. The player may hide the panel's buttons and put single cloth layers back on and
/// take them off again; none of that is kept.
class StripViewPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnShowOrHideBtnUIClick();
    void OnClothBtnClick(int clothType);
    void OnCloseClick() { CloseSelf(); }

    Handle<Node> ctn_allUI;
    Handle<Node> ctn_strip;
    Handle<Image> img_clothListBg;
    Handle<ScaleAniBtn> btn_showOrHideUI;
    Handle<Node> img_clickHintBg;
    std::string stripId;
    StripConfigData stripConfigData;
    Handle<StripBg> ctn_stripBg;
    std::map<int, bool> clothToVisibleMap;

private:
    void OnInit(const UIData& uiData) override;
    void OnPlaced(Node& picture);
};

/// The row of bubbles in the top bar during a picture: one per cloth or hidden item, filled once collected or
/// found. It is drawn from the model on every refresh.
class StripProgress final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    /// The highest number of bubbles that the row holds.
    static constexpr int kBubbles = 5;

    void Init() { RefreshProgress(); }
    void RefreshProgress();

    Handle<Image> img_progressBg;
    std::string stripId;
    StripConfigData stripConfigData;
    StripType stripType = StripType::Strip;

private:
    void OnCreate() override;
    void OnFindHidden(const FindHiddenEvent& e);
    Routine FlyFoundItem(Handle<Node> item);
    std::vector<Node*> ShownBubbles() const;
};

}  // namespace Tovrin::Common
