#include "klondike/assist_commands.h"

#include <algorithm>

#include "app/events.h"
#include "app/user_model.h"
#include "engine/core/log.h"
#include "framework/architecture/property.h"
#include "framework/audio/audio_kit.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "klondike/card_commands.h"
#include "klondike/pile_moves.h"
#include "klondike/timer_commands.h"
#include "strip/strip_queries.h"

namespace Tovrin::Klondike {

void GameHintCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    if (!IsAuto) {
        game.UseHintCount = HeldSum(game.UseHintCount, 1);
        game.SaveHintCount();
    }
    const bool isStuck = game.NoSolution && game.GameCards[PilesType::Stock].Down.empty();
    if (!isStuck) hints_ = RuleUtility::MultistepHint(game.GameCards);
}

void GameHintCommand::HandleEvent() {
    if (hints_.empty()) return SendEvent<OpenNoSolutionPanelEvent>();
    if (!IsAuto) AudioKit::PlaySound(AudioRes::GAME_HINT);
    SendEvent(ShowHintEvent{hints_});
}

void CheckCanQuickPlayCommand::HandleModelData() {
    const auto& table = GetModel<GameModel>().GameCards;
    canAutoCollection_ = !table.empty() && RuleUtility::CanAutoCollection(table, needDrew3);
    if (!canAutoCollection_ && needQuickPlay) move_ = RuleUtility::CanQuickPlay(table);
}

void CheckCanQuickPlayCommand::HandleEvent() {
    auto& game = GetModel<GameModel>();
    if (canAutoCollection_ && needQuickPlay) {
        // First, because the event collects a card at once, and that move must not count against a step limit.
        game.AutoCollectionBeforeMoves = game.Moves.Value();
        SendEvent<AutoCollectionEvent>();
    } else if (canAutoCollection_) {
        SendEvent<ShowAutoCollectEvent>();
    } else if (move_) {
        SendCommand<MoveCardsCommand>(move_->From, move_->To, cards[move_->CardId], 1, needDrew3);
        game.ValidMoves -= 1;
        ++game.QuickPlayCount;
    }
}

void CheckIsVictoryCommand::HandleEvent() {
    if (RuleUtility::IsGameVictory(GetModel<GameModel>().GameCards)) SendEvent<GameVictoryEvent>();
}

void CheckHasVaildStepCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    hasSolution_ = RuleUtility::HasValidStep(game.GameCards, IsDraw3);
    const bool wasStuck = std::exchange(game.NoSolution, !hasSolution_);
    if (hasSolution_) return;
    if (!wasStuck) {
        game.DeadCount = HeldSum(game.DeadCount, 1);
        game.SaveDeadCount();
    }
    GetModel<UserModel>().IsLastLevelDeadEnd = true;
    if (game.StockCountWhenFirstDeadEnd.Value() == 0) {
        for (const auto column : kTablePiles) game.StockCountWhenFirstDeadEnd += game.GameCards[column].GetTotalCount();
    }
}

void CheckHasVaildStepCommand::HandleEvent() {
    if (!hasSolution_ && ShowDlg) SendEvent<OpenNoSolutionPanelEvent>();
    SendEvent(UpdateNoSolutionEvent{!hasSolution_});
}

void CheckSafeVaildStepCommand::HandleModelData() {
    const auto& table = GetModel<GameModel>().GameCards;
    if (RuleUtility::IsWasteAndStockEmpty(table) && !RuleUtility::CanAutoCollection(table, IsDraw3)) {
        SendCommand<CheckHasVaildStepCommand>(IsDraw3);
    }
}

void CheckRecoverCardsCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    // A won game clears its table in the frame that wins, so a won table that is still stored is a win that a kill cut
    // off before it was counted: it is laid out again and won.
    canRecover_ = !game.GameCards.empty();
    if (!canRecover_) return;
    if (const auto& deal = GetModel<LevelModel>().CurLevel) Draw3 = deal->IsDraw3;
    game.SetDraw3(Draw3);
    // The wand's show turns up the card under the one it took only at its end, which a quit may have cut off.
    for (const auto type : kTablePiles) {
        if (!RuleUtility::CanFlipTopCard(game.GameCards, type)) continue;
        auto& column = game.GameCards.Ensure(type);
        MoveRun(column.Down, column.Up, 1);
        game.SaveGameCardsData();
    }
}

void CheckRecoverCardsCommand::HandleEvent() {
    const auto& game = GetModel<GameModel>();
    if (game.IsPushMapLevel() && !game.GameCards.empty() && SendQuery<CheckPushMapLevelInterruptQuery>() &&
        !IsJourneyWinCutShort()) {
        SendEvent(NewDealGameEvent{ENUM_GAME_MODE::pushMap});
    } else if (HasTokenFaceUp()) {
        SendEvent(NewDealGameEvent{ENUM_GAME_MODE::strip});
    } else if (canRecover_) {
        Resume();
    } else {
        if (game.HaveCutPushMapLevel.Value()) SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::cut);
        SendEvent<NewDealGameEvent>();
    }
}

/// A journey level whose target the table meets ends with its win; one still stored lost that win to a kill.
bool CheckRecoverCardsCommand::IsJourneyWinCutShort() const {
    return SendQuery<CheckPushMapLevelSuccessQuery>() && !SendQuery<CheckPushMapTaskEndQuery>();
}

bool CheckRecoverCardsCommand::HasTokenFaceUp() const {
    const auto hasToken = [this](const CardItemData& card) { return SendQuery<IsCurStripTokenQuery>(card.Token); };
    return std::ranges::any_of(GetModel<GameModel>().GameCards, [&](const GameCards::Entry& pile) {
        return pile.first != PilesType::Waste && std::ranges::any_of(pile.second.Up, hasToken);
    });
}

void CheckRecoverCardsCommand::Resume() {
    const auto& game = GetModel<GameModel>();
    const bool canAutoCollection = RuleUtility::CanAutoCollection(game.GameCards, Draw3);
    SendEvent(RecoverCardsEvent{game.GameCards, game.IsDaily, forSetHand, Draw3});
    SendEvent(UpdateSolutionBtnViewEvent{!game.IsPushMapLevel() && !SendQuery<CheckStripModelQuery>()});
    if (game.TimeCount.Value() > 0) SendCommand<StartCorePlayTimerCommand>(forSetHand);
    if (canAutoCollection) SendEvent<ShowAutoCollectEvent>();
    // A picture whose end a kill cut off is won here, on the clock that gives the win its time and that the win stops.
    if (SendQuery<CheckStripWinQuery>()) SendEvent<GameVictoryEvent>();
    SendCommand<CheckIsVictoryCommand>();
    if (game.IsPushMapLevel()) SendCommand<CheckPushMapTaskSuccessCommand>();
}

void UseMagicWandCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    move_ = RuleUtility::UseMagicWand(game.GameCards);
    if (!move_) return;
    auto& source = game.GameCards.Ensure(move_->From);
    auto card = (move_->IsUp ? source.Up : source.Down)[move_->Index];
    source.TryRemoveById(card.Id);
    if (move_->From == PilesType::Waste && move_->IsUp) BringWasteUp(source, 1);
    if (SendQuery<IsCurStripTokenQuery>(card.Token)) tokenCard_ = std::exchange(card.Token, kNoToken);
    game.GameCards.Ensure(move_->To).Up.push_back(card);
    game.UseMagicWandCount = HeldSum(game.UseMagicWandCount, 1);
    game.SaveMagicWandCount();
    game.SaveGameCardsData();
}

void UseMagicWandCommand::HandleEvent() {
    if (!move_) return Log::Error("Use Magic Wand Error!!!");
    SendEvent(MagicWandEvent{move_->From, move_->To, move_->IsUp, move_->Index, tokenCard_});
}

}  // namespace Tovrin::Klondike
