#pragma once

#include "app/enums.h"
#include "app/namespaces.h"
#include "framework/architecture/roles.h"

namespace Tovrin::Common {
struct GameResultData;
}  // namespace Tovrin::Common

/// The end of a game: its total score, the statistics and the level reports.
namespace Tovrin::Klondike {

/// Adds the time bonus to the score and announces the win. The result panel of a normal or daily win is the table's to
/// open, with `Result()`, when its victory show ends; a journey win shows the journey's own panel at once.
class GameVictoryCommand final : public AbstractCommand {
public:
    GameVictoryCommand(bool isDaily, bool isPushMap) : IsDaily(isDaily), IsPushMap(isPushMap) {}
    bool IsDaily;
    bool IsPushMap;

    /// What the result panel shows, once the command has run.
    GameResultData Result() const;

private:
    void HandleModelData() override;
    void HandleEvent() override;

    std::int64_t seconds_ = 0;
    int moves_ = 0;
    int totalScore_ = 0;
    bool isBest_ = false;
    bool isDraw3_ = false;
};

/// Opens the result panel of a won normal or daily game.
void OpenGameResult(const GameResultData& result);

/// Counts a win. A daily challenge counts once; winning it again only improves the totals.
class SavePlayerDataWhenGameVictoryCommand final : public AbstractCommand {
public:
    explicit SavePlayerDataWhenGameVictoryCommand(bool isDaily) : IsDaily(isDaily) {}
    bool IsDaily;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

/// Counts a game that was lost or given up.
class GameLoseCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class ReportLevelEnterCommand final : public AbstractCommand {
    void HandleEvent() override;
};

class ReportLevelEndCommand final : public AbstractCommand {
public:
    ReportLevelEndCommand(bool isWin, ENUM_GAME_FAILED_TYPE failType, int totalScore, LEVEL_TYPE levelType)
        : IsWin(isWin), FailType(failType), TotalScore(totalScore), LevelType(levelType) {}
    bool IsWin;
    ENUM_GAME_FAILED_TYPE FailType;
    int TotalScore;
    LEVEL_TYPE LevelType;

private:
    void HandleEvent() override;
    void ReportRevenue(const std::string& location);
};

}  // namespace Tovrin::Klondike
