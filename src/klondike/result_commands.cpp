/*
 * Turns a finished game into a total score, result data and updated statistics.
 * `GameVictoryCommand` copies the clock, moves and score into its fields first, and both its event
 * step and `Result` read those copies, so `Result` holds plain defaults until the command has run.
 * The statistics commands take a copy of one draw mode's figures, change it and write it back
 * whole. Both win commands read the play clock, which must still be registered, since a missing
 * clock reads as zero seconds.
 */
#include "klondike/result_commands.h"

#include <algorithm>

#include "app/events.h"
#include "framework/architecture/property.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/storage_utillity.h"
#include "framework/utils/time_utils.h"
#include "journey/journey_queries.h"
#include "klondike/statistics_commands.h"
#include "klondike/timer_commands.h"
#include "services/ads/bonus_time.h"
#include "ui/panel_data.h"

namespace Tovrin::Klondike {
namespace {

float TimeBonus(std::int64_t seconds) {
    constexpr float kLargestBonus = 10000;
    constexpr float kBonusBudget = 250000;
    // A win in 100 seconds earns 250000 / 100 = 2500. From 25 seconds down the bonus stays at
    // 10000, and zero seconds gets the same without a division.
    return seconds > 0 ? std::min(kLargestBonus, kBonusBudget / static_cast<float>(seconds)) : kLargestBonus;
}

float Ratio(float amount, int count) {
    return count > 0 ? amount / static_cast<float>(count) : 0;
}

struct Win {
    float Seconds;
    int Moves;
};

/// The time and moves of the latest daily challenge that was counted in one draw mode.
class DailyBest {
public:
    // Storage is held by reference and must outlive this object. Each draw mode has its own pair
    // of keys, so the modes do not overwrite each other.
    DailyBest(const StorageUtillity& storage, bool draw3)
        : storage_(storage),
          timeKey_(draw3 ? StorageKeys::ChallengeTimeToWinDrew3 : StorageKeys::ChallengeTimeToWinDrew1),
          movesKey_(draw3 ? StorageKeys::ChallengeMoveToWinDrew3 : StorageKeys::ChallengeMoveToWinDrew1) {}

    void Set(Win win) const {
        storage_.SaveFloat(timeKey_, win.Seconds);
        storage_.SaveInt(movesKey_, win.Moves);
    }

    /// Takes what a replay gained off the totals, which a reset may have left smaller than the gain.
    void Improve(Win replay, StatisticsData& stats) const {
        // The replay's own time is the fallback, so a missing record gives a gain of zero and
        // changes nothing. With 120 seconds stored and a replay of 90, the gain is 30 and a total
        // of 500 becomes 470.
        if (const float gain = storage_.LoadFloat(timeKey_, replay.Seconds) - replay.Seconds; gain > 0) {
            storage_.SaveFloat(timeKey_, replay.Seconds);
            stats.TotalTimeToWin = std::max(stats.TotalTimeToWin - gain, 0.0f);
        }
        // Moves are judged apart from time, so a slower replay with fewer moves still improves
        // this total.
        if (const int gain = storage_.LoadInt(movesKey_, replay.Moves) - replay.Moves; gain > 0) {
            storage_.SaveInt(movesKey_, replay.Moves);
            stats.TotalMoves = std::max(stats.TotalMoves - gain, 0);
        }
    }

private:
    const StorageUtillity& storage_;
    const char* timeKey_;
    const char* movesKey_;
};

void CountWin(Win win, StatisticsData& stats) {
    stats.GamesPlayed = HeldSum(stats.GamesPlayed, 1);
    stats.GamesWon = HeldSum(stats.GamesWon, 1);
    stats.TotalTimeToWin += win.Seconds;
    stats.TotalMoves = HeldSum(stats.TotalMoves, win.Moves);
}

void UpdateRecordsAndAverages(Win win, StatisticsData& stats) {
    stats.FastestWin = std::min(stats.FastestWin, win.Seconds);
    stats.FewestMoves = std::min(stats.FewestMoves, win.Moves);
    stats.WinRate = Ratio(static_cast<float>(stats.GamesWon), stats.GamesPlayed);
    stats.AvgTimeWin = Ratio(stats.TotalTimeToWin, stats.GamesWon);
    // Whole-number division drops the fraction: 250 moves over 3 wins give 83.
    stats.AvgMoves = stats.GamesWon > 0 ? stats.TotalMoves / stats.GamesWon : 0;
}

}  // namespace

void GameVictoryCommand::HandleModelData() {
    const auto& game = GetModel<GameModel>();
    auto& hall = GetModel<HallModel>();
    seconds_ = PlayClockSeconds();
    moves_ = game.Moves;
    isDraw3_ = game.IsDraw3();
    // The cast cuts off the fraction of the sum: 130 seconds give a bonus of about 1923.08, and
    // with a score of 200 the total is 2123.
    totalScore_ = static_cast<int>(TimeBonus(seconds_) + static_cast<float>(game.Score.Value()));
    int& best = isDraw3_ ? hall.Score3 : hall.Score1;
    // Compared before `best` is raised, since afterwards no total could exceed it. Equalling the
    // old best does not count as a new one.
    isBest_ = totalScore_ > best;
    best = std::max(best, totalScore_);
    SendCommand<CheckAddAfterEnterPlayGameEnterBonusTimeModePlayCountCommand>();
}

void GameVictoryCommand::HandleEvent() {
    Log::Info("PushMapEntrance 发送游戏胜利事件");
    SendEvent<GameWinEvent>();
    SendEvent(
        LevelReportEvent{.IsWon = true, .TotalScore = totalScore_, .LevelType = SendQuery<GetCurLevelTypeQuery>()});
    // A journey win ends here, so the statistics are not saved from this command.
    if (IsPushMap) return GetModel<PushMapActivityModel>().GetLimitTaskHandle().ShowSuccessPanel();
    // This stores the figures as they stand and counts nothing; the counting is done by
    // `SavePlayerDataWhenGameVictoryCommand`.
    SendCommand<SaveStatisticsDatasCommand>(isDraw3_ ? StatisticsType::klondikeCard3 : StatisticsType::klondikeCard1);
}

GameResultData GameVictoryCommand::Result() const {
    GameResultData result;
    result.UseTime = TimeUtils::FormatTwoTime(seconds_);
    result.TotalSecond = seconds_;
    result.Moves = moves_;
    result.Score = totalScore_;
    result.isBest = isBest_;
    result.IsDaily = IsDaily;
    return result;
}

void OpenGameResult(const GameResultData& result) {
    UIKit::OpenPanel(PrefabRes::GAME_RESULT, {.Action = PanelOpenAction::Fade, .Data = result, .CloseAudio = false});
}

void SavePlayerDataWhenGameVictoryCommand::HandleModelData() {
    const auto& game = GetModel<GameModel>();
    auto& hall = GetModel<HallModel>();
    const Win win{static_cast<float>(PlayClockSeconds()), game.Moves};
    const DailyBest dailyBest(GetUtility<StorageUtillity>(), game.IsDraw3());
    const auto day = hall.DailyChallenge.find(DailyKey(game.ChallengeTime));
    const bool isKnownDay = day != hall.DailyChallenge.end();

    // This is a copy, so nothing below reaches the hall until `SetStatistics` writes it back.
    auto stats = GetStatistics(hall, game.IsDraw3());
    // Only a daily date already marked as won is treated as a replay. A date without an entry
    // stores its time and moves for later replays to beat and counts as a win, as a normal game
    // does.
    if (IsDaily && isKnownDay && day->second) {
        dailyBest.Improve(win, stats);
    } else {
        if (IsDaily && !isKnownDay) dailyBest.Set(win);
        CountWin(win, stats);
    }
    // Has to follow both branches, because the averages are worked out from the totals they have
    // just changed. After a replay the win rate stays the same while the averages may fall.
    UpdateRecordsAndAverages(win, stats);
    SetStatistics(hall, game.IsDraw3(), stats);
}

void SavePlayerDataWhenGameVictoryCommand::HandleEvent() {
    // The date is marked only after `HandleModelData` has looked it up. Marked earlier, a first
    // win would be taken for a replay and not be counted.
    if (IsDaily) SendCommand<DailyCompleteCommand>(GetModel<GameModel>().ChallengeTime);
}

void GameLoseCommand::HandleModelData() {
    const bool draw3 = GetModel<GameModel>().IsDraw3();
    auto& hall = GetModel<HallModel>();
    auto stats = GetStatistics(hall, draw3);
    stats.GamesPlayed = HeldSum(stats.GamesPlayed, 1);
    // A loss changes the number of games but not the wins, so only the rate is worked out again: 5
    // wins in 10 games fall from 0.5 to about 0.45. The averages are per win and stay valid.
    stats.WinRate = Ratio(static_cast<float>(stats.GamesWon), stats.GamesPlayed);
    SetStatistics(hall, draw3, stats);
}

}  // namespace Tovrin::Klondike
