#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/events.h"
#include "table/cards_container.h"
#include "table/pile_layout.h"
#include "table/placeholder_card.h"
#include "table/solution_utility.h"
#include "table/waste_fan.h"

namespace Tovrin::Klondike {

class GameLayer;

/// Plays a fetched solution on a second table beside the game table, with the same layout and card views from the same
/// pool. It deals the deal again and performs the steps one by one while the solution menu shows the progress; the
/// game's own table and its stored state are never touched.
class GameSolution final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    /// The game table, which lends its layout, its settings and its card effects.
    Handle<Klondike::GameLayer> GameLayer;
    Handle<Node> PlaceholderContaner;
    Handle<Node> PileContainer;
    Handle<Node> AnimationLayer;

    int TotalMoves() const { return totalMove; }
    int CurMoves() const { return curMove; }
    float TimeScale() const { return timeScale; }
    bool IsPaused() const { return pause; }
    CardsContainer& Pile(PilesType type) const { return *containers.at(type); }

private:
    static constexpr float intervalTime = 0.2f;
    static constexpr float openTableCardTime = 0.2f;
    static constexpr float openCardTime = 0.2f;
    static constexpr float resetCardTime = 0.2f;
    static constexpr float kRelayTime = 0.2f;
    static constexpr float kMoveTime = 0.3f;

    void OnCreate() override;
    void OnGameSolution(const GameSolutionEvent& e);
    void OnPauseEvent(const SolutionPauseEvent& e) { pause = e.Pause; }
    void OnGameSolutionTimeScale(const GameSolutionTimeScaleEvent& e) { timeScale = e.TimeScale; }
    void OnExitSolution();
    void OnGamseSolutionAgain();

    void Init();
    void InitContainer();
    void InitPlaceholderCards();
    void ClearCards();
    void OpenMenu() const;
    Vec2 GetTargetPos(PilesType pile, int upCount = 0, int downCount = 0) const;
    WasteFan Fan() const;
    float Scaled(float seconds) const { return seconds * timeScale; }

    Routine DealActions(std::string levelId);
    void StackDeck(const std::string& levelId);
    void DealColumns(const std::vector<CardList>& columns, int index);
    Routine StartSolution();
    /// False, with nothing moved, for a step that the piles cannot take.
    bool CommandHandle(PilesType from, PilesType to, int count);
    bool CanPerform(PilesType from, PilesType to, int count) const;
    void Draw(int draw);
    void MoveCards(PilesType from, PilesType to, int count);
    void PlayMoveSound(PilesType from, PilesType to);
    void Uncover(PilesType pile);

    PileLayout places_;
    std::map<PilesType, Handle<CardsContainer>> containers;
    std::map<int, CardHandle> Cards;
    std::map<PilesType, Handle<PlaceholderCard>> placeholders;
    std::vector<SolutionCommand> Commands;
    int totalMove = 0;
    int curMove = 0;
    float timeScale = 1;
    bool pause = false;
    int MoveFunctionIndex = 0;
    std::string curLevelId;
};

}  // namespace Tovrin::Klondike
