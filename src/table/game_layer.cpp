/*
 * Builds the Klondike table and keeps its layout and settings in step with the player's choices.
 * OnCreate indexes the piles and subscribes the handlers; OnEnterGame then loads the settings,
 * computes the places and asks for the stored cards. Positions come from places_, which InitPos
 * must rebuild whenever the hand changes. Piles and markers are looked up by type with at(), so a
 * type missing from those maps throws.
 */
#include "table/game_layer.h"

#include "app/hall_model.h"
#include "engine/engine.h"
#include "klondike/assist_commands.h"
#include "klondike/card_utillity.h"
#include "klondike/commands_stack_utility.h"
#include "klondike/game_commands.h"
#include "klondike/popup_commands.h"
#include "table/table_templates.h"

namespace Tovrin::Klondike {
namespace {

constexpr float kMarkerInterval = 0.05f;

}  // namespace

void GameLayer::Describe(Fields& fields) {
    CommonGameLayer::Describe(fields);
    fields.Required("PlaceholderContaner", &GameLayer::PlaceholderContaner);
    fields.Required("PileContainer", &GameLayer::PileContainer);
    fields.Required("AnimationLayer", &GameLayer::AnimationLayer).Required("HintLayer", &GameLayer::HintLayer);
}
ENGINE_COMPONENT(GameLayer);

void GameLayer::OnCreate() {
    CommonGameLayer::OnCreate();
    // Filled first, because the markers are made from this map and UpdateCardsNum looks up the
    // stock in it.
    for (CardsContainer* pile : PileContainer->GetAllInChildren<CardsContainer>()) containers_[pile->PilesType] = pile;
    CreatePlaceHolders();
    cardsNumTip_ = &CardUtillity::GetCardsNumObject();
    cardsNumTip_->GetNode().SetParent(&Layout->GetNode(), false);
    UpdateCardsNum();
    Instantiate(GAME_FLY_AD, &GetNode());

    RegisterEvent<EnterGameEvent>(this, &GameLayer::OnEnterGame);
    RegisterEvent<SetLargerNumEvent>(this, &GameLayer::UpdateCardsNumSize);
    RegisterEvent(this, &GameLayer::OnSetLeftHand);
    RegisterEvent(this, &GameLayer::UpdateCardsBack);
    RegisterEvent(this, &GameLayer::SetCanTouch);
    RegisterDealEvents();
    RegisterDragEvents();
    RegisterMoveEvents();
    RegisterStockEvents();
    RegisterHintEvents();
    RegisterAutoPlayEvents();
    RegisterPropEvents();
    RegisterActivityEvents();
    RegisterEndEvents();
    RegisterSolutionEvents();
}

void GameLayer::Update() {
    if (Input().KeyUp(Key::Z)) {
        Log::Info("撤销开始----------------");
        SendEvent<GameUndoEvent>();
    }
    CardDrag();
}

void GameLayer::OnEnterGame() {
    // The settings come before the layout, which needs LeftHand, and before the recovery command,
    // which is given Draw3.
    InitSettings();
    InitPos();
    // The markers appear in a routine of their own, so the recovery below does not wait for them.
    StartRoutine(PlaceholderCardsAction());
    SendCommand<CheckRecoverCardsCommand>(GameSetting.Draw3);
    GetUtility<CommandsStackUtility>().RecoverStack();
    SendCommand<CheckOpenPushMapUnlockTipCommand>();
}

void GameLayer::InitSettings() {
    const auto& hall = GetModel<HallModel>();
    // The hall stores the right hand, the table the left, hence the negation.
    GameSetting.LeftHand = !hall.RightHandState;
    GameSetting.QuickPlay = hall.QuickPlayState;
    GameSetting.AutoHints = hall.AutoHintsState;
    ApplyDrawMode(hall.DrawThreeState);
}

void GameLayer::ApplyDrawMode(bool draw3) {
    GameSetting.Draw3 = draw3;
    SendCommand<UpdateDraw3Command>(draw3);
}

void GameLayer::InitPos() {
    // This moves the markers and the stock counter but no cards; OnSetLeftHand clears the card
    // views and has them recovered for that reason.
    places_ = PileLayout(LayoutConfig, Layout->Size(), GameSetting.LeftHand);
    for (const auto& [pile, marker] : placeholders_) marker->GetNode().SetLocalPosition(places_.Base(pile));
    cardsNumTip_->GetNode().SetLocalPosition(places_.Base(PilesType::Stock));
    cardsNumTip_->SetLeftOrRight(GameSetting.LeftHand);
}

void GameLayer::CreatePlaceHolders() {
    for (const auto& [pile, container] : containers_) {
        // The waste has no marker, so placeholders_ must not be asked for it; RefreshMarker tests
        // the type before its lookup.
        if (pile == PilesType::Waste) continue;
        PlaceholderCard& marker = MakePileMarker(pile, container->GetNode(), *PlaceholderContaner);
        marker.GetNode().SetActive(false);
        marker.CanTouch = pile == PilesType::Stock;
        placeholders_[pile] = &marker;
    }
}

Routine GameLayer::PlaceholderCardsAction() {
    const bool show = !(IsStrip() && IsMagnifierActive());
    const auto appear = [this, show](PilesType pile) {
        placeholders_.at(pile)->GetNode().SetActive(true);
        placeholders_.at(pile)->StartAction(show);
    };
    // The stock marker is only switched on; the others also run their start action.
    placeholders_.at(PilesType::Stock)->GetNode().SetActive(true);
    for (std::size_t i = 0; i < kTablePiles.size(); ++i) {
        // Foundations and columns appear in pairs while foundations last: passes 0 to 3 show one
        // of each, later passes a column alone, 0.05 seconds apart.
        if (i < kFoundationPiles.size()) appear(kFoundationPiles[i]);
        appear(kTablePiles[i]);
        co_await WaitSeconds(kMarkerInterval);
    }
}

/// A column's or a foundation's marker takes drops exactly while the pile is empty.
void GameLayer::RefreshMarker(PilesType type) {
    if (IsTable(type) || IsFoundation(type)) placeholders_.at(type)->SetColliderEnable(Pile(type).GetTotalSize() == 0);
}

void GameLayer::UpdateCardsNum() {
    cardsNumTip_->UpdateNum(Pile(PilesType::Stock).GetTotalSize());
}

void GameLayer::OnSetLeftHand(const SetLeftHandEvent& e) {
    // An unchanged hand must not throw away the views and any animation in progress.
    if (e.LeftHand == GameSetting.LeftHand) return;
    GameSetting.LeftHand = e.LeftHand;
    // Read before ClearViews, so that the answer describes the deal as it was when the event came.
    const bool wasDealing = deal_.IsRunning();
    ClearViews();
    InitPos();
    // Whatever was being animated went with the views; the model already holds its outcome.
    CanTouch = isCanUseMagicWand_ = true;
    // IsDeal is lowered only for a deal whose routine was running, as that routine can no longer
    // reach its end. Otherwise the flag keeps its value.
    if (wasDealing) IsDeal = false;
    // Sent last, so that recovered cards are placed by the new layout.
    SendCommand<CheckRecoverCardsCommand>(GameSetting.Draw3, true);
}

void GameLayer::UpdateCardsBack(const CardBackFaceUpdate& e) {
    for (const auto& [id, card] : Cards) card->UpdateView(e.cbId, e.cfId);
}

void GameLayer::UpdateCardsNumSize() {
    for (const auto& [id, card] : Cards) card->UpdateCardNumSize();
}

/// False between a win and the next deal.
bool GameLayer::HasGame() const {
    return !GetModel<GameModel>().GameCards.empty();
}

bool GameLayer::IsRevealed() const {
    return GetModel<HallModel>().isUsingPerspective;
}

Vec2 GameLayer::GetTargetPos(PilesType type, int upCount, int downCount) const {
    return places_.GetTargetPos(type, upCount, downCount, IsRevealed());
}

Vec2 GameLayer::NextSlot(PilesType type) const {
    // Call this before adding the card to the pile. With 2 cards face down and 3 face up it gives
    // the sixth place; after the addition it would give the seventh.
    return GetTargetPos(type, Pile(type).UpCount(), Pile(type).DownCount());
}

}  // namespace Tovrin::Klondike
