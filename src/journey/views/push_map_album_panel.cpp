/*
 * Shows the journey's photos in a scrolling grid and, in a second panel, celebrates a newly won
 * one. The album copies the photo ids from the model when it opens, fills grid cells on request
 * and keeps a map from id to the cell now showing it, which taps and the selection border depend
 * on. Scroll view and slider drive one another through two callbacks. The celebration lifts a
 * clone of the map's photo frame, if it was given one, and on closing flies a further clone to a
 * given place; the landing sends the event the map panel listens for and clears the waiting photo.
 */
#include "journey/views/push_map_album_panel.h"

#include <algorithm>

#include "app/events.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "engine/animation/animator.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/scale_ani_btn.h"
#include "framework/ui/ui_kit.h"
#include "journey/push_map_activity_model.h"
#include "journey/push_map_image_load_manager.h"
#include "journey/views/push_map_panel_data.h"
#include "services/ads/ad_commands.h"
#include "services/platform.h"
#include "themes/theme_commands.h"

namespace Tovrin::Common {
namespace {

const Color kWhite{1, 1, 1, 1};
// White with zero alpha, so that a tint between the two colours changes opacity and not hue.
const Color kClear{1, 1, 1, 0};
constexpr const char* kShowPhotoClip = "ani_push_map_show_photo";
constexpr const char* kTitleClip = "push_map_new_photo_title_show";
constexpr Vec2 kLiftedFramePlace{0, -15.28857f};
constexpr Vec2 kLiftedFrameSize{262.7635f, 366.3978f};
constexpr Vec2 kLiftedPhotoPlace{0, 15.4448f};
constexpr Vec2 kLiftedPhotoSize{250.205f, 323.672f};
// Counted back from the child count, which includes the new copy: with six children the copy goes
// to index 3 and two siblings stay after it, drawn on top.
constexpr int kCopyPlaceFromEnd = 3;

}  // namespace

ENGINE_COMPONENT(PushMapAlbumPanel);
ENGINE_COMPONENT(PushMapNewPhotoPanel);

void PushMapAlbumPanel::Describe(Fields& fields) {
    fields.Required("img_photo", &PushMapAlbumPanel::img_photo)
        .Required("img_slider", &PushMapAlbumPanel::img_slider)
        .Required("ctn_showPhoto", &PushMapAlbumPanel::ctn_showPhoto)
        .Required("ani_showPhoto", &PushMapAlbumPanel::ani_showPhoto)
        .Required("scroll_album", &PushMapAlbumPanel::scroll_album)
        .Required("btn_video", &PushMapAlbumPanel::btn_video)
        .Required("slider_album", &PushMapAlbumPanel::slider_album);
    fields.Handler("OnClickClose", &PushMapAlbumPanel::OnClickClose)
        .Handler("OnClickClosePhoto", &PushMapAlbumPanel::OnClickClosePhoto)
        .Handler("OnClickVideoBtn", &PushMapAlbumPanel::OnClickVideoBtn);
}

void PushMapAlbumPanel::OnInit(const UIData& uiData) {
    if (const auto* data = uiData.As<PushMapAlbumPanelData>()) inSelectId = data->inSelectId;
    const auto& journey = GetModel<PushMapActivityModel>();
    allImgs = journey.allImgs;
    ctn_showPhoto->SetActive(false);

    auto& scroll = *scroll_album->Get<ScrollView>();
    scroll.onValueChanged.Add(this, [this](Vec2 position) { OnScrolled(position); });
    list_allPhoto = std::make_unique<CustomList>(scroll_album.Get());
    list_allPhoto->initList([this](Node& cell, int index) { FillCell(cell, index); }, std::ssize(allImgs),
                            {.rowOrCol = kColumns, .verSpacing = 24, .top = 24, .bottom = 24});
    slider_album->onValueChanged.Add(this, [this](float value) { OnSliderChanged(value); });
    img_slider->Tint = kClear;
    StartRoutine(CollectorReport());

    // Without a requested photo the album opens at the last one unlocked. The index is rounded
    // down to the first cell of its row: index 7 gives 7 / 3 * 3 = 6. An id that is not in the
    // list opens the album at the top.
    const std::string& target = inSelectId.empty() ? journey.lastUnlockImgId.Value() : inSelectId;
    const auto place = std::ranges::find(allImgs, target);
    const int row = static_cast<int>(place - allImgs.begin()) / kColumns * kColumns;
    list_allPhoto->moveTo(place == allImgs.end() ? 0 : row, 0, kScrollMargin, [this] {
        if (inSelectId.empty()) return;
        if (const auto cell = allPhoto.find(inSelectId); cell != allPhoto.end() && cell->second) {
            cell->second->Find("img_border")->SetActive(true);
        }
    });
    // FillCell switches the border off, so the border set when the move ended has to be set again
    // after the refresh.
    list_allPhoto->refreshCell();
    if (!inSelectId.empty() && allPhoto.contains(inSelectId) && allPhoto[inSelectId]) {
        allPhoto[inSelectId]->Find("img_border")->SetActive(true);
    }
}

// The callbacks capture this panel, so those that OnInit added to the scroll view and the slider
// are taken off again here, with the panel as their key.
void PushMapAlbumPanel::OnClose() {
    if (scroll_album) scroll_album->Get<ScrollView>()->onValueChanged.Remove(this);
    if (slider_album) slider_album->onValueChanged.Remove(this);
}

// Binds a grid cell to the photo at `index`. The list hands the same cell out again for other
// photos, so whatever an earlier photo left on it, such as visibility, border and click listener,
// is set anew here.
void PushMapAlbumPanel::FillCell(Node& cell, int index) {
    const std::string id = allImgs.at(static_cast<std::size_t>(index));
    const bool unlocked = GetModel<PushMapActivityModel>().IsPhotoUnlock(id);
    Node& photo = *cell.Find("img_photo");
    Node& shadow = *cell.Find("img_photoShadow");
    photo.SetActive(unlocked);
    shadow.SetActive(!unlocked);
    cell.Find("img_border")->SetActive(false);
    auto& loader = PushMapImageLoadManager::Instance();
    loader.LoadSprite(id, PushMapImageType::Photo, photo);
    loader.LoadSprite(id, PushMapImageType::Shadow, shadow);
    auto& button = *cell.Find("btn_photo")->Get<ScaleAniBtn>();
    // Without the clear, a reused cell would also open the photos it showed before. The id is
    // captured by value because the click comes long after this call.
    button.onClick.Clear();
    button.onClick.Add(this, [this, id] { OnClickPhoto(id); });
    // Drops the ids this cell stood for earlier. If it showed photo A and now takes B, A's entry
    // would otherwise still lead to it, and A's border or enlarging would start from B's place.
    for (auto entry = allPhoto.begin(); entry != allPhoto.end();) {
        entry = entry->second.Get() == &cell ? allPhoto.erase(entry) : std::next(entry);
    }
    allPhoto[id] = &cell;
}

// Enlarges a won photo from its place in the grid. A locked photo, or one with no live cell, is
// ignored without a sound, since the cell's position is needed for the start.
void PushMapAlbumPanel::OnClickPhoto(const std::string& id) {
    const auto cell = allPhoto.find(id);
    if (!GetModel<PushMapActivityModel>().IsPhotoUnlock(id) || cell == allPhoto.end() || !cell->second) return;
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    ctn_showPhoto->SetActive(true);
    ani_showPhoto->Play(kShowPhotoClip);
    curSelectId = id;
    // Only a photo that is really shown is offered: one still on its way would pay with a loading picture.
    btn_video->SetActive(false);
    PushMapImageLoadManager::Instance().LoadSprite(id, PushMapImageType::Bg, {.id = id, .obj = img_photo},
                                                   WhileAlive(this, [this, id] {
                                                       // Another photo may have been opened while this one
                                                       // was loading; its late arrival must not bring up
                                                       // the button for the wrong picture.
                                                       if (id == curSelectId) btn_video->SetActive(CanSetAsBg());
                                                   }));
    // An enlargement still running would go on pulling the picture, so it is ended before the new
    // start position is set.
    enlarge_.Kill();
    img_photo->SetPosition(cell->second->Position());
    enlarge_ = tween::LocalMove(*img_photo, Vec2{0.0f}, kEnlargeTime);
}

bool PushMapAlbumPanel::CanSetAsBg() const {
    return curSelectId != GetModel<UserModel>().PlayerTempPushMapBg.Value();
}

void PushMapAlbumPanel::OnClickVideoBtn() {
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::SetPushMapPhotoAdBg, WhileAlive(this, [this] {
                                         SendCommand<SetPushMapAsClassicBgCommand>(curSelectId);
                                         // Asked again after the command, because the button
                                         // belongs on screen just while the enlarged photo differs
                                         // from the stored background.
                                         btn_video->SetActive(CanSetAsBg());
                                     }));
}

void PushMapAlbumPanel::OnClickClosePhoto() {
    ctn_showPhoto->SetActive(false);
}

void PushMapAlbumPanel::OnClickClose() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    CloseSelf();
}

// The scroll view and the slider count in opposite directions: a normalized y of 0.75 is a slider
// value of 0.25. OnSliderChanged turns it back in the same way.
float PushMapAlbumPanel::ScrollValue() const {
    return 1.0f - scroll_album->Get<ScrollView>()->NormalizedPosition().y;
}

// Moves the slider along with the grid and keeps it visible. Changes of up to kSliderStill are
// ignored without updating lastFrameSliderValue, so slow movement adds up: two steps of 0.0003 are
// skipped at first, then count as 0.0006. The clamp covers a grid pulled past its ends.
void PushMapAlbumPanel::OnScrolled(Vec2) {
    const float value = std::clamp(ScrollValue(), 0.0f, 1.0f);
    sliderSpeed = std::abs(value - lastFrameSliderValue);
    if (sliderSpeed <= kSliderStill) return;
    slider_album->SetValue(value, false);
    lastFrameSliderValue = slider_album->Value();
    // Both the waiting timer and a fade already under way must end, or the slider would go on
    // fading during a scroll. It starts to fade one second after the last noticeable movement.
    sliderFade_.Kill();
    tween::Kill(*img_slider);
    img_slider->Tint = kWhite;
    sliderFade_ =
        tween::After(*img_slider, kSliderIdleTime, [this] { tween::Tint(*img_slider, kClear, kSliderFadeTime); });
}

void PushMapAlbumPanel::OnSliderChanged(float value) {
    // The speed is zero until the grid has first moved, so slider changes before that do not touch
    // the scroll position.
    if (sliderSpeed == 0) return;
    auto& scroll = *scroll_album->Get<ScrollView>();
    // Ends the grid's own momentum, which would otherwise carry it away from the place the slider
    // asks for.
    scroll.StopMovement();
    scroll.SetNormalizedPosition({scroll.NormalizedPosition().x, 1.0f - value});
}

// Reports a player who has more than one photo, ten seconds after the album opened. The flag in
// the model is set after the report, so later openings end at the check.
Routine PushMapAlbumPanel::CollectorReport() {
    co_await WaitSeconds(kCollectorReportDelay);
    auto& journey = GetModel<PushMapActivityModel>();
    if (journey.unlockImgIds.size() <= 1 || journey.haveReportPhotoCollector.Value()) co_return;
    Platform::Instance().OnReportEvent(ReportEvent::UserGroup, USER_GROUP_EVENT_TYPE::beautyCollector, true);
    journey.haveReportPhotoCollector = true;
}

void PushMapNewPhotoPanel::Describe(Fields& fields) {
    fields.Required("img_photo", &PushMapNewPhotoPanel::img_photo)
        .Required("ctn_blockClick", &PushMapNewPhotoPanel::ctn_blockClick)
        .Required("ctn_all", &PushMapNewPhotoPanel::ctn_all)
        .Required("ani_all", &PushMapNewPhotoPanel::ani_all);
    fields.Handler("OnClickClose", &PushMapNewPhotoPanel::OnClickClose);
}

// With a target frame, the panel works on a clone of it and leaves the original on the map;
// without one, it shows its own picture at once. The clone stays hidden until Update has placed
// it.
void PushMapNewPhotoPanel::OnInit(const UIData& uiData) {
    const auto data = uiData.Get<PushMapNewPhotoPanelData>();
    targetImg_ = data.targetImg;
    endPos_ = data.endPos;
    ctn_blockClick->SetActive(blockClickCount > 0);
    curPhotoId = GetModel<PushMapActivityModel>().waitShowPhoto.Value();
    auto& loader = PushMapImageLoadManager::Instance();
    if (targetImg_) {
        img_photo->Parent()->SetActive(false);
        Node& copy = targetImg_->Clone(&GetNode());
        ctn_img = &copy;
        if (Node* photo = copy.Find("img_photo")) {
            photo->SetActive(true);
            loader.LoadSprite(curPhotoId, PushMapImageType::Photo, *photo);
        }
        if (Node* shadow = copy.Find("img_photoShadow")) shadow->SetActive(false);
        if (Node* button = copy.Find("btn_photo")) button->SetActive(false);
        copy.SetActive(false);
        copy.SetSiblingIndex(GetNode().ChildCount() - kCopyPlaceFromEnd);
        Lift();
    } else {
        AudioKit::PlaySound(AudioRes::DAILY_SUCCEED);
        img_photo->Parent()->SetActive(true);
    }
    loader.LoadSprite(curPhotoId, PushMapImageType::Photo, *img_photo);
}

// The counter starts at 4: three frames just count down, the fourth shows the clone at the
// target's position as it is then. Without a clone it runs out with no effect.
void PushMapNewPhotoPanel::Update() {
    if (waitSetImgPosFPSCount <= 0) return;
    if (--waitSetImgPosFPSCount > 0 || !ctn_img) return;
    ctn_img->SetActive(true);
    if (targetImg_) ctn_img->SetPosition(targetImg_->Position());
}

// Clamped at zero, so that a surplus release cannot cancel a later block: 0 - 1 stays 0, and the
// next +1 blocks as it should.
void PushMapNewPhotoPanel::ChangeBlockClick(int delta) {
    blockClickCount = std::max(blockClickCount + delta, 0);
    ctn_blockClick->SetActive(blockClickCount > 0);
}

// Straightens, moves and enlarges the clone together, after a one-second delay that leaves Update
// its frames to place it. Clicks are blocked for the whole 1.5 seconds; the completion hangs on
// the frame's own size tween, since the photo inside may be missing.
void PushMapNewPhotoPanel::Lift() {
    ChangeBlockClick(1);
    ctn_all->SetActive(false);
    if (Node* tape = ctn_img->Find("img_tape")) tape->SetActive(false);
    Node& frame = *ctn_img;
    Node* photo = frame.Find("img_photo");
    tween::LocalRotate(frame, 0, kLiftTime).Delay(kLiftDelay);
    tween::LocalMove(frame, kLiftedFramePlace, kLiftTime).Delay(kLiftDelay);
    if (photo) {
        tween::LocalMove(*photo, kLiftedPhotoPlace, kLiftTime).Delay(kLiftDelay);
        tween::SizeDelta(*photo, kLiftedPhotoSize, kLiftTime).Delay(kLiftDelay);
    }
    tween::SizeDelta(frame, kLiftedFrameSize, kLiftTime).Delay(kLiftDelay).OnComplete(WhileAlive(this, [this] {
        AudioKit::PlaySound(AudioRes::DAILY_SUCCEED);
        ChangeBlockClick(-1);
        ctn_all->SetActive(true);
        ani_all->Play(kTitleClip);
    }));
}

void PushMapNewPhotoPanel::OnClickClose() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    const Vec2 start = img_photo->Position();
    Node& source = ctn_img ? *ctn_img : *img_photo->Parent();
    // The flying copy goes into a shared animation container, since this panel closes before the
    // flight ends. Its parent differs from the source's, so the position is set explicitly.
    Node& copy = source.Clone(UIKit::Root().Container(UILevel::AnimationOn));
    copy.SetPosition(source.Position());
    source.SetActive(false);
    // Captures the architecture and not the panel, which is closed by the time the copy lands.
    PropFlyParam flight = PropFlyParam::OfNode(copy, endPos_, [architecture = &GetArchitecture()] {
        architecture->SendEvent(PushMapRewardImageAniEndEvent{});
        architecture->GetModel<PushMapActivityModel>().ClearWaitShowPhoto();
    });
    // Without a clone the flight starts at the picture itself, not at the parent frame that was
    // copied.
    if (!ctn_img) flight.Start = start;
    flight.EndScale = kFlightEndScale;
    SendEvent(PropFlyEvent{std::move(flight)});
    CloseSelf();
}

}  // namespace Tovrin::Common
