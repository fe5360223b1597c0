/*
 * Replays a solved deal on a table of its own, borrowing layout, settings and the punch effect
 * from the game's table. An event brings the deal string and the steps; once these are parsed, one
 * routine stacks and deals the deck and a second one performs the steps, waiting while paused and
 * reporting progress. The routines and the event handlers share the piles, the cards and the move
 * counter, so closing or restarting stops the routines before the cards are cleared. A restart
 * keeps the parsed steps, the piles and the markers, while closing drops piles and markers.
 */
#include "table/game_solution.h"

#include <algorithm>

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/engine.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/log_utils.h"
#include "klondike/card_utillity.h"
#include "table/game_layer.h"
#include "table/table_effects.h"
#include "ui/panel_data.h"

namespace Tovrin::Klondike {
namespace {

constexpr float kDealSoundDelay = 0.1f;
constexpr float kDealFlightTime = 0.2f;
constexpr float kDealFlightTimePerRow = 0.025f;
constexpr float kDealColumnGap = 0.04f;
constexpr float kDealSettleTime = 1;
constexpr int kRisingSounds = 9;
/// The last card onto the foundations rings the highest sound.
constexpr int kLastFoundationMove = 51;
// Lies just above the repeating sounds 0 to 8, so the modulo never yields it.
constexpr int kFinalSound = 9;

}  // namespace

void GameSolution::Describe(Fields& fields) {
    fields.Required("PlaceholderContaner", &GameSolution::PlaceholderContaner);
    fields.Required("PileContainer", &GameSolution::PileContainer);
    fields.Required("AnimationLayer", &GameSolution::AnimationLayer);
}
ENGINE_COMPONENT(GameSolution);

void GameSolution::OnCreate() {
    RegisterEvent(this, &GameSolution::OnGameSolution);
    RegisterEvent(this, &GameSolution::OnPauseEvent);
    RegisterEvent<GameSolutionCloseEvent>(this, &GameSolution::OnExitSolution);
    RegisterEvent<GamseSolutionAgainEvent>(this, &GameSolution::OnGamseSolutionAgain);
    RegisterEvent(this, &GameSolution::OnGameSolutionTimeScale);
}

void GameSolution::OnGameSolution(const GameSolutionEvent& e) {
    Init();
    auto steps = SolutionUtility::Parse(e.solution);
    if (!steps || !IsDealString(e.levelid)) {
        LogUtils::LogError("The solution of \"" + e.levelid + "\" cannot be replayed");
        // The same event reaches the game's table, which shows itself again, and OnExitSolution
        // here, which undoes what Init() has set up.
        return SendEvent<GameSolutionCloseEvent>();
    }
    Commands = std::move(*steps);
    totalMove = 0;
    // Counts single repeats: steps with Repeat 3 and 1 make 4 moves. The replay advances curMove
    // once per repeat too, so a complete replay ends at this total.
    for (const SolutionCommand& step : Commands) totalMove += step.Repeat;
    curLevelId = e.levelid;
    OpenMenu();
    StartRoutine(DealActions(curLevelId));
}

void GameSolution::OnExitSolution() {
    pause = false;
    MoveFunctionIndex = 0;
    // The routines have to stop before the cards and piles go, or a waiting one would resume on
    // piles that are no longer there.
    StopAllRoutines();
    ClearCards();
    containers.clear();
    // The map is emptied along the way, which makes the next InitPlaceholderCards build new
    // markers.
    for (const auto& [pile, marker] : std::exchange(placeholders, {})) {
        if (marker) marker->GetNode().Destroy();
    }
}

void GameSolution::OnGamseSolutionAgain() {
    GameLayer->GetNode().SetActive(false);
    StopAllRoutines();
    MoveFunctionIndex = 0;
    ClearCards();
    // Reset before OpenMenu, which passes the counter on to the menu.
    curMove = 0;
    pause = false;
    OpenMenu();
    StartRoutine(DealActions(curLevelId));
}

// The order matters: the markers are made from the containers and placed by the layout, so both
// must be ready before them.
void GameSolution::Init() {
    curMove = 0;
    InitContainer();
    places_ = PileLayout(GameLayer->LayoutConfig, GameLayer->Layout->Size(), GameLayer->GameSetting.LeftHand);
    InitPlaceholderCards();
}

void GameSolution::InitContainer() {
    // Each container is keyed by the pile type it carries itself, so two of the same type would
    // leave only the later one in the map.
    for (CardsContainer* pile : PileContainer->GetAllInChildren<CardsContainer>()) containers[pile->PilesType] = pile;
}

void GameSolution::InitPlaceholderCards() {
    // Markers survive a repeated Init() and are then merely placed again. The waste gets none.
    if (placeholders.empty()) {
        for (const auto& [pile, container] : containers) {
            if (pile == PilesType::Waste) continue;
            PlaceholderCard& marker = MakePileMarker(pile, container->GetNode(), *PlaceholderContaner);
            marker.CanTouch = false;
            marker.SetColliderEnable(false);
            placeholders[pile] = &marker;
        }
    }
    // The hand may have changed since the markers were made.
    for (const auto& [pile, marker] : placeholders) {
        marker->GetNode().SetLocalPosition(GetTargetPos(pile));
        marker->GetNode().SetActive(true);
    }
}

void GameSolution::ClearCards() {
    // The piles let go of the cards before these are recycled, so no container keeps a card that
    // is no longer in play.
    for (const auto& [type, pile] : containers) pile->Clear();
    for (const auto& [id, card] : std::exchange(Cards, {})) CommonGameLayer::RecycleCard(card);
}

void GameSolution::OpenMenu() const {
    UIKit::OpenPanel(PrefabRes::GAME_SOLUTION_MENU,
                     {.Level = UILevel::Menu,
                      .Action = PanelOpenAction::Normal,
                      .Data = GameSolutionData{.CurMoves = curMove, .TotalMoves = totalMove},
                      .IsReport = false,
                      .OpenAudio = false,
                      .CloseAudio = false});
}

WasteFan GameSolution::Fan() const {
    return {Pile(PilesType::Waste), Pile(PilesType::Stock), places_, Scaled(kRelayTime)};
}

Vec2 GameSolution::GetTargetPos(PilesType pile, int upCount, int downCount) const {
    return places_.GetTargetPos(pile, upCount, downCount, false);
}

// Takes the id by value, because the routine goes on after its caller has returned and must own
// the text.
Routine GameSolution::DealActions(std::string levelId) {
    co_await NextFrame();
    StackDeck(levelId);
    co_await NextFrame();
    CardsContainer& stock = Pile(PilesType::Stock);
    const std::vector<CardList> columns = stock.TakeDealColumns();
    stock.CheckShadows();
    tween::After(*this, Scaled(kDealSoundDelay), [] { AudioKit::PlaySound(AudioRes::GAME_DEAL); });
    for (std::size_t i = 0; i < columns.size(); ++i) {
        DealColumns(columns, static_cast<int>(i));
        co_await WaitSeconds(Scaled(kDealColumnGap));
    }
    co_await WaitSeconds(Scaled(kDealSettleTime));
    StartRoutine(StartSolution());
}

void GameSolution::StackDeck(const std::string& levelId) {
    const auto& hall = GetModel<HallModel>();
    CardsContainer& stock = Pile(PilesType::Stock);
    for (const char symbol : levelId) {
        BaseCardData data{.BackId = hall.NowCardbackId, .FaceId = hall.NowCardFaceId};
        data.SetCardID(CardUtillity::GetCardIdByChar(symbol));
        const CardHandle card = Cards[data.GetCardId()] = CommonGameLayer::CreateCard(data);
        card->GetNode().Name = fmt::format("Card_{}", data.GetCardId());
        card->UpdateFaceUp(false);
        card->SetColliderEnable(false);
        card->CanTouch = false;
        // Each new card goes underneath, so the first symbol of the string ends up last in the
        // list, where cards are drawn from.
        stock.InsertDownCard(0, card);
        stock.Adopt(card);
        card->GetNode().SetLocalPosition(GetTargetPos(PilesType::Stock));
        // Falls as the stock grows, to match the list: the first card gets kDeckSize - 1 and stays
        // in front of those put under it.
        card->SetSortingOrder(kDeckSize - stock.DownCount());
    }
    stock.CheckShadows();
}

void GameSolution::DealColumns(const std::vector<CardList>& columns, int index) {
    const PilesType pile = kTablePiles.at(static_cast<std::size_t>(index));
    CardsContainer& column = Pile(pile);
    for (const CardHandle& card : columns[static_cast<std::size_t>(index)]) {
        const int row = column.GetTotalSize();
        card->GetNode().SetActive(true);
        card->SetSortingOrder(row);
        column.AddDownCard(card);
        column.Adopt(card);
        // Lower rows fly longer: before scaling, row 0 takes 0.2 seconds and row 6 takes 0.2 + 6 *
        // 0.025 = 0.35.
        const Tween flight =
            card->SlideTo(GetTargetPos(pile, 0, row), Scaled(kDealFlightTime + kDealFlightTimePerRow * row));
        flight.Ease(Ease::InSine);
        // Relies on a column's enum value being the number of cards dealt to it. In the column
        // with value 7 the card in row 6 is the last, and its landing turns it up.
        if (row + 1 == static_cast<int>(pile)) flight.OnComplete([this, pile] { Uncover(pile); });
    }
}

Routine GameSolution::StartSolution() {
    bool possible = true;
    for (std::size_t i = 0; i < Commands.size() && possible; ++i) {
        const SolutionCommand step = Commands[i];
        LogUtils::LogFormat("RX:Index:{}", curMove);
        for (int r = 0; r < step.Repeat && possible; ++r) {
            // The pause is tested between moves, so a move in progress still finishes its flight.
            co_await WaitUntil([this] { return !pause; });
            // Advances before the move is tried, so progress and the error message count from 1.
            ++curMove;
            LogUtils::LogFormat("RX:{}", curMove);
            possible = CommandHandle(static_cast<PilesType>(step.From), static_cast<PilesType>(step.To), step.Count);
            if (!possible) {
                LogUtils::LogError(fmt::format("The solution of \"{}\" cannot make move {}", curLevelId, curMove));
                break;
            }
            SendEvent(GameSolutionProgressEvent{.Total = totalMove, .Cur = curMove});
            co_await WaitSeconds(Scaled(intervalTime));
        }
    }
    co_await NextFrame();
    // Reached after the last step and also after a step that could not be made.
    UIKit::OpenPanel(PrefabRes::GAME_SOLUTION_TIP, {.OpenAudio = false});
}

bool GameSolution::CommandHandle(PilesType from, PilesType to, int count) {
    if (!CanPerform(from, to, count)) return false;
    if (from == PilesType::Stock && to == PilesType::Waste) {
        AudioKit::PlaySound(AudioRes::GAME_OPEN_CARD);
        // A short stock gives what it has: with 2 cards left and a count of 3, two are drawn. With
        // none left the step turns the waste over and draws nothing; drawing then takes a further
        // step.
        const int draw = std::min(Pile(PilesType::Stock).GetTotalSize(), count);
        draw > 0 ? Draw(draw) : Fan().TurnOver(Scaled(resetCardTime));
    } else {
        MoveCards(from, to, count);
    }
    return true;
}

/// A step of a solution that belongs to another deal would take cards that are not there.
bool GameSolution::CanPerform(PilesType from, PilesType to, int count) const {
    if (count < 1 || from == to) return false;
    if (from == PilesType::Stock && to == PilesType::Waste) {
        // One of the two piles may be empty, since an empty stock is refilled from the waste; with
        // both empty there is nothing to do.
        return Pile(PilesType::Stock).GetTotalSize() + Pile(PilesType::Waste).GetTotalSize() > 0;
    }
    // The stock gives cards to the waste only. From other piles just the open cards count, so a
    // step can never take a hidden one.
    return from != PilesType::Stock && Pile(from).UpCount() >= count;
}

void GameSolution::Draw(int draw) {
    CardsContainer& stock = Pile(PilesType::Stock);
    CardsContainer& waste = Pile(PilesType::Waste);
    for (int i = 0; i < draw; ++i) {
        const CardHandle card = stock.GetDownLast();
        stock.Remove(card);
        waste.AddUpCard(card);
        card->GetNode().SetActive(true);
        card->UpdateFaceUp(true, Scaled(openCardTime));
        waste.Adopt(card);
        card->SetSortingOrder(waste.GetTotalSize());
    }
    stock.CheckShadows();
    // Open cards beyond the fan go underneath. Drawing 3 onto a full fan of three makes 6, so 3
    // are pushed under.
    Fan().PushUnder(waste.UpCount() - kShownWasteCards, Scaled(openCardTime));
}

void GameSolution::MoveCards(PilesType from, PilesType to, int count) {
    PlayMoveSound(from, to);
    const float seconds = Scaled(kMoveTime);
    CardsContainer& destination = Pile(to);
    for (const CardHandle& card : Pile(from).TakeUpCards(count)) {
        // Worked out before the card joins the destination, so the cards of a run get successive
        // places. The callback keeps this target for the foundation effect.
        const Vec2 target = GetTargetPos(to, destination.UpCount(), destination.DownCount());
        card->SetSortingOrder(destination.GetTotalSize());
        card->GetNode().SetParent(AnimationLayer.Get());
        card->Steady();
        GameLayer->Punch(*card, target, seconds);
        card->SlideTo(target, seconds).Ease(Ease::InOutQuad).OnComplete([this, card, to, target] {
            CardsContainer& pile = Pile(to);
            pile.Adopt(card);
            if (!IsFoundation(to)) return;
            pile.CheckShadows();
            RecoverCardAction::ShowAt(*AnimationLayer, card->CardData.CardSuit, target);
        });
        // A card going back to the stock turns face down and joins the hidden cards; elsewhere it
        // lies open.
        if (to == PilesType::Stock) {
            card->UpdateFaceUp(false, seconds);
            destination.AddDownCard(card);
            destination.CheckShadows();
        } else {
            destination.AddUpCard(card);
        }
    }
    if (from == PilesType::Waste) {
        // Runs after the cards have been taken: a fan of three that gives one away is down to 2,
        // and a hidden card may move up.
        if (Pile(from).UpCount() < kShownWasteCards) Fan().BringBack(1);
    } else if (IsTable(from)) {
        Uncover(from);
    } else if (IsFoundation(from)) {
        Pile(from).CheckShadows();
    }
}

void GameSolution::PlayMoveSound(PilesType from, PilesType to) {
    if (IsFoundation(from) || !IsFoundation(to)) {
        AudioKit::PlaySound(AudioRes::GAME_OPEN_CARD);
        return;
    }
    // The index 51 rings sound 9 instead of 51 % 9 = 6. The counter starts at 0 and advances only
    // for moves onto a foundation from elsewhere.
    const int sound = MoveFunctionIndex == kLastFoundationMove ? kFinalSound : MoveFunctionIndex % kRisingSounds;
    ++MoveFunctionIndex;
    AudioKit::PlaySound(fmt::format(fmt::runtime(AudioRes::GAME_RECOVER), sound));
}

void GameSolution::Uncover(PilesType pile) {
    CardsContainer& column = Pile(pile);
    // Does nothing while an open card remains or when the column is empty, so it can be called
    // after any move off a column.
    if (column.UpCount() > 0 || column.DownCount() == 0) return;
    const CardHandle card = column.GetDownLast();
    column.DownCards.pop_back();
    column.AddUpCard(card);
    card->UpdateFaceUp(true, Scaled(openTableCardTime));
}

}  // namespace Tovrin::Klondike
