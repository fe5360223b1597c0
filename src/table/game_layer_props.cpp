// The two props: the magic wand and the reveal.

#include <algorithm>

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/ui_kit.h"
#include "klondike/assist_commands.h"
#include "klondike/card_commands.h"
#include "klondike/commands_stack_utility.h"
#include "klondike/score_commands.h"
#include "klondike/timer_commands.h"
#include "table/game_layer.h"
#include "table/table_effects.h"

namespace Tovrin::Klondike {
namespace {

constexpr float kWandSwingTime = 1.1f;
/// How far the wand lifts a card before it flies.
constexpr float kWandLiftDistance = 150 / kPixelsPerUnit;
constexpr float kWandLiftTime = 0.5f;
constexpr float kWandFlipTime = 0.2f;
constexpr float kWandHoverTime = 0.3f;
constexpr float kWandSecondsPerUnit = 0.1f;
constexpr float kWandRelayTime = 0.2f;

constexpr float kFlipToMaskTime = 0.05f;
constexpr float kFlipInterval = 0.025f;

/// A card bound for a foundation rises on the straight way there, so that it never waits over another foundation.
Vec2 LiftTowards(Vec2 start, Vec2 end) {
    const Vec2 way = end - start;
    const float length = glm::length(way);
    return length <= kWandLiftDistance ? end : start + way * (kWandLiftDistance / length);
}

void SwingWandAt(Vec2 screenPos) {
    auto* panel = UIKit::OpenPanel(
        PrefabRes::GAME_MAGIC_WAND,
        {.Level = UILevel::AnimationUnder, .Action = PanelOpenAction::Normal, .OpenAudio = false, .CloseAudio = false});
    if (auto* wand = dynamic_cast<UseMagicWandAction*>(panel)) wand->ShowAction(screenPos);
}

}  // namespace

void GameLayer::RegisterPropEvents() {
    RegisterEvent<UseMagicWandEvent>(this, &GameLayer::OnUseMagicWand);
    RegisterEvent(this, &GameLayer::OnMagicWand);
    RegisterEvent<LookAllTableCardsEvent>(this, &GameLayer::LookAllTableCards);
    RegisterEvent<UnLookAllTableCardsEvent>(this, &GameLayer::UnLookAllCards);
}

void GameLayer::OnUseMagicWand() {
    if (!isCanUseMagicWand_ || isQuickPlaying_) return;
    isCanUseMagicWand_ = false;
    ClearHintLayer();
    FirstClick();
    SendCommand<UseMagicWandCommand>();
    SendCommand<ContinueCorePlayTimerCommand>();
}

void GameLayer::OnMagicWand(const MagicWandEvent& e) {
    GetUtility<CommandsStackUtility>().Clear();
    CanTouch = false;
    StopHintTimeCount();

    CardsContainer& source = Pile(e.From);
    const CardHandle card = (e.IsUp ? source.UpCards : source.DownCards).at(e.Index);
    const Vec2 end = NextSlot(e.To);
    const int order = Pile(e.To).GetTotalSize();
    source.Remove(card);
    Pile(e.To).AddUpCard(card);
    Node& node = card->GetNode();
    node.SetActive(true);
    card->SetColliderEnable(true);
    isWandPlaying_ = true;
    SwingWandAt(GameCamera->WorldToScreen(node.Position()));

    const Vec2 start = node.LocalPosition();
    const Vec2 lifted = IsFoundation(e.To) ? LiftTowards(start, end) : start + WandLift(e.From);
    tween::MakeSequence(*card)
        .AppendInterval(kWandSwingTime)
        .AppendCallback([this, card, order] {
            AudioKit::PlaySound(AudioRes::MAGIC_WAND);
            card->GetNode().SetParent(AnimationLayer.Get());
            card->SetSortingOrder(order);
        })
        .Append(tween::LocalMove(node, lifted, kWandLiftTime).Ease(Ease::OutBack))
        .AppendCallback([card] {
            if (!card->FaceUp) card->UpdateFaceUp(true, kWandFlipTime);
        })
        .AppendInterval(kWandHoverTime)
        .Append(tween::LocalMove(node, end, kWandSecondsPerUnit * glm::distance(lifted, end)))
        .OnComplete([this, card, e] { FinishWandMove(card, e); });
    // Counted with the move itself, which the command has stored: a game quit during the show keeps both.
    SendCommand<ChangeMoveStepCommand>();
    SendCommand<ChangeScoreCommand>(e.From, e.To);
    SendCommand<HoldCorePlayTimerWhenWonCommand>();
}

/// Out of a column upwards; off the stock or the waste towards the middle of the table.
Vec2 GameLayer::WandLift(PilesType from) const {
    if (from != PilesType::Waste && from != PilesType::Stock) return {0, kWandLiftDistance};
    return {GameSetting.LeftHand ? kWandLiftDistance : -kWandLiftDistance, 0};
}

void GameLayer::FinishWandMove(const CardHandle& card, const MagicWandEvent& move) {
    const bool collectsCloth = IsStrip() && move.TokenCard != kNoToken;
    if (collectsCloth) {
        CollectCloth(card, move.TokenCard);
        card->CardData.CardTokenType = kNoToken;
        // The cloth's flight to the picture gives touch back when it is over.
        SendEvent(SetGameLayerCanTouchEvent{false});
    }
    Pile(move.To).Adopt(card);
    card->SetColliderEnable(true);
    ShowRecoverCardAction(*card, card->GetNode().LocalPosition());
    CloseWandGap(move);

    if (!collectsCloth) CheckCanSendQuickPlay();
    isWandPlaying_ = false;
    SendCommand<CheckIsVictoryCommand>();
    if (!HasGame()) return;
    StartHintTimeCount();
    CanTouch = !collectsCloth;
    CollectWhenJourneyTargetMet();
    if (isNoSolution_) SendCommand<CheckHasVaildStepCommand>(GameSetting.Draw3);
    isCanUseMagicWand_ = true;
    TryJump(card, move.To);
}

void GameLayer::CloseWandGap(const MagicWandEvent& move) {
    if (move.From == PilesType::Waste) {
        if (move.IsUp) SendEvent(WasteRepleteCardsEvent{std::min(Pile(move.From).DownCount(), 1)});
    } else {
        RelayPile(move.From, kWandRelayTime);
        if (move.From != PilesType::Stock) SendCommand<CheckOpenTableCardCommand>(move.From, false);
    }
    // The reveal may have begun or ended while the card was in the air.
    if (IsTable(move.To)) RelayPile(move.To, kWandRelayTime);
    for (const PilesType pile : {move.From, move.To}) {
        Pile(pile).CheckShadows();
        RefreshMarker(pile);
    }
    UpdateCardsNum();
}

void GameLayer::LookAllTableCards() {
    if (IsRevealed()) return;
    ++GetModel<HallModel>().ThisLevelRevealUseCount;
    SetRevealed(true);
}

void GameLayer::UnLookAllCards() {
    SetRevealed(false);
}

void GameLayer::SetRevealed(bool revealed) {
    GetModel<HallModel>().isUsingPerspective = revealed;
    SendEvent(SetGameLayerCanTouchEvent{false});
    reveal_.Stop();
    reveal_ = StartRoutine(TurnHiddenCards(revealed));
}

/// Turns the face-down cards of the columns one by one, and the columns in reverse when they hide again.
Routine GameLayer::TurnHiddenCards(bool revealed) {
    auto columns = kTablePiles;
    if (!revealed) std::ranges::reverse(columns);
    for (const PilesType column : columns) {
        for (int i = 0; i < Pile(column).DownCount(); ++i) {
            Pile(column).DownCards[i]->FlipMaskFaceUp(revealed, kFlipToMaskTime);
            co_await WaitSeconds(kFlipInterval);
            RelayPile(column, kFlipToMaskTime);
        }
    }
    // A deal, a wand move or a collection that is under way gives touch back itself, and so does the end of a game.
    if (!IsDeal && !isWandPlaying_ && !isAutoCollection_ && HasGame() && !IsJourneyDecided()) {
        SendEvent(SetGameLayerCanTouchEvent{true});
    }
}

}  // namespace Tovrin::Klondike
