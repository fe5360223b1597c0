/*
 * Draws one stop of the journey map from its level number and the model's progress. Init works in
 * a fixed order: RefreshData derives the photo, the place in the group and the animation flags,
 * then RefreshType and RefreshPath turn them into visible state. While a win is still to be
 * animated, the won stop keeps its path empty and the next stop keeps its locked look.
 * DoCompleteTweenAni and DoSelectTweenAni, called by the map panel, then supply what was held
 * back.
 */
#include "journey/views/push_map_level.h"

#include "app/resource_tables.h"
#include "engine/animation/animator.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/ui_kit.h"
#include "journey/push_map_activity_model.h"
#include "journey/push_map_image_load_manager.h"
#include "journey/views/push_map_panel_data.h"

namespace Tovrin::Common {

ENGINE_COMPONENT(PushMapLevel);

void PushMapLevel::Describe(Fields& fields) {
    fields.Required("ctn_imgLevel", &PushMapLevel::ctn_imgLevel)
        .Required("ctn_normalLevel", &PushMapLevel::ctn_normalLevel)
        .Required("text_level", &PushMapLevel::text_level)
        .Required("img_curLevel", &PushMapLevel::img_curLevel)
        .Required("img_lockedLevel", &PushMapLevel::img_lockedLevel)
        .Required("img_passedLevel", &PushMapLevel::img_passedLevel)
        .Required("img_lockedImgLevel", &PushMapLevel::img_lockedImgLevel)
        .Required("img_curImgLevel", &PushMapLevel::img_curImgLevel)
        .Required("img_photo", &PushMapLevel::img_photo)
        .Required("img_photoShadow", &PushMapLevel::img_photoShadow)
        .Required("img_bubble", &PushMapLevel::img_bubble)
        .Required("ani_bubble", &PushMapLevel::ani_bubble)
        .Required("btn_photo", &PushMapLevel::btn_photo);
}

void PushMapLevel::OnCreate() {
    btn_photo->onClick.Add(this, [this] { OnClickPhoto(); });
}

// Can be called again when the map reuses the marker for another level. RefreshData has to come
// first, since the other two steps read the fields it sets.
void PushMapLevel::Init(int levelIndex, int max) {
    curLevelIndex = levelIndex;
    maxLevel = max == -1 ? GetModel<PushMapActivityModel>().maxPushMapLevel : max;
    RefreshData();
    RefreshType();
    RefreshPath();
}

// The result of Find is not checked, so the template must hold img_line_1 to img_line_6.
Node& PushMapLevel::PathSegment(int pathIndex) const {
    return *GetNode().Find("img_line_" + std::to_string(pathIndex));
}

Node& PushMapLevel::PhotoFrame() const {
    return *ctn_imgLevel->Find("img_imgBg");
}

void PushMapLevel::RefreshData() {
    const auto& journey = GetModel<PushMapActivityModel>();
    // Places run from 1 to 6, not from 0 to 5: level 7 is place 1, and level 12 is place 6 and not
    // 0.
    curPathIndex = curLevelIndex % kLevelsPerGroup == 0 ? kLevelsPerGroup : curLevelIndex % kLevelsPerGroup;
    curTargetLevel = journey.GetCurTargetLevel();
    const bool tweening = journey.needShowTweenCompleteLevel.Value();
    // Marks the stop just below the target: with target 8 and a win still to animate, level 7
    // fills its path and level 8 waits to be selected. After the highest level there is no path
    // left to fill.
    needDoCompleteAni = tweening && curTargetLevel == curLevelIndex + 1 && journey.CompleteLevel() < maxLevel;
    needDoCurSelectAni = tweening && curLevelIndex == curTargetLevel;
    const auto photo = journey.GetLevelImg(curLevelIndex);
    isImgLevel = photo.has_value();
    imgId = photo.value_or("");
}

void PushMapLevel::RefreshType() {
    const auto& journey = GetModel<PushMapActivityModel>();
    img_bubble->SetScale(0);
    ani_bubble->Stop();
    ctn_imgLevel->SetActive(isImgLevel);
    text_level->GetNode().SetActive(!isImgLevel);
    if (isImgLevel) {
        const bool unlocked = journey.IsPhotoUnlock(imgId);
        img_photo->SetActive(unlocked);
        img_photoShadow->SetActive(!unlocked);
        auto& loader = PushMapImageLoadManager::Instance();
        loader.LoadReducedSprite(imgId, PushMapImageType::Photo, *img_photo);
        loader.LoadReducedSprite(imgId, PushMapImageType::Shadow, *img_photoShadow);
        // The bubble belongs to the next photo still to be won. If the stop waits for its select
        // animation, DoSelectTweenAni starts the bubble instead.
        if (curLevelIndex == curTargetLevel && !unlocked && !needDoCurSelectAni) ani_bubble->Play(kBubbleClip);
        img_lockedImgLevel->SetActive(curLevelIndex > curTargetLevel);
        img_curImgLevel->SetActive(curLevelIndex <= curTargetLevel);
    }
    text_level->Value = std::to_string(curLevelIndex);
    // The second test matters when the highest won level is also the target: it then shows as
    // passed, not as next. A target that waits for its select animation falls through to the
    // locked look.
    if (curLevelIndex < curTargetLevel || curLevelIndex == journey.CompleteLevel()) {
        SetPassedViewState();
    } else if (curLevelIndex == curTargetLevel && !needDoCurSelectAni) {
        SetSelectedViewState();
    } else {
        SetLockedViewState();
    }
}

void PushMapLevel::SetPassedViewState() {
    img_passedLevel->SetActive(true);
    img_curLevel->SetActive(false);
    img_lockedLevel->SetActive(false);
    text_level->GetNode().SetActive(!isImgLevel);
}

void PushMapLevel::SetSelectedViewState() {
    img_curLevel->SetActive(true);
    img_passedLevel->SetActive(false);
    img_lockedLevel->SetActive(false);
    text_level->GetNode().SetActive(!isImgLevel);
}

void PushMapLevel::SetLockedViewState() {
    img_lockedLevel->SetActive(true);
    img_curLevel->SetActive(false);
    img_passedLevel->SetActive(false);
    text_level->GetNode().SetActive(false);
}

// Shows the one segment that leads on from this stop. The others are hidden first, as a reused
// marker may have shown a different one. With target 8, level 7 is full, or empty while its win
// waits to be animated, and level 6 is filled to 0.605.
void PushMapLevel::RefreshPath() {
    for (int index = 1; index <= kPathCount; ++index) PathSegment(index).SetActive(false);
    if (curLevelIndex >= maxLevel) return;
    Node& segment = PathSegment(curPathIndex);
    segment.SetActive(true);
    const bool ahead = curLevelIndex >= curTargetLevel || needDoCompleteAni;
    segment.Child(0).Get<Image>()->FillAmount = ahead ? 0 : FullFill();
}

void PushMapLevel::DoCompleteTweenAni() {
    if (curLevelIndex >= maxLevel) return;
    Image& fill = *PathSegment(curPathIndex).Child(0).Get<Image>();
    // The last segment fills to just 0.605, so 0.6 seconds gives it nearly the same speed as a
    // whole segment in one second.
    const float seconds = curPathIndex == kPathCount ? kLastCompleteTweenTime : kCompleteTweenTime;
    fill.FillAmount = 0;
    tween::To(
        fill, [&fill] { return fill.FillAmount; }, [&fill](float amount) { fill.FillAmount = amount; }, FullFill(),
        seconds)
        .Delay(kCompleteTweenDelay)
        .Ease(Ease::Linear);
}

// Makes up for what RefreshType held back: the selected look and, on a photo stop, the bubble.
void PushMapLevel::DoSelectTweenAni() {
    needDoCurSelectAni = false;
    SetSelectedViewState();
    AudioKit::PlaySound(AudioRes::AUTO_COLLECT);
    if (isImgLevel) ani_bubble->Play(kBubbleClip);
}

void PushMapLevel::OnClickPhoto() {
    // RefreshData leaves the id empty on stops without a photo, so there is nothing to open.
    if (imgId.empty()) return;
    UIKit::OpenPanel(PrefabRes::PREFAB_PUSH_MAP_ALBUM_PANEL, {.Data = PushMapAlbumPanelData{.inSelectId = imgId}});
}

}  // namespace Tovrin::Common
