#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "klondike/assist_commands.h"
#include "klondike/card_commands.h"
#include "klondike/commands_stack_utility.h"
#include "klondike/game_commands.h"
#include "klondike/level_commands.h"
#include "table_notation.h"

namespace Tovrin::Klondike::Testing {

/// The game's models without any view. Its handlers do to the rules what the table does: they deal, record undo
/// groups and turn uncovered cards up.
class RulesTest : public testing::Test, public ICanUseArchitecture {
protected:
    RulesTest() { Launch({}); }
    ~RulesTest() override;

    /// Starts again with nothing but the store.
    void Relaunch();
    void Wait(int seconds);

    GameModel& Game() { return GetModel<GameModel>(); }
    GameCards& Cards() { return Game().GameCards; }
    LevelModel& Levels() { return GetModel<LevelModel>(); }
    HallModel& Hall() { return GetModel<HallModel>(); }
    CommandsStackUtility& History() { return GetUtility<CommandsStackUtility>(); }

    void Deal(const std::string& deal);
    void Move(PilesType from, PilesType to, int count = 1);
    void Draw(int count);
    /// False when there was nothing to undo.
    bool Undo();

    /// The events of a type that are sent from now until the next launch.
    template <class Event>
    const std::vector<Event>& Record() {
        const auto events = std::make_shared<std::vector<Event>>();
        RegisterEvent<Event>([events](const Event& event) { events->push_back(event); });
        return *events;
    }

    std::vector<std::string> errors_;

private:
    void Launch(const KeyValueStore::Values& stored);
    void LoadLevels();
    void ActAsTable();

    std::optional<Engine> engine_;
};

}  // namespace Tovrin::Klondike::Testing
