/*
 * Runs the game's models and commands in an engine without a screen, with event handlers in the
 * place of the table. A launch fills the store, sets the architecture, loads the level files,
 * registers the handlers and then recovers the undo history. After that a command announces a
 * deal, move or draw as an event, the handlers record how to take it back, and Undo sends the
 * recorded commands.
 */
#include "rules_fixture.h"

#include "app/game_architecture.h"
#include "engine/core/workers.h"
#include "engine/stored_values.h"
#include "journey/journey_commands.h"
#include "klondike/deal_commands.h"
#include "klondike/level_file_commands.h"
#include "klondike/score_commands.h"
#include "klondike/undo_commands.h"

namespace Tovrin::Klondike::Testing {

// Runs before the members are destroyed, so the engine is still there. A fault fails the test even
// when its own checks passed.
RulesTest::~RulesTest() {
    EXPECT_EQ(Faults(), std::vector<std::string>());
}

void RulesTest::Launch(const KeyValueStore::Values& stored) {
    EngineConfig config;
    config.Device.ContentFolder = KLONDIKE_DATA_DIR;
    config.Device.DataFolder = "/nonexistent";
    // The clock stands still, so the tests do not depend on the day they run.
    config.Device.LocalTime = [] { return 1709632800.0; };
    engine_.emplace(config);
    // errors_ is declared before engine_ and therefore destroyed after it, so it can still take a
    // message logged while the engine shuts down.
    Log::Listen([this](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error) errors_.emplace_back(message);
    });
    // Has to come before the architecture is set, so that the models find these values when they
    // load.
    fixtures::StoreValues(stored);
    SetArchitecture(GameArchitecture::Interface());
    LoadLevels();
    ActAsTable();
    History().RecoverStack();
}

void RulesTest::LoadLevels() {
    using namespace LevelRes;
    for (const auto* file : {FixedLevels, GuideLevels, RandomLevels, NewDealLevels2, NewDealLevels3, DailyLevels,
                             Draw3RandomLevels, Draw3NewDealLevels, Draw3DailyLevels, StripLevels}) {
        SendCommand<InitLevelCommands>(file);
    }
    SendCommand<InitPushMapLevelCommand>(PushMapLevels);
}

void RulesTest::ActAsTable() {
    RegisterEvent<StartDealEvent>([this](const StartDealEvent& event) { Deal(event.Level); });
    RegisterEvent<MoveCardsEvent>([this](const MoveCardsEvent& move) {
        History().AddCommand(ChangeMoveStepCommand());
        History().AddCommand(ChangeScoreCommand(move.To, move.Form));
        History().AddCommand(UndoMoveCardsCommand(move.Form, move.To, move.Count));
        // Has to stand before Push. When the move uncovers a card, the handler for
        // OpenTableCardEvent adds the turning to the group that is still open, and one undo takes
        // back both.
        SendCommand<CheckOpenTableCardCommand>(move.Form, true);
        History().Push();
    });
    RegisterEvent<OpenTableCardEvent>([this](const OpenTableCardEvent& turn) {
        if (turn.IsStack) History().AddCommand(UndoOpenTableCardCommand(turn.To));
    });
    RegisterEvent<ClickOpenCardEvent>([this](const ClickOpenCardEvent& draw) {
        History().AddCommand(ChangeMoveStepCommand());
        // Records the cards really drawn, which can be fewer than were asked for, so that undo
        // puts back the right number.
        History().AddCommand(UndoClickOpenCardCommand(draw.RealDrawCount));
        History().Push();
    });
    // Turning the waste over is an undo group of its own and, unlike a draw, adds no move step.
    RegisterEvent<ResetOpenCardEvent>([this](const ResetOpenCardEvent&) {
        History().AddCommand(UndoClickOpenCardCommand());
        History().Push();
    });
}

void RulesTest::Relaunch() {
    // Checked here because the destructor comes after this engine has been replaced. The store's
    // values are then copied out before the engine goes.
    EXPECT_EQ(Faults(), std::vector<std::string>());
    const auto stored = Store().All();
    engine_.reset();
    Launch(stored);
}

void RulesTest::Wait(int seconds) {
    // A timer counts its next second from the frame of its last tick, so whole frames must make up a second exactly.
    constexpr int kFramesPerSecond = 4;
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
        // Background work finishes before the frame starts, so thread timing does not change the
        // outcome. A quarter of a second is exact in binary, and Wait(3) makes 12 frames.
        Workers::Shared().AwaitIdle();
        engine_->Step(1.0f / kFramesPerSecond);
    }
}

void RulesTest::Deal(const std::string& deal) {
    SendCommand<ClearGameModelCommand>();
    // Keeps undo from reaching back into the previous deal.
    History().Clear();
    SendCommand<GameModelReset>();
    SendCommand<CreateDealCardForOtherCommand>();
    SendCommand<DealActionCommand>(deal);
}

void RulesTest::Move(PilesType from, PilesType to, int count) {
    SendCommand<MoveCardsCommand>(from, to, nullptr, count);
}

void RulesTest::Draw(int count) {
    SendCommand<ClickOpenCardCommand>(count);
}

bool RulesTest::Undo() {
    // Closes a group that is still being collected, so that it is the one popped. Without a group
    // the loop has nothing to send and the result is false.
    History().Push();
    const auto group = History().Pop();
    for (const auto& entry : group.value_or(UndoGroup())) {
        if (const auto command = CommandsStackUtility::GetCommand(entry)) SendCommand(*command);
    }
    return group.has_value();
}

}  // namespace Tovrin::Klondike::Testing
