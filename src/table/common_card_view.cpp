/*
 * Draws one card from separate renderers by swapping sprites and switching nodes on and off. The
 * face, mask and suit marks are set directly, while a back can also arrive later, from a theme
 * address or a journey photo. UpdateCardBack therefore first withdraws whatever an earlier call
 * still has under way, and only then picks a source. Its download callback compares backRequest_
 * to learn whether its result is still wanted.
 */
#include "table/common_card_view.h"

#include "app/hall_model.h"
#include "app/user_model.h"
#include "engine/engine.h"
#include "framework/resources/res_load.h"
#include "journey/push_map_activity_model.h"
#include "journey/push_map_image_load_manager.h"
#include "klondike/card_utillity.h"
#include "klondike/game_model.h"
#include "strip/strip_function.h"

namespace Tovrin::Klondike {
namespace {

constexpr int kDefaultBack = 1;
constexpr int kStripBack = 5;
/// The large value mark sits a little right of and below the normal one.
constexpr Vec2 kLargerValueOffset{0.05f, -0.05f};

/// Numbers the requests for downloaded backs.
struct BackDownloads {
    int WorkIndex = 1;
};

SpritePtr BuiltInBack(int backId) {
    return ResLoad::Instance().GetAssetCache<Sprite>(fmt::format("card/texture/cardBack{}.png", backId));
}

}  // namespace

void CommonCardView::Describe(Fields& fields) {
    fields.Required("Back", &CommonCardView::Back).Required("Face", &CommonCardView::Face);
    fields.Required("Value", &CommonCardView::Value).Required("LargerValue", &CommonCardView::LargerValue);
    fields.Required("Suit", &CommonCardView::Suit).Required("BigSuit", &CommonCardView::BigSuit);
    fields.Required("Mask", &CommonCardView::Mask).Required("TopFlag", &CommonCardView::TopFlag);
    fields.Required("Token", &CommonCardView::Token);
}
ENGINE_COMPONENT(CommonCardView);

void CommonCardView::UpdateFaceUp(bool faceUp) {
    Back->GetNode().SetActive(!faceUp);
    Face->GetNode().SetActive(faceUp);
}

void CommonCardView::SetCardMaskVisible(bool visible) {
    Mask->GetNode().SetActive(visible);
}

void CommonCardView::ChangeNumShowState(bool larger) {
    Value->SetEnabled(!larger);
    LargerValue->GetNode().SetActive(larger);
    LargerValue->GetNode().SetLocalPosition(kLargerValueOffset);
}

void CommonCardView::UpdateCardFace(CardSuit suit, CardValue value) {
    const auto& utils = GetUtility<CardUtillity>();
    Face->Sprite = utils.GetFaceSprite();
    Mask->Sprite = utils.GetMaskSprite();
    // The paper and the mask are already set here, so an unknown card still gets both; its marks
    // keep their former sprites.
    if (suit == CardSuit::Unknow || value == CardValue::Unknow) return;
    Suit->Sprite = utils.GetSuitSprite(suit, value);
    BigSuit->Sprite = utils.GetBigSuitSprite(suit, value);
    // Both value renderers get the same sprite, so ChangeNumShowState can swap sizes without
    // looking it up again.
    Value->Sprite = LargerValue->Sprite = utils.GetValueSprite(value, suit);
}

void CommonCardView::UpdateCardBack(int backId) {
    // Raised before any branch, so even a built-in back outdates a running download: if request 3
    // is pending and this call makes the counter 4, the late sprite is dropped.
    const int request = ++backRequest_;
    // Whatever this back shows now, a journey photo still on its way must not land on it later.
    PushMapImageLoadManager::Instance().ForgetTarget(Back->GetNode());
    if (GetModel<GameModel>().Mode() == ENUM_GAME_MODE::strip) {
        Back->Sprite = BuiltInBack(kStripBack);
        return;
    }
    // An empty photo id means no photo, and the choice falls through to the theme back.
    if (const std::string photo = JourneyPhotoBack(); !photo.empty()) {
        PushMapImageLoadManager::Instance().LoadSprite(photo, PushMapImageType::CardBack, Back->GetNode());
        return;
    }
    if (backId == -1) backId = kDefaultBack;
    const auto& backs = GetModel<HallModel>().ThemeCardBackCfg;
    const auto entry = backs.find(backId);
    // An id that the theme table lacks leaves the present sprite in place.
    if (entry == backs.end()) return;
    if (entry->second.isLocal) {
        Back->Sprite = BuiltInBack(backId);
        return;
    }
    // The callback captures this, hence WhileAlive. A null sprite keeps the old back.
    const auto show = WhileAlive(this, [this, request](SpritePtr sprite) {
        if (sprite && request == backRequest_) Back->Sprite = std::move(sprite);
    });
    ResLoad::Instance().LoadLocalSprite(entry->second.url, show, std::to_string(Global<BackDownloads>().WorkIndex++));
}

/// A journey level shows its photo's back, and so does every game once the player has chosen a photo as the back.
std::string CommonCardView::JourneyPhotoBack() const {
    // A journey level never falls back to the player's chosen photo, even when its own id is
    // empty.
    if (GetModel<GameModel>().IsPushMapLevel()) return GetModel<PushMapActivityModel>().GetCurBgOrBackImgId();
    return GetModel<UserModel>().PlayerTempPushMapCardBack.Value();
}

void CommonCardView::UpdateCardFlag(bool needShow) {
    TopFlag->Sprite = CardUtillity::GetCardFlagSprite();
    TopFlag->GetNode().SetActive(needShow);
}

void CommonCardView::UpdateCardToken(int token) {
    StripFunction::SetClothSprite(token, Token->GetNode());
    // Exactly one of the two marks shows: token 2 hides the large suit, token 0 brings it back.
    Token->GetNode().SetActive(token > 0);
    BigSuit->GetNode().SetActive(token <= 0);
}

}  // namespace Tovrin::Klondike
