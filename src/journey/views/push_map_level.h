#pragma once

#include <string>

#include "engine/engine.h"
#include "framework/architecture/capabilities.h"
#include "framework/ui/scale_ani_btn.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Tovrin::Common {

/// One numbered stop on the journey map. The sixth of each group shows its photo in a frame, in colour once won and
/// as a silhouette before; every stop shows whether it is passed, next or still locked, and the path to the stop above.
class PushMapLevel final : public Component, public ICanUseArchitecture {
public:
    static constexpr int kLevelsPerGroup = 6;
    static constexpr int kPathCount = 6;
    /// The last segment runs on into the next group; this much of it belongs to this one.
    static constexpr float kLastPathFill = 0.605f;
    static constexpr float kCompleteTweenDelay = 0.5f;
    static constexpr float kCompleteTweenTime = 1.0f;
    static constexpr float kLastCompleteTweenTime = 0.6f;
    static constexpr const char* kBubbleClip = "ani_push_map_level_bubble";

    static void Describe(Fields& fields);

    /// -1 for `maxLevel` takes the journey's highest level.
    void Init(int levelIndex, int maxLevel = -1);
    void DoCompleteTweenAni();
    void DoSelectTweenAni();
    void SetSelectedViewState();
    void OnClickPhoto();

    Node& PathSegment(int pathIndex) const;
    Node& PhotoFrame() const;

    int curLevelIndex = 0;
    int maxLevel = 0;
    int curTargetLevel = 0;
    int curPathIndex = 0;
    std::string imgId;
    bool isImgLevel = false;
    bool needDoCompleteAni = false;
    bool needDoCurSelectAni = false;

    Handle<Node> ctn_imgLevel, ctn_normalLevel, img_curLevel, img_lockedLevel, img_passedLevel, img_lockedImgLevel,
        img_curImgLevel, img_photo, img_photoShadow, img_bubble;
    Handle<Text> text_level;
    Handle<Animator> ani_bubble;
    /// Heard from code rather than bound by the template, so that a copy of the photo can be made without it.
    Handle<ScaleAniBtn> btn_photo;

private:
    void OnCreate() override;
    void RefreshData();
    void RefreshType();
    void RefreshPath();
    void SetPassedViewState();
    void SetLockedViewState();
    float FullFill() const { return curPathIndex == kPathCount ? kLastPathFill : 1.0f; }
};

}  // namespace Tovrin::Common
