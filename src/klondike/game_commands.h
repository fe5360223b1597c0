/*
 * Lets other code change the game model by sending a command. Each command does its work in the
 * model step and sends no event of its own. Where the value is a plain field that has to survive a
 * restart, the command also calls the matching save method, since assigning the field stores
 * nothing.
 */
#pragma once

#include "framework/architecture/property.h"
#include "klondike/game_model.h"

/// Commands that set or clear one part of the game model.
namespace Tovrin::Klondike {

class GameModelReset final : public AbstractCommand {
    void HandleModelData() override { GetModel<GameModel>().Reset(); }
};

/// Empties the table, so that a won game is never resumed.
class ClearGameCardCommand final : public AbstractCommand {
    void HandleModelData() override {
        auto& game = GetModel<GameModel>();
        // An empty table is written as an empty JSON object, which loading accepts as a table
        // without a game.
        game.GameCards.clear();
        game.SaveGameCardsData();
    }
};

/// Makes room for a new deal.
class ClearGameModelCommand final : public AbstractCommand {
    void HandleModelData() override {
        SendCommand<ClearGameCardCommand>();
        auto& game = GetModel<GameModel>();
        // The save also writes the challenge date, which keeps its value here.
        game.IsDaily = false;
        game.SaveDailyData();
    }
};

class InitMainCameraCommand final : public AbstractCommand {
public:
    explicit InitMainCameraCommand(Handle<engine::Camera> camera) : MainCamera(std::move(camera)) {}
    Handle<engine::Camera> MainCamera;

private:
    void HandleModelData() override { GetModel<GameModel>().MainCamera = MainCamera; }
};

class ChangeGameModeCommand final : public AbstractCommand {
public:
    explicit ChangeGameModeCommand(ENUM_GAME_MODE mode) : gameMode(mode) {}
    ENUM_GAME_MODE gameMode;

private:
    // The mode is held in a property that stores itself, so no save call follows.
    void HandleModelData() override { GetModel<GameModel>().SetMode(gameMode); }
};

class ChangeGameStartTypeCommand final : public AbstractCommand {
public:
    explicit ChangeGameStartTypeCommand(ENUM_ENTER_GAME_LEVEL_TYPE type) : Type(type) {}
    ENUM_ENTER_GAME_LEVEL_TYPE Type;

private:
    void HandleModelData() override {
        auto& game = GetModel<GameModel>();
        game.StartType = Type;
        game.SaveStartType();
    }
};

class UpdateDraw3Command final : public AbstractCommand {
public:
    explicit UpdateDraw3Command(bool isDraw3) : IsDraw3(isDraw3) {}
    bool IsDraw3;

private:
    // Changes the draw mode in memory only. A chosen deal carries its own mode, which is set again
    // when the deal is announced.
    void HandleModelData() override { GetModel<GameModel>().SetDraw3(IsDraw3); }
};

/// Counts an undo towards the level report.
class AddUndoCountCommand final : public AbstractCommand {
    void HandleModelData() override {
        auto& game = GetModel<GameModel>();
        game.UseUndoCount = HeldSum(game.UseUndoCount, 1);
        game.SaveUndoCount();
    }
};

}  // namespace Tovrin::Klondike
