#pragma once

#include <map>
#include <optional>
#include <vector>

#include "klondike/events.h"
#include "table/cards_container.h"
#include "table/cards_num_tip.h"
#include "table/common_game_layer.h"
#include "table/pile_layout.h"
#include "table/placeholder_card.h"
#include "table/waste_fan.h"
#include "ui/result/game_result_data.h"

namespace Tovrin::Common {
struct CardsCongratulationAnimData;
}

namespace Tovrin::Klondike {

/// The player's settings as the table applies them to the running game.
struct GameSetting {
    bool Draw3 = false;
    bool LeftHand = false;
    bool QuickPlay = false;
    bool AutoHints = false;
};

/// The card table. It passes the player's actions to the rules as commands and moves its views as their events tell it,
/// so that after every handler its piles mirror the model's. Each group of members below has a source file of its own,
/// game_layer_<topic>.cpp, which also registers that topic's events.
class GameLayer final : public CommonGameLayer {
    /// The replay borrows the table's card effects.
    friend class GameSolution;

public:
    static void Describe(Fields& fields);

    bool CheckCanTouch() const override { return CanTouch && !isQuickPlaying_ && !isAutoCollection_; }
    CardsContainer& Pile(PilesType type) const { return *containers_.at(type); }
    /// The place of a card with so many cards beneath it.
    Vec2 GetTargetPos(PilesType type, int upCount = 0, int downCount = 0) const;

    KlondikeLayoutConfig LayoutConfig;
    Klondike::GameSetting GameSetting;
    /// Every card view of the deal, by card id.
    std::map<int, CardHandle> Cards;

    Handle<Node> PlaceholderContaner;
    Handle<Node> PileContainer;
    /// Cards are its children while they are dragged or fly, which draws them over the piles.
    Handle<Node> AnimationLayer;
    /// The dimmer, and the parent of what a hint shows.
    Handle<SpriteRenderer> HintLayer;

private:
    static constexpr float kQuickPlayWait = 0.2f;
    static constexpr float kFlightTime = 0.3f;

    // Set-up and layout
    void OnCreate() override;
    void Update() override;
    void OnEnterGame();
    void InitSettings() override;
    void ApplyDrawMode(bool draw3);
    void InitPos();
    void CreatePlaceHolders();
    Routine PlaceholderCardsAction();
    void RefreshMarker(PilesType type);
    void UpdateCardsNum();
    void OnSetLeftHand(const SetLeftHandEvent& e);
    void UpdateCardsBack(const CardBackFaceUpdate& e);
    void UpdateCardsNumSize();
    void SetCanTouch(const SetGameLayerCanTouchEvent& e) { CanTouch = e.CanTouch; }
    bool HasGame() const;
    bool IsRevealed() const;
    Vec2 NextSlot(PilesType type) const;

    // Deal
    void RegisterDealEvents();
    void ClearGameLayer() override;
    void ClearViews();
    void ClearGameState();
    void ClearAllCards();
    bool GetLevel(bool isRandom, bool isRestart) override;
    void OnChangeStartType(const ChangeStartTypeEvent& e);
    void OnStartDealCards(const StartDealEvent& e);
    Routine DealActions(std::string level);
    void StackDeck(const std::string& level);
    std::vector<CardList> TakeColumnsFromStock();
    void FinishDeal();
    CardHandle CreateDealCard(int id, bool faceUp, int tokenType);
    void OnCreateDealCard(const CreateDealCardEvent& e);
    void OnDealCard(const DealCardEvent& e);
    void OnRecoverCards(const RecoverCardsEvent& e);
    void RecoverPile(PilesType type, const CardIdsData& stored);

    // Drag
    void RegisterDragEvents();
    void OnCardDrag(const CommonCardDragEvent& e);
    void CardDrag();
    void OnCardDragEnd();
    std::vector<PilesType> DragCollisionResult() const;
    void RecoverDragCard();
    void OnCardClick(const CommonCardClickEvent& e);
    void OnCardsShake(const CardsShakeEvent& e);
    void FirstClick();

    // Moves
    void RegisterMoveEvents();
    void OnMoveCards(const MoveCardsEvent& e);
    void FlyRun(PilesType from, PilesType to, int count, void (GameLayer::*onLanded)(const CardHandle&, PilesType));
    void Punch(CommonCard& card, Vec2 target, float seconds);
    void Land(const CardHandle& card, PilesType pile);
    void LandMove(const CardHandle& card, PilesType pile);
    void PlayFoundationSound();
    void ShowRecoverCardAction(const CommonCard& card, Vec2 position);
    void CheckSourcePile(PilesType from);
    void OnOpenTableCard(const OpenTableCardEvent& e);
    void OnUndoEvent();
    void OnUndoMoveCards(const UndoMoveCardsEvent& e);
    void OnUndoOpenTableCard(const UndoOpenTableCardEvent& e);
    void LevelReport(PilesType from, PilesType to, int count);

    // Stock and waste
    void RegisterStockEvents();
    WasteFan Fan();
    int DrawCount() const { return GameSetting.Draw3 ? kShownWasteCards : 1; }
    void OnClickOpen();
    void OnClickOpenCard(const ClickOpenCardEvent& e);
    void DrawCard(int clothToken);
    void OnWasteBackCards(const WasteBackCardsEvent& e);
    void OnResetOpenCards();
    void OnWasteRepleteCards(const WasteRepleteCardsEvent& e);
    void OnUndoClickOpenCard(const UndoClickOpenCardEvent& e);
    void OnUndoResetOpenCard();

    // Hints
    void RegisterHintEvents();
    void StartHintTimeCount();
    void StopHintTimeCount() { hintCount_.Stop(); }
    Routine AutoHintTimeCount();
    void OnHintEvent();
    void OnShowHintEvent(const ShowHintEvent& e);
    Routine GameHint(std::vector<HintData> steps);
    Routine ShowDrawHint();
    void CreateHintAction(const HintData& step);
    void RecycleHintCards();
    void ClearHintLayer();
    void OnGameTouch();
    void OnSetAutoHints(const SetAutoHintsEvent& e);
    void OnNoSolution(const UpdateNoSolutionEvent& e) { isNoSolution_ = e.NoSolution; }

    // Automatic play
    void RegisterAutoPlayEvents();
    void CheckCanSendQuickPlay();
    Routine QuickPlay();
    void CancelQuickPlay();
    void StopQuickPlay();
    void OnQuickPlay(const QuickPlayEvent& e);
    void OnSetQuickPlay(const SetQuickPlayEvent& e);
    void OnShowAutoCollect();
    void OnAutoCollection();
    void ResumeAutoCollection() { needBlockAutoCollection_ = false; }
    void CancelAutoCollection();
    Routine AutoCollection();
    std::map<PilesType, int> FoundationSuits() const;
    void LiftForCollection(const CardHandle& card, PilesType foundation);
    void FlyToFoundation(const CardHandle& card);
    bool CountCollectedCard(PilesType from, PilesType foundation);
    void UpdatePilesView(PilesType type);
    void RelayPile(PilesType type, float seconds);

    // Wand and reveal
    void RegisterPropEvents();
    void OnUseMagicWand();
    void OnMagicWand(const MagicWandEvent& e);
    Vec2 WandLift(PilesType from) const;
    void FinishWandMove(const CardHandle& card, const MagicWandEvent& move);
    void CloseWandGap(const MagicWandEvent& move);
    void LookAllTableCards();
    void UnLookAllCards();
    void SetRevealed(bool revealed);
    Routine TurnHiddenCards(bool revealed);

    // Journey and strip
    void RegisterActivityEvents();
    bool IsJourney() const;
    bool IsJourneyTargetMet() const;
    void CollectWhenJourneyTargetMet();
    bool IsJourneyDecided() const;
    bool IsStrip() const;
    bool IsMagnifierActive() const;
    void CollectCloth(const CardHandle& card, int token);
    void TryJump(const CardHandle& card, PilesType type);
    void AllTargetCardDoJump();
    void CheckTaskAfter(float seconds);
    void TryChangeTableColumnSignView();
    void TryShowBlurBg();
    void OnChangePushMapPhotoCardBackEvent();
    void OnAllGameCardFadeEvent(const AllGameCardFadeEvent& e);

    // The solution
    void RegisterSolutionEvents();
    void OnClickSolution();
    void OnGetSolutionFailed();
    void OnHideForSolution(const SetGameLayerActiveEvent& e);
    void OnCloseSolution();

    // End of a game
    void RegisterEndEvents();
    void OnGameVictory();
    void WinNormalGame();
    void WinJourneyLevel();
    void WinStripLevel();
    void ShowCardResultAction(const CardsCongratulationAnimData& data);
    Routine DelayedShowResultLayer(float time);
    Routine EarnWin(bool isDaily);
    void ShowResultLayer();
    void OnGameLose();
    void OnOpenNoSolutionPanel();
    void OnCloseGameLosePanel();
    void OnLevelReport(const LevelReportEvent& e);
    void OnExitStripNewDealEvent() { Redeal(ENUM_AD_LOCATION::NewDealInterstitial, false, false); }

    PileLayout places_;
    std::map<PilesType, Handle<CardsContainer>> containers_;
    std::map<PilesType, Handle<PlaceholderCard>> placeholders_;
    Handle<CardsNumTip> cardsNumTip_;
    Handle<Node> columnSign_;

    /// The held card, then the cards that lie on it. Empty when nothing is dragged.
    CardList dragGroup_;
    /// From the held card to the finger.
    Vec2 dragOffset_{0};

    CardList hintCards_;
    Tween hintAction_;
    Handle<Node> drawHint_;

    RoutineHandle deal_, hintCount_, hint_, quickPlay_, autoCollection_, reveal_, delayedResult_;

    /// Picks the next of the rising foundation sounds.
    int moveFunctionIndex_ = 0;
    bool isFirstClickOrDrag_ = false;
    bool isQuickPlaying_ = false;
    bool isAutoCollection_ = false;
    bool needBlockAutoCollection_ = false;
    bool isCanUseMagicWand_ = true;
    /// A wand move is in the air.
    bool isWandPlaying_ = false;
    bool isStopAutoHint_ = false;
    bool isNoSolution_ = false;
    bool isDaily_ = false;
    bool isShowResultAction_ = false;
    /// What the result panel of the win on show will show, once the win is earned.
    std::optional<GameResultData> winResult_;
    /// A quick-play chain that the solution replay broke off, to pick up when the table is back.
    bool resumeQuickPlay_ = false;
};

}  // namespace Tovrin::Klondike
