#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "app/hall_model.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "klondike/game_model.h"
#include "table/game_layer.h"

namespace Tovrin::Klondike::Testing {

/// The real table with the shipped content and the real rules, but without the start-up scene and its menus.
class TableTest : public testing::Test, public ICanUseArchitecture {
protected:
    enum class Hand { Taps, Drags };

    TableTest() { Launch({}); }
    void TearDown() override { EXPECT_EQ(Faults(), std::vector<std::string>()); }

    /// Starts again with nothing but the store.
    void Relaunch();
    void Wait(float seconds);
    /// Waits until every short animation is over and the table takes input, or the game has ended.
    void Settle();

    GameLayer& Table() { return *table_; }
    /// The errors logged since the test began, over every launch.
    const std::vector<std::string>& Errors() const { return errors_; }
    GameModel& Game() { return GetModel<GameModel>(); }

    void Deal(const std::string& deal, bool draw3 = false);
    void SetLeftHand(bool left);
    void ClosePanels();

    /// A deal in which every card is free when its turn comes, so quick play alone wins it.
    static std::string SelfPlayingDeal();

    /// A screen point on the strip that a covered card still shows.
    static Vec2 Grip(const CardHandle& card);
    Vec2 ScreenPoint(PilesType pile);
    void Tap(Vec2 screen);
    void PickUpAndCarry(Vec2 from, Vec2 to);
    void Move(PilesType from, PilesType to, int count, Hand hand);
    /// Plays steps such as "bSW1WF1" through touches until they or the game end, checking the views after each.
    void Play(const std::string& steps, Hand hand);

    /// Every view lies in the model's pile and order, at its place, showing the right side.
    void ExpectViewsMatchModel();

private:
    void Launch(const KeyValueStore::Values& stored);
    void ExpectPileMatches(PilesType type, const CardIdsData& stored);

    std::optional<Engine> engine_;
    Handle<GameLayer> table_;
    std::vector<std::string> errors_;
};

}  // namespace Tovrin::Klondike::Testing
