#pragma once

#include <chrono>
#include <string>

#include "app/enums.h"
#include "klondike/level_model.h"

/// Choosing the next deal, one command per game mode.
namespace Tovrin::Klondike {

/// What the four choosing commands share: making a deal the current one and announcing it to the table.
class AbstractLevelCommand : public AbstractCommand {
protected:
    void EnterMode(ENUM_GAME_MODE mode);
    /// Entry `index` of a level file, wrapped into its range. The string is empty when the file has no deals.
    CurLevelConfig DealAt(const std::string& fileName, int index) const;
    void Choose(CurLevelConfig deal);
    bool HasDeal() const;
    void Announce(const char* errorText, bool offerSolution);
};

/// Normal play: a new player's fixed deals, then the guide deals, then random or new ones.
class GetNormalLevelCommands final : public AbstractLevelCommand {
public:
    explicit GetNormalLevelCommands(bool isRandom = false, bool isRestart = false, bool isDraw3 = false)
        : IsRandom(isRandom), IsRestart(isRestart), IsDraw3(isDraw3) {}
    bool IsRandom;
    bool IsRestart;
    bool IsDraw3;
    ENUM_GAME_MODE gameMode = ENUM_GAME_MODE::normal;

private:
    void HandleModelData() override;
    void HandleEvent() override;
    void Restart();
    void ChooseDrawOne();
    bool ChooseBeginnerDeal();
    void ChooseFromList(const std::string& fileName, std::vector<std::string>& done);
    void TryReportJumpLevel();
};

class GetDailyLevelCommands final : public AbstractLevelCommand {
public:
    explicit GetDailyLevelCommands(std::chrono::year_month_day date) : CurTime(date) {}
    std::chrono::year_month_day CurTime;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

class GetPushMapLevelCommand final : public AbstractLevelCommand {
    void HandleModelData() override;
    void HandleEvent() override;
};

/// Deals the current picture's level. Without a usable picture id the game on the table goes on, and an empty table
/// gets a normal deal.
class GetStripLevelCommand final : public AbstractLevelCommand {
    void HandleModelData() override;
    void HandleEvent() override;
    void RefuseDeal();

    bool chosen_ = false;
};

/// Records a draw-one win for the rule that lets good players skip the beginner's deals.
class TrySaveLevelPassCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Remembers the draw-three setting and switches it off: the journey and the strip activity are always draw-one.
class TryRecordDrawStateCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;
};

/// Puts a remembered draw-three setting back.
class TryRecoveryDrawStateCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;
};

}  // namespace Tovrin::Klondike
