/*
 * Supplies the parts that tables share: pooled cards and the sequence that replaces one deal with
 * another. The restart, random and new-deal events pass through TryRedeal, which drops them unless
 * TakesADeal agrees, and then Redeal calls the derived layer's steps in a fixed order. IsDeal is
 * the gate that keeps two deals from overlapping.
 */
#include "table/common_game_layer.h"

#include "app/resource_tables.h"
#include "engine/engine.h"
#include "framework/ui/ui_kit.h"
#include "klondike/game_model.h"
#include "services/ads/ad_commands.h"

namespace Tovrin::Klondike {

void CommonGameLayer::Describe(Fields& fields) {
    fields.Required("Layout", &CommonGameLayer::Layout);
}

void CommonGameLayer::OnCreate() {
    GameCamera = &Camera::Main();
    GetModel<GameModel>().curGameLayer = this;
    RegisterEvent<RestartGameEvent>(this, &CommonGameLayer::OnRestart);
    RegisterEvent<RandomGameEvent>(this, &CommonGameLayer::OnRandomGame);
    RegisterEvent<NewDealGameEvent>(this, &CommonGameLayer::OnNewDealGame);
    RegisterEvent(this, &CommonGameLayer::OnSetGameActive);
}

CardHandle CommonGameLayer::CreateCard(const BaseCardData& data) {
    const CardHandle card = SafeObjectPool<CommonCard>::Instance().Allocate();
    // A pooled card may still carry the scale, visibility and alpha of its last use, so all three
    // are reset.
    card->GetNode().SetScale(kCardDefaultScale);
    card->GetNode().SetActive(true);
    card->SetAlpha(1);
    card->UpdateView(data);
    return card;
}

CardHandle CommonGameLayer::CloneCard(const CommonCard& card) {
    const CardHandle copy = CreateCard(card.GetCardDataClone());
    copy->UpdateFaceUp(card.FaceUp);
    copy->GetNode().SetPosition(card.GetNode().Position());
    copy->SetSortingOrder(card.SortingOrder());
    // The copy is only a picture and must not catch touches meant for the real card.
    copy->SetColliderEnable(false);
    return copy;
}

void CommonGameLayer::RecycleCard(const CardHandle& card) {
    SafeObjectPool<CommonCard>::Instance().Recycle(card.Get());
}

void CommonGameLayer::TryRedeal(ENUM_AD_LOCATION placement, bool isRandom, bool isRestart) {
    if (TakesADeal()) Redeal(placement, isRandom, isRestart);
}

void CommonGameLayer::Redeal(ENUM_AD_LOCATION placement, bool isRandom, bool isRestart) {
    // Raised before the advertisement and the clearing, so that a request arriving meanwhile is
    // refused.
    IsDeal = true;
    SendCommand<InterstitialAdCommand>(placement);
    InitSettings();
    ClearGameLayer();
    // A false answer reopens the gate at once, since no deal animation will follow to do it.
    IsDeal = GetLevel(isRandom, isRestart);
}

void CommonGameLayer::OnSetGameActive(const SetGameLayerActiveEvent& e) {
    GetNode().SetActive(e.Active);
    UIKit::HidePanel(PrefabRes::GAME_MENU);
    UIKit::HidePanel(PrefabRes::TOP_MENU);
}

bool TableTakesADeal(const GameModel& game) {
    return game.curGameLayer && game.curGameLayer->TakesADeal();
}

}  // namespace Tovrin::Klondike
