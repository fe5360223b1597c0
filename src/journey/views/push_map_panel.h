#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/graphics/sprite.h"
#include "framework/ui/custom_list.h"
#include "framework/ui/ui_panel.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace Tovrin::Common {

class PushMapLevel;
class SpriteAndColorSwitch;

/// The journey map: the path of levels climbing from level 1 at the bottom to the last at the top, over a scrolling
/// countryside, with a pointer on the level to play next. After a win it shows the progress: a new photo flies to
/// the album first, then the won level's path fills and the pointer jumps on.
class PushMapPanel final : public UIPanel {
public:
    static constexpr float COMPLETE_TWEEN_DELAY = 0.5f;
    static constexpr float COMPLETE_TWEEN_TIME = 1.0f;
    static constexpr float SELECT_ANI_ADVANCE_TIME = 0.2f;
    static constexpr float COMPLETE_READY_JUMP_ANI_TIME = 0.4f;
    static constexpr float COMPLETE_JUMP_ANI_TIME = 0.6f;
    static constexpr const char* kJumpClip = "ani_push_map_point_jump";
    static constexpr const char* kJumpWithoutLightClip = "ani_push_map_point_jump_with_out_light";

    static void Describe(Fields& fields);

    void OnClickClose();
    void OnClickPlay();
    void OnClickBackArrow();
    void OnClickRequest();
    void OnClickAlbum();

    Handle<Node> scroll_level, scroll_bg, img_title, img_bg, img_figureHeart, img_figureNew, img_figureHard,
        ctn_pointOut, ctn_allLevel, ctn_allText, ctn_longStay, ctn_singleBgGroup, ctn_blockClick, btn_album,
        btn_upBackArrow, btn_downBackArrow, btn_requestUpdate;
    Handle<SpriteAndColorSwitch> img_levelType;
    Handle<Animator> ani_pointOut;
    Handle<Text> text_spot;

    bool isFromResult = false;
    bool isFromQuitMenu = false;
    int completeTweenLevelIndex = 0;
    int selectTweenLevelIndex = 0;
    int targetLevelIndex = 0;
    int maxLevelCount = 0;
    bool isAllLevelComplete = false;
    bool isTargetLevelIsImage = false;
    bool isCompleteLevelIsImage = false;
    int totalLevelGroupCount = 0;
    int blockClickCount = 0;
    bool waitingImgEffectComplete = false;
    int curArrowState = 0;
    std::map<int, Handle<PushMapLevel>> allLevelCtn;

private:
    void OnInit(const UIData& uiData) override;
    void OnClose() override;
    void OnCreate() override;
    void OnDestroy() override;

    void TakeState();
    void BuildView();
    void SizeBackground();
    void PlaceTitle();
    void BuildLevelList();
    int OpeningGroup() const;
    float OpeningShift() const;
    /// The panel opens on a photo just won, which it presents before the path moves on.
    bool ShowsWonPhoto() const;
    void FillGroup(Node& cell, int index);
    void OrderGroup(Node& cell, int index);
    void BuildBgList();
    void FollowLevelList();
    void ShowSpot();
    void ShowFigure(int locator);
    void ChangeBlockClick(int delta);

    void CheckNeedShowTweenLevel();
    void DoCompleteLevelTweenAni();
    Routine CompleteLevelRoutine();
    void CheckShowNewPhoto();
    void OnPushMapRewardImageAniEndEvent();
    void RefreshPointOut();
    void RefreshBackArrow();
    void ScrollToNextGroup(float duration);
    PushMapLevel* LevelView(int level) const;
    Vec2 PointerPlace(const PushMapLevel& level) const;

    std::unique_ptr<CustomList> levelList_;
    std::unique_ptr<CustomList> bgList_;
    std::map<const Node*, int> groupOfCell_;  ///< The group that each list cell shows now.
    Vec2 bgSize_{0.0f};
    float topPos_ = 0;
    float lowPos_ = 0;
};

}  // namespace Tovrin::Common
