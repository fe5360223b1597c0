// Clearing the table, dealing, and laying a stored game out again.

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/engine.h"
#include "framework/audio/audio_kit.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "klondike/card_utillity.h"
#include "klondike/commands_stack_utility.h"
#include "klondike/deal_commands.h"
#include "klondike/game_commands.h"
#include "klondike/level_commands.h"
#include "klondike/popup_commands.h"
#include "klondike/result_commands.h"
#include "klondike/timer_commands.h"
#include "services/ads/ad_commands.h"
#include "services/ads/ad_sdk.h"
#include "strip/strip_queries.h"
#include "table/game_layer.h"

namespace Tovrin::Klondike {
namespace {

// Clears the table, deals a new game from a level string and rebuilds a stored one. A new deal
// first clears the old game, then runs as a routine that puts all the cards on the stock, takes
// the columns off it and flies them out one by one. A stored game skips the flights: each pile is
// laid straight from its saved ids. Both ways make their cards through CreateDealCard, which
// enters them in Cards, the map that clearing later empties. Touch stays off from the start of a
// deal until FinishDeal.
constexpr float kDealSoundDelay = 0.1f;
constexpr float kDealColumnGap = 0.04f;
// Covers the flights still in the air after the last column: a card for row 6 flies 0.2 + 6 *
// 0.025 = 0.35 seconds, less than this wait.
constexpr float kDealSettleTime = 0.5f;
constexpr float kDealFlightTime = 0.2f;
constexpr float kDealFlightTimePerRow = 0.025f;

// Gathers the token of every card in the table, face down or face up, under its id. Should an id
// come twice, emplace keeps the first token.
std::map<int, int> TokensById(const GameCards& table) {
    std::map<int, int> tokens;
    for (const auto& [type, pile] : table) {
        for (const CardItemData& card : pile.Down) tokens.emplace(card.Id, card.Token);
        for (const CardItemData& card : pile.Up) tokens.emplace(card.Id, card.Token);
    }
    return tokens;
}

}  // namespace

void GameLayer::RegisterDealEvents() {
    RegisterEvent(this, &GameLayer::OnStartDealCards);
    RegisterEvent(this, &GameLayer::OnChangeStartType);
    RegisterEvent(this, &GameLayer::OnCreateDealCard);
    RegisterEvent(this, &GameLayer::OnDealCard);
    RegisterEvent(this, &GameLayer::OnRecoverCards);
}

void GameLayer::ClearGameLayer() {
    // The listener is off for the whole clearing and comes back as the last step, when the views,
    // the state and the card count are all reset.
    SendEvent<TryUnRegisterPushMapListenerEvent>();
    SendCommand<ClearGameModelCommand>();
    GetUtility<CommandsStackUtility>().Clear();
    StopHintTimeCount();
    ClearViews();
    ClearGameState();
    UpdateCardsNum();
    SendEvent<TryRegisterPushMapListenerEvent>();
}

/// Takes every card off the table, and ends whatever was still going to move one.
void GameLayer::ClearViews() {
    // Routines are stopped before the cards go, or a deal still running would go on to move cards
    // that are already recycled.
    deal_.Stop();
    reveal_.Stop();
    CancelQuickPlay();
    CancelAutoCollection();
    ClearHintLayer();
    ClearAllCards();
}

void GameLayer::ClearAllCards() {
    dragGroup_.clear();
    // A wand move in the air ends with its card.
    isWandPlaying_ = false;
    // Cards is emptied before the first card is recycled, so nothing that runs meanwhile can find
    // a recycled card in it.
    for (const auto& [id, card] : std::exchange(Cards, {})) RecycleCard(card);
    for (const auto& [type, pile] : containers_) {
        pile->Clear();
        RefreshMarker(type);
    }
}

// Puts the flags and counters of one game back to their start values. isDaily_ is among them, so a
// new deal must set it after this has run.
void GameLayer::ClearGameState() {
    isFirstClickOrDrag_ = isDaily_ = isShowResultAction_ = isStopAutoHint_ = isNoSolution_ = false;
    isCanUseMagicWand_ = true;
    moveFunctionIndex_ = 0;
    auto& hall = GetModel<HallModel>();
    hall.isUsingPerspective = false;
    hall.ThisLevelRevealUseCount = 0;
    hall.ThisLevelRevealRewardCount = 0;
    SendCommand<GameModelReset>();
    GetModel<PushMapActivityModel>().ResetAdShowCount();
    SendCommand<StopCorePlayTimerCommand>();
    SendCommand<UnRegisterCorePlayTimerCommand>();
    SendCommand<UnRegisterPerspectiveTimerCommand>();
}

// Asks for a level by the current mode. The result tells whether a deal is running when the
// command returns, so a level that starts no deal gives false.
bool GameLayer::GetLevel(bool isRandom, bool isRestart) {
    GetModel<GameModel>().ClearHaveCutPushMapLevel();
    if (IsJourney()) {
        SendCommand<GetPushMapLevelCommand>();
    } else if (IsStrip()) {
        SendCommand<GetStripLevelCommand>();
    } else {
        SendCommand<TryRecoveryDrawStateCommand>();
        SendCommand<GetNormalLevelCommands>(isRandom, isRestart, GetModel<HallModel>().DrawThreeState);
    }
    return deal_.IsRunning();
}

void GameLayer::OnChangeStartType(const ChangeStartTypeEvent& e) {
    SendCommand<ChangeGameStartTypeCommand>(e.Type);
}

void GameLayer::OnStartDealCards(const StartDealEvent& e) {
    if (IsStrip()) {
        AdSdk::Instance().ChangeBlockBannerAdCount(1, true);
    } else {
        AdSdk::Instance().ChangeBlockBannerAdCount(-1, SendQuery<CheckPlayBannerAds>());
    }
    ClearGameLayer();
    // The deal's own modes hold over the settings, and over what the clearing has just stored.
    ApplyDrawMode(e.IsDraw3);
    auto& game = GetModel<GameModel>();
    // Set after ClearGameLayer, which has just put isDaily_ back to false.
    game.IsDaily = isDaily_ = e.IsDaily;
    game.SaveDailyData();

    SendCommand<ReportLevelEnterCommand>();
    // The handle is kept so that ClearViews can stop this deal when another one starts before it
    // ends.
    deal_ = StartRoutine(DealActions(e.Level));
    SendCommand<CheckSetPushMapCommand>();
    SendEvent<RefreshGameTopMenuEvent>();
    if (GetModel<HallModel>().IsBonusTimeForcePopBeenCut) SendCommand<CheckForcePopBonusTimeTipCommand>();
    TryChangeTableColumnSignView();
}

// The level is taken by value because the routine goes on over many frames, long after the event
// that brought the string is gone.
Routine GameLayer::DealActions(std::string level) {
    SendEvent<HideBlurBgEvent>();
    CanTouch = isCanUseMagicWand_ = false;
    StackDeck(level);
    co_await EndOfFrame();
    const std::vector<CardList> columns = TakeColumnsFromStock();
    co_await EndOfFrame();

    tween::After(*this, kDealSoundDelay, [] { AudioKit::PlaySound(AudioRes::GAME_DEAL); });
    SendEvent<StartDealCardEvent>();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (const CardHandle& card : columns[i]) {
            card->GetNode().SetActive(true);
            // columns[i] goes to kTablePiles[i], so the two lists must run in the same order.
            SendCommand<DealCardCommand>(kTablePiles[i], card, card->CardData.GetCardId());
        }
        co_await WaitSeconds(kDealColumnGap);
    }
    co_await WaitSeconds(kDealSettleTime);
    FinishDeal();
}

/// Fills the model's table, and puts all the views on the stock with the first card of the deal on top.
void GameLayer::StackDeck(const std::string& level) {
    SendCommand<CreateDealCardForOtherCommand>();
    SendCommand<DealActionCommand>(level);
    // Read only after DealActionCommand, since the tokens come from the table that the command
    // fills.
    const auto tokens = TokensById(GetModel<GameModel>().GameCards);
    for (const char symbol : level) {
        const int id = CardUtillity::GetCardIdByChar(symbol);
        // A symbol whose id is not in the model's table makes at() throw, so the level and the
        // model must hold the same cards.
        SendCommand<CreateDealCardCommand>(PilesType::Stock, CreateDealCard(id, false, tokens.at(id)));
    }
    Pile(PilesType::Stock).CheckShadows();
}

std::vector<CardList> GameLayer::TakeColumnsFromStock() {
    CardsContainer& stock = Pile(PilesType::Stock);
    std::vector<CardList> columns = stock.TakeDealColumns();
    stock.CheckShadows();
    return columns;
}

// Gives the table back to the player once the cards have landed, and starts the wait for an
// automatic hint.
void GameLayer::FinishDeal() {
    StartHintTimeCount();
    SendCommand<CheckOpenRuleCommand>();
    SendCommand<CheckOpenHitCloseAutoHintsCommand>();
    CanTouch = isCanUseMagicWand_ = true;
    IsDeal = false;
    UpdateCardsNum();
}

// Makes the view of one card and enters it in Cards under its id. An id that is already there is
// overwritten, so a table must be cleared before it is filled again. The collider starts off;
// RecoverPile turns it on for the cards that can be touched.
CardHandle GameLayer::CreateDealCard(int id, bool faceUp, int tokenType) {
    const auto& hall = GetModel<HallModel>();
    BaseCardData data{.BackId = hall.NowCardbackId, .FaceId = hall.NowCardFaceId, .CardTokenType = tokenType};
    data.SetCardID(id);
    data.HasFlag = IsJourney() && SendQuery<CheckTargetCardQuery>(id);
    CardHandle card = Cards[id] = CreateCard(data);
    card->GetNode().Name = fmt::format("Card_{}", id);
    card->UpdateFaceUp(faceUp);
    card->SetColliderEnable(false);
    return card;
}

void GameLayer::OnCreateDealCard(const CreateDealCardEvent& e) {
    CardsContainer& stock = Pile(PilesType::Stock);
    // Each new card goes under the ones before it, so the first symbol of the level ends on top.
    stock.InsertDownCard(0, e.Card);
    stock.Adopt(e.Card);
    e.Card->GetNode().SetLocalPosition(GetTargetPos(PilesType::Stock));
    // Matches the order in the pile: the first card gets kDeckSize - 1, the next kDeckSize - 2,
    // and so on downwards.
    e.Card->SetSortingOrder(kDeckSize - stock.DownCount());
}

void GameLayer::OnDealCard(const DealCardEvent& e) {
    CardsContainer& column = Pile(e.To);
    // The row and the slot are both read before the card is added; afterwards they would be those
    // of the next card.
    const int row = column.GetTotalSize();
    const Tween flight = e.Card->SlideTo(NextSlot(e.To), kDealFlightTime + kDealFlightTimePerRow * row);
    flight.Ease(Ease::InSine);
    e.Card->SetSortingOrder(row);
    column.AddDownCard(e.Card);
    column.Adopt(e.Card);
    // Refreshed after the card is in, so that the marker goes by the new content.
    RefreshMarker(e.To);
    // The model has had the column's last card face up from the start; this brings the view in line.
    if (row + 1 == static_cast<int>(e.To)) flight.OnComplete([this, to = e.To] { SendEvent(OpenTableCardEvent{to}); });
}

void GameLayer::OnRecoverCards(const RecoverCardsEvent& e) {
    TryChangeTableColumnSignView();
    if (const auto& level = GetModel<LevelModel>().CurLevel) SendEvent(DebugShowLevelEvent{*level});
    if (IsStrip()) AdSdk::Instance().ChangeBlockBannerAdCount(1, SendQuery<CheckPlayBannerAds>());
    isDaily_ = e.IsDaily;
    ApplyDrawMode(e.IsDraw3);

    for (const auto& [type, stored] : e.GameCards) RecoverPile(type, stored);
    StartHintTimeCount();
    UpdateCardsNum();
    CanTouch = true;

    if (IsStrip() && IsMagnifierActive()) OnAllGameCardFadeEvent({.show = false, .fadeTime = 0});
}

// Lays one stored pile, the face-down cards first. Each card is added only after lay has used the
// pile's count for its sorting order and, outside the waste, its slot.
void GameLayer::RecoverPile(PilesType type, const CardIdsData& stored) {
    CardsContainer& pile = Pile(type);
    const bool isWaste = type == PilesType::Waste;
    const auto lay = [&](const CardItemData& item, bool faceUp, Vec2 position) {
        CardHandle card = CreateDealCard(item.Id, faceUp, IsFoundation(type) ? kNoToken : item.Token);
        card->SetSortingOrder(pile.GetTotalSize());
        pile.Adopt(card);
        card->GetNode().SetLocalPosition(position);
        return card;
    };
    for (const CardItemData& item : stored.Down) {
        // The down list of the waste holds cards that lie face up all the same, all at one
        // position.
        const CardHandle card = lay(item, isWaste, isWaste ? places_.GetWasteDownPos() : NextSlot(type));
        if (IsTable(type) && IsRevealed()) card->FlipMaskFaceUp(true, 0);
        pile.AddDownCard(card);
    }
    for (const CardItemData& item : stored.Up) {
        const int index = pile.UpCount();
        // Taken from the stored pile, because the waste positions depend on the final count while
        // the pile itself is still growing.
        const int total = stored.GetUpCount();
        const CardHandle card = lay(item, true, isWaste ? places_.GetWasteUpPos(index, total) : NextSlot(type));
        // In the waste only the last card can be touched: of three, indexes 0 and 1 stay off and 2
        // is on. Other piles turn on every face-up card.
        card->SetColliderEnable(!isWaste || index == total - 1);
        pile.AddUpCard(card);
    }
    pile.CheckShadows();
    RefreshMarker(type);
}

}  // namespace Tovrin::Klondike
