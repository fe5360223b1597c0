/*
 * Shows the journey map, a scrolling path of level groups over a background that follows it, and
 * plays the step from the level just won to the next. OnInit first takes a snapshot of the
 * progress, then builds the view from it; the level list comes before the background and the
 * animations, which need its height and its markers. A win that is still to be shown runs as a
 * chain: the new photo panel if there is a photo, then the event that its flight has ended, then
 * the path filling and the pointer's jump. Clicks stay blocked through a counter meanwhile.
 * Markers are reused while scrolling, so LevelView is the way to find the one for a level.
 */
#include "journey/views/push_map_panel.h"

#include <algorithm>

#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/animation/animator.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_kit.h"
#include "framework/hooks.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "journey/views/push_map_level.h"
#include "journey/views/push_map_panel_data.h"
#include "klondike/level_commands.h"
#include "klondike/timer_commands.h"
#include "services/ads/ad_commands.h"
#include "services/ads/ad_sdk.h"
#include "ui/widgets/sprite_and_color_switch.h"

namespace Tovrin::Common {
namespace {

// Height divided by width, so a picture 720 wide is 1280 high.
constexpr float kBackgroundAspect = 1.7777778f;
constexpr float kListWidth = 720;
constexpr float kListTop = 500;
constexpr float kListBottom = 133;
constexpr float kTitleOverlap = 17;
constexpr float kGroupShift = 200;
/// Opening on a won photo's group, the next level stands at its top edge: this much more room keeps its pointer clear
/// of the title.
constexpr float kNextLevelHeadroom = 150;
constexpr float kTopBoundAbove = 300 + 480;
constexpr float kLowBoundBelow = 700;
constexpr float kLowBoundImageLevel = 150;
constexpr float kArrowScrollTime = 0.1f;
constexpr int kPicturesPerBgGroup = 4;
constexpr Vec2 kTextOffset{-1, 8};
constexpr float kRoutineWait = 1.1f;
constexpr const char* kCompleteRoutine = "complete";
/// On a photo the pointer stands above the frame, not on the picture.
constexpr Vec2 kOnPhotoLift{0, 150};

// Levels 6, 12, 18 and so on. The first test keeps out level 0, which divides by six as well but
// means that nothing has been won.
bool IsImageLevel(int level) {
    return level >= PushMapLevel::kLevelsPerGroup && level % PushMapLevel::kLevelsPerGroup == 0;
}

}  // namespace

ENGINE_COMPONENT(PushMapPanel);

void PushMapPanel::Describe(Fields& fields) {
    fields.Required("scroll_level", &PushMapPanel::scroll_level)
        .Required("scroll_bg", &PushMapPanel::scroll_bg)
        .Required("img_title", &PushMapPanel::img_title)
        .Required("img_bg", &PushMapPanel::img_bg)
        .Required("img_figureHeart", &PushMapPanel::img_figureHeart)
        .Required("img_figureNew", &PushMapPanel::img_figureNew)
        .Required("img_figureHard", &PushMapPanel::img_figureHard)
        .Required("img_levelType", &PushMapPanel::img_levelType)
        .Required("ctn_pointOut", &PushMapPanel::ctn_pointOut)
        .Required("ani_pointOut", &PushMapPanel::ani_pointOut)
        .Required("ctn_allLevel", &PushMapPanel::ctn_allLevel)
        .Required("ctn_allText", &PushMapPanel::ctn_allText)
        .Required("ctn_longStay", &PushMapPanel::ctn_longStay)
        .Required("ctn_singleBgGroup", &PushMapPanel::ctn_singleBgGroup)
        .Required("ctn_blockClick", &PushMapPanel::ctn_blockClick)
        .Required("text_spot", &PushMapPanel::text_spot)
        .Required("btn_album", &PushMapPanel::btn_album)
        .Required("btn_upBackArrow", &PushMapPanel::btn_upBackArrow)
        .Required("btn_downBackArrow", &PushMapPanel::btn_downBackArrow)
        .Required("btn_requestUpdate", &PushMapPanel::btn_requestUpdate);
    fields.Handler("OnClickClose", &PushMapPanel::OnClickClose)
        .Handler("OnClickPlay", &PushMapPanel::OnClickPlay)
        .Handler("OnClickBackArrow", &PushMapPanel::OnClickBackArrow)
        .Handler("OnClickRequest", &PushMapPanel::OnClickRequest)
        .Handler("OnClickAlbum", &PushMapPanel::OnClickAlbum);
}

void PushMapPanel::OnCreate() {
    RegisterEvent<PushMapRewardImageAniEndEvent>(this, &PushMapPanel::OnPushMapRewardImageAniEndEvent);
}

void PushMapPanel::OnDestroy() {
    UnRegisterEvent<PushMapRewardImageAniEndEvent>(this, &PushMapPanel::OnPushMapRewardImageAniEndEvent);
    // The base class has its own work to do on destruction, which this override would otherwise
    // cut off.
    UIPanel::OnDestroy();
}

void PushMapPanel::OnInit(const UIData& uiData) {
    if (const auto* data = uiData.As<PushMapPanelData>()) {
        isFromResult = data->isFromResult;
        isFromQuitMenu = data->isFromQuitMenu;
    }
    // The snapshot must be taken before the view is built, since nearly all the building steps
    // read its fields.
    TakeState();
    BuildView();
    // Paired with the ContinueCorePlayTimerCommand in OnClickClose and OnClickPlay; a further way
    // of closing the panel would have to send it too.
    SendCommand<PauseCorePlayTimerCommand>();
    SendCommand<AddEnterPushMapTimeCommand>();
    SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::enter);
}

void PushMapPanel::TakeState() {
    const auto& journey = GetModel<PushMapActivityModel>();
    const int complete = journey.CompleteLevel();
    completeTweenLevelIndex = complete;
    selectTweenLevelIndex = complete + 1;
    targetLevelIndex = journey.GetCurTargetLevel();
    // At least one level, so that there is at least one group even if the model has none.
    maxLevelCount = std::max(journey.maxPushMapLevel, 1);
    isAllLevelComplete = journey.IsAllLevelComplete();
    isTargetLevelIsImage = IsImageLevel(complete + 1);
    isCompleteLevelIsImage = IsImageLevel(complete);
    // Rounds up, so that a started group gets its own cell: 13 levels give (13 + 5) / 6 = 3
    // groups.
    totalLevelGroupCount = (maxLevelCount + PushMapLevel::kLevelsPerGroup - 1) / PushMapLevel::kLevelsPerGroup;
}

void PushMapPanel::BuildView() {
    SizeBackground();
    // Comes before the level list is built, because it sets the upper edge of the area the list
    // scrolls in.
    PlaceTitle();
    ctn_blockClick->SetActive(blockClickCount > 0);
    BuildLevelList();
    BuildBgList();
    CheckNeedShowTweenLevel();
    CheckShowNewPhoto();
    ShowSpot();
    // This count and the full window count below are raised by one here and lowered by one in
    // OnClose. They must stay in balance.
    AdSdk::Instance().ChangeBlockBannerAdCount(1, SendQuery<CheckPlayBannerAds>());
    SendEvent(ChangeFullWindowCount{1});
    auto& journey = GetModel<PushMapActivityModel>();
    if (journey.haveNewPhotoLevel.Value()) {
        // Cleared before the event is sent, since the entrance reads the flag again on that event
        // and would otherwise keep its mark.
        journey.ClearHaveNewPhotoLevel();
        SendEvent<PushMapHaveNewPhotoLevelEvent>();
    }
    btn_requestUpdate->SetActive(SendQuery<IsPushMapClearQuery>());
}

// Covers the whole panel without distorting the picture. A panel of 720 by 1280 is filled exactly;
// at 720 by 1600 the height decides, and the picture becomes 900 wide and overhangs at the sides.
void PushMapPanel::SizeBackground() {
    const Vec2 panel = GetNode().Size();
    bgSize_ = {panel.x, panel.x * kBackgroundAspect};
    if (panel.y > bgSize_.y) bgSize_ = {panel.y / kBackgroundAspect, panel.y};
    img_bg->SetSizeDelta(bgSize_);
}

void PushMapPanel::PlaceTitle() {
    const float inset = Hooks().SafeAreaMaxY();
    // Adds to the size the title already has, so a second call would add the inset twice.
    img_title->SetSizeDelta(img_title->SizeDelta() + Vec2{0, inset});
    const float titleHeight = img_title->Size().y;
    Vec2 offsetMax = scroll_level->Offsets().Max;
    // The list begins a little under the title's lower edge: a title 200 high gives an offset of
    // -183.
    offsetMax.y = -(titleHeight - kTitleOverlap);
    scroll_level->SetOffsets(scroll_level->Offsets().Min, offsetMax);
}

void PushMapPanel::BuildLevelList() {
    scroll_level->SetSizeDelta({kListWidth, scroll_level->SizeDelta().y});
    levelList_ = std::make_unique<CustomList>(scroll_level.Get());
    // Starts where it opens, so that no cell is made for the top of the path on the way.
    const float cellHeight = ctn_allLevel->Child(0).Size().y;
    // A group is built and its photo fetched while it is still a group away from the view.
    levelList_->aheadOfView = cellHeight;
    ctn_allLevel->SetAnchoredPosition({0, static_cast<float>(OpeningGroup()) * cellHeight + kListTop - OpeningShift()});
    levelList_->initList([this](Node& cell, int index) { FillGroup(cell, index); }, totalLevelGroupCount,
                         {.top = kListTop, .bottom = kListBottom});
    scroll_level->Get<ScrollView>()->onValueChanged.Add(this, [this](Vec2) {
        FollowLevelList();
        RefreshBackArrow();
    });
    const Vec2 start = levelList_->moveTo(OpeningGroup(), 0, OpeningShift());
    const float rootHeight = GetNode().Size().y;
    // The two bounds between which no back arrow shows, measured from the opening position. With a
    // root height of 1600 the lower one lies 900 below the start, or 750 if the target is a photo
    // level.
    topPos_ = start.y + kTopBoundAbove;
    lowPos_ = start.y - (rootHeight - kLowBoundBelow - (targetLevelIndex % 6 == 0 ? kLowBoundImageLevel : 0));
    RefreshBackArrow();
    RefreshPointOut();
}

/// The group of the next level; while a won photo level has yet to be shown, the group that holds it, so that both
/// it and the next level are in view.
int PushMapPanel::OpeningGroup() const {
    // Cells count from the top of the path, so the highest group has index 0. With 30 levels and
    // 12 won, 5 - 1 - 12 / 6 = 2 is the group of levels 13 to 18. Taking one off while the photo
    // of level 12 is to be shown gives index 3, levels 7 to 12.
    const int level = ShowsWonPhoto() ? completeTweenLevelIndex - 1 : completeTweenLevelIndex;
    return totalLevelGroupCount - 1 - level / PushMapLevel::kLevelsPerGroup;
}

float PushMapPanel::OpeningShift() const {
    return ShowsWonPhoto() ? kGroupShift + kNextLevelHeadroom : kGroupShift;
}

bool PushMapPanel::ShowsWonPhoto() const {
    // The answer changes when CompleteLevelRoutine clears the flag, so the opening place has to be
    // worked out before that.
    return isCompleteLevelIsImage && GetModel<PushMapActivityModel>().needShowTweenCompleteLevel.Value();
}

void PushMapPanel::FillGroup(Node& cell, int index) {
    for (int child = 0; child < PushMapLevel::kLevelsPerGroup; ++child) {
        // The children of a cell run from the group's lowest level up. With five groups, index 4
        // holds levels 1 to 6 and index 0 holds 25 to 30.
        const int level = (totalLevelGroupCount - index) * PushMapLevel::kLevelsPerGroup - 5 + child;
        auto* marker = cell.Child(child).Get<PushMapLevel>();
        allLevelCtn[level] = marker;
        marker->Init(level, maxLevelCount);
        Node& number = marker->text_level->GetNode();
        // The number leaves its marker for a container shared by all groups, which is kept above
        // the markers. It no longer moves with the marker, so its place is worked out again on
        // each fill.
        number.SetParent(ctn_allText.Get());
        number.SetLocalPosition(ctn_allText->WorldToLocal(marker->GetNode().Position()) + kTextOffset);
    }
    OrderGroup(cell, index);
    ctn_allText->SetAsLastSibling();
    ctn_longStay->SetAsLastSibling();
    // The pointer's level may just have gained or lost its marker through this fill.
    if (ctn_pointOut->Parent() == ctn_allLevel.Get()) RefreshPointOut();
}

/// Lower groups draw first, so that the end of each group's path runs under the first marker of the group above.
void PushMapPanel::OrderGroup(Node& cell, int index) {
    // Finds the place right after the last sibling with a larger group index. If the siblings hold
    // groups 4, 3 and 1, a cell for group 2 gets place 2, giving 4, 3, 2, 1. The cell itself is
    // left out of the count because moving it takes it out of the row; siblings that are not group
    // cells count as places but set none.
    groupOfCell_[&cell] = index;
    int place = 0;
    int position = 0;
    for (Node* sibling : ctn_allLevel->Children()) {
        if (sibling == &cell) continue;
        ++position;
        const auto group = groupOfCell_.find(sibling);
        if (group != groupOfCell_.end() && group->second > index) place = position;
    }
    cell.SetSiblingIndex(place);
}

void PushMapPanel::BuildBgList() {
    for (Node* picture : ctn_singleBgGroup->Children()) picture->SetSizeDelta(bgSize_);
    ctn_singleBgGroup->SetSizeDelta({bgSize_.x, bgSize_.y * kPicturesPerBgGroup});
    const float groupHeight = bgSize_.y * kPicturesPerBgGroup;
    const float contentHeight = ctn_allLevel->Size().y;
    // Rounds up, so that the pictures reach the end of the path: with groups of 5120 and a content
    // height of 12000, two groups leave 1760 over and a third is added.
    const int groups = static_cast<int>(contentHeight / groupHeight) + (std::fmod(contentHeight, groupHeight) > 0);
    bgList_ = std::make_unique<CustomList>(scroll_bg.Get());
    // Each group shows the same pictures, so there is nothing to fill in.
    bgList_->initList([](Node&, int) {}, groups);
    FollowLevelList();
    // The list's pictures now cover the whole panel at every scroll position; the still picture under them would
    // only cost a screen of drawing each frame.
    img_bg->SetActive(groups == 0);
}

/// The countryside moves with the path but stops at its own ends: pulled past the top or the bottom, the path
/// stretches over a still background instead of opening a gap above or below it.
void PushMapPanel::FollowLevelList() {
    // The level list already reports scrolling before BuildBgList has made this list.
    if (!bgList_ || !bgList_->Content()) return;
    Node& content = *bgList_->Content();
    // Kept from going negative, because std::clamp needs an upper bound that is not below the
    // lower one. Content of 15360 in a view of 1600 leaves 13760 to travel.
    const float travel = std::max(content.Size().y - scroll_bg->Size().y, 0.0f);
    const float y = std::clamp(ctn_allLevel->AnchoredPosition().y, 0.0f, travel);
    content.SetAnchoredPosition({content.AnchoredPosition().x, y});
    bgList_->CheckContent();
}

void PushMapPanel::ShowSpot() {
    const auto& journey = GetModel<PushMapActivityModel>();
    text_spot->Value = fmt::format(fmt::runtime(Localization::GetString("spot")), targetLevelIndex);
    // The model counts these types from 0, so level 7 is asked for as 6. The type also serves as
    // the sprite index, which ties the order of the sprites to the enum; a heart level has no
    // label.
    const int locator = static_cast<int>(journey.GetLevelLocatorType(targetLevelIndex - 1));
    const bool plain = locator == static_cast<int>(PushMapLocatorType::Heart);
    img_levelType->GetNode().SetActive(!plain);
    if (!plain) img_levelType->SwitchSpriteByIndex(locator);
}

void PushMapPanel::ShowFigure(int locator) {
    img_figureHeart->SetActive(locator == static_cast<int>(PushMapLocatorType::Heart));
    img_figureNew->SetActive(locator == static_cast<int>(PushMapLocatorType::New));
    img_figureHard->SetActive(locator == static_cast<int>(PushMapLocatorType::Hard));
}

// A counter and not a flag, because the photo celebration and the completion animation each hold a
// block. Clicks return when the last one is released.
void PushMapPanel::ChangeBlockClick(int delta) {
    blockClickCount = std::max(blockClickCount + delta, 0);
    ctn_blockClick->SetActive(blockClickCount > 0);
}

// Decides how the map starts. With nothing to animate, the figure for the target is shown at once.
// Otherwise the heart figure stands in until the pointer has jumped.
void PushMapPanel::CheckNeedShowTweenLevel() {
    const auto& journey = GetModel<PushMapActivityModel>();
    if (!journey.needShowTweenCompleteLevel.Value()) {
        ShowFigure(static_cast<int>(journey.GetLevelLocatorType(targetLevelIndex - 1)));
        return;
    }
    ShowFigure(static_cast<int>(PushMapLocatorType::Heart));
    if (isCompleteLevelIsImage && !journey.waitShowPhoto.Value().empty()) {
        // The path must not fill behind the photo panel, so the animation waits for
        // OnPushMapRewardImageAniEndEvent.
        waitingImgEffectComplete = true;
    } else {
        DoCompleteLevelTweenAni();
    }
}

void PushMapPanel::DoCompleteLevelTweenAni() {
    ChangeBlockClick(1);
    if (PushMapLevel* won = LevelView(completeTweenLevelIndex)) won->DoCompleteTweenAni();
    // Runs even if the won stop has no marker in view, since the routine is what releases the
    // block and clears the model's flag.
    StartRoutine(CompleteLevelRoutine(), kCompleteRoutine);
}

Routine PushMapPanel::CompleteLevelRoutine() {
    auto& journey = GetModel<PushMapActivityModel>();
    if (isAllLevelComplete) {
        // There is no next level to jump to.
        ctn_pointOut->SetActive(false);
    } else {
        PushMapLevel* won = LevelView(completeTweenLevelIndex);
        PushMapLevel* next = LevelView(selectTweenLevelIndex);
        ctn_pointOut->SetActive(true);
        if (won) ctn_pointOut->SetPosition(PointerPlace(*won));
        ani_pointOut->Play(isTargetLevelIsImage ? kJumpWithoutLightClip : kJumpClip);
        if (next) {
            tween::Move(*ctn_pointOut, PointerPlace(*next), COMPLETE_JUMP_ANI_TIME).Delay(COMPLETE_READY_JUMP_ANI_TIME);
        }
        co_await WaitSeconds(kRoutineWait);
        ShowFigure(static_cast<int>(journey.GetLevelLocatorType(selectTweenLevelIndex - 1)));
        // Looked up again after the wait, as the marker found before may have been given to
        // another level by then.
        if (PushMapLevel* selected = LevelView(selectTweenLevelIndex)) selected->DoSelectTweenAni();
    }
    ChangeBlockClick(-1);
    // RefreshPointOut reads this flag. Were it still set, the pointer would go back to the level
    // below the target, without its light.
    journey.ClearNeedShowTweenCompleteLevelState();
    RefreshPointOut();
}

// Opens the celebration if a won photo is waiting. Clicks stay blocked until the photo has landed
// on the album button and its event arrives.
void PushMapPanel::CheckShowNewPhoto() {
    const auto& journey = GetModel<PushMapActivityModel>();
    const std::string photo = journey.waitShowPhoto.Value();
    if (photo.empty()) return;
    ChangeBlockClick(1);
    int level = completeTweenLevelIndex;
    for (const auto& [number, id] : journey.imgLevelMap) {
        if (id == photo) {
            level = number;
            break;
        }
    }
    PushMapNewPhotoPanelData data{.endPos = btn_album->Position()};
    // The default photo gets no target frame, and neither does a photo whose level has no marker
    // in view; the celebration then shows its own picture instead of lifting one off the map.
    if (photo != PushMapActivityModel::DEFAULT_UNLOCK_IMG_ID) {
        if (PushMapLevel* view = LevelView(level)) {
            data.startPos = view->PhotoFrame().Position();
            data.targetImg = &view->PhotoFrame();
        }
    }
    UIKit::OpenPanel(PrefabRes::PREFAB_PUSH_NEW_PHOTO_PANEL, {.Data = data});
}

void PushMapPanel::OnPushMapRewardImageAniEndEvent() {
    AudioKit::PlaySound(AudioRes::PROP_FLY);
    ChangeBlockClick(-1);
    // Reads and clears the flag in one step, so that another such event cannot start the animation
    // a second time.
    if (std::exchange(waitingImgEffectComplete, false)) DoCompleteLevelTweenAni();
}

void PushMapPanel::RefreshPointOut() {
    const auto& journey = GetModel<PushMapActivityModel>();
    if (journey.IsAllLevelComplete()) {
        ctn_pointOut->SetActive(false);
        return;
    }
    const bool tweening = journey.needShowTweenCompleteLevel.Value();
    // While a win is to be animated the pointer still stands on the level just won, one below the
    // target, which is where its jump begins.
    const int level = tweening ? targetLevelIndex - 1 : journey.GetCurTargetLevel();
    ctn_pointOut->SetParent(ctn_allLevel.Get(), false);
    // The order of these calls sets the drawing order: pointer over the markers, numbers over the
    // pointer, and ctn_longStay above both.
    ctn_pointOut->SetAsLastSibling();
    ctn_allText->SetAsLastSibling();
    ctn_longStay->SetAsLastSibling();
    PushMapLevel* view = LevelView(level);
    // Without a marker in view the pointer is hidden; FillGroup calls this again when cells are
    // filled.
    ctn_pointOut->SetActive(view != nullptr);
    if (!view) return;
    ctn_pointOut->SetPosition(PointerPlace(*view));
    if (Node* light = ctn_pointOut->Find("img_light")) light->SetActive(!tweening && !IsImageLevel(level));
}

// Runs on every scroll callback, so it returns early unless the state changes. With an opening
// position of 0 the upper bound is 780: at 800 the down arrow appears, and between the bounds both
// are hidden.
void PushMapPanel::RefreshBackArrow() {
    const float a = -ctn_allLevel->AnchoredPosition().y;
    const int state = a > topPos_ ? 1 : a < lowPos_ ? -1 : 0;
    if (state == curArrowState) return;
    curArrowState = state;
    btn_downBackArrow->SetActive(state == 1);
    btn_upBackArrow->SetActive(state == -1);
}

void PushMapPanel::ScrollToNextGroup(float duration) {
    // Read afresh from the model, not from the snapshot. With 30 levels and 8 won the list moves
    // to index 5 - 1 - 1 = 3, the group of levels 7 to 12.
    const int complete = GetModel<PushMapActivityModel>().CompleteLevel();
    levelList_->moveTo(totalLevelGroupCount - 1 - complete / PushMapLevel::kLevelsPerGroup, duration, kGroupShift);
}

Vec2 PushMapPanel::PointerPlace(const PushMapLevel& level) const {
    const Node& marker = level.GetNode();
    return level.isImgLevel ? marker.LocalToWorld(kOnPhotoLift) : marker.Position();
}

// Returns the marker that shows `level` now, or null, which callers have to expect. An entry can
// be out of date: a marker stored for level 7 may since have been filled with level 25, so its own
// number is compared.
PushMapLevel* PushMapPanel::LevelView(int level) const {
    const auto found = allLevelCtn.find(level);
    if (found == allLevelCtn.end() || !found->second) return nullptr;
    PushMapLevel* view = found->second.Get();
    return view->curLevelIndex == level && view->GetNode().IsActive() ? view : nullptr;
}

void PushMapPanel::OnClickClose() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    // Taken before CloseSelf, so that the choice below does not rest on the fields of a closed
    // panel.
    const bool fromGameEnd = isFromResult || isFromQuitMenu;
    CloseSelf();
    if (fromGameEnd) {
        SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::cut);
        SendCommand<TryRecoveryDrawStateCommand>();
        // Coming from a result or the quit menu, the player gets a normal level. DrawThreeState is
        // read after the recovery command, so the level follows the state that command leaves.
        SendCommand<GetNormalLevelCommands>(false, false, GetModel<HallModel>().DrawThreeState);
        SendEvent<ShowMenuEvent>();
        SendEvent<MainBgUpdate>();
    } else if (GetModel<PushMapActivityModel>().IsPushMapUnlocked() && !SendQuery<CheckPushMapModeQuery>()) {
        SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::show);
    }
    SendCommand<ContinueCorePlayTimerCommand>();
}

void PushMapPanel::OnClose() {
    AdSdk::Instance().ChangeBlockBannerAdCount(-1, SendQuery<CheckPlayBannerAds>());
    SendEvent(ChangeFullWindowCount{-1});
    if (auto* scroll = scroll_level ? scroll_level->Get<ScrollView>() : nullptr) scroll->onValueChanged.Remove(this);
}

void PushMapPanel::OnClickPlay() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    // A journey game still under way is reported before the next level is requested.
    if (SendQuery<CheckPushMapModeQuery>()) SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, 3);
    SendCommand<GetPushMapLevelCommand>();
    SendEvent<ShowMenuEvent>();
    CloseSelf();
    SendCommand<ContinueCorePlayTimerCommand>();
}

void PushMapPanel::OnClickBackArrow() {
    ScrollToNextGroup(kArrowScrollTime);
}

void PushMapPanel::OnClickRequest() {
    SendCommand<OnClickRequestCommand>();
}

void PushMapPanel::OnClickAlbum() {
    // Opened without data, so the album goes to the photo unlocked last.
    UIKit::OpenPanel(PrefabRes::PREFAB_PUSH_MAP_ALBUM_PANEL);
}

}  // namespace Tovrin::Common
