/*
 * Builds the reports sent when a deal is entered and when it ends. Both start from DescribeDeal,
 * which gathers the shared fields from the game, level and hall models; the end report adds the
 * play figures, the result and, on a journey level, the props used. Entering also fires the
 * attribution events for reached deal counts. Ending finishes with the revenue reports, whose sums
 * are cleared only after they have been read.
 */
#include "app/app_queries.h"
#include "app/hall_model.h"
#include "app/web_events.h"
#include "framework/utils/time_utils.h"
#include "journey/journey_queries.h"
#include "klondike/level_model.h"
#include "klondike/result_commands.h"
#include "services/ads/level_revenue.h"
#include "services/platform.h"

namespace Tovrin::Klondike {
namespace {

/// The attribution event that a deal count fires.
struct Milestone {
    int Deals;
    AFReportEvent Event;
    bool FirstDayOnly = false;
};

constexpr Milestone kMilestones[] = {{2, AFReportEvent::Level2},
                                     {10, AFReportEvent::FirstDayLevel10, true},
                                     {13, AFReportEvent::FirstDayLevel13, true},
                                     {15, AFReportEvent::Level15},
                                     {20, AFReportEvent::Level20}};

/// A report with the fields that the entry and the end of a deal have in common.
template <class Report>
Report DescribeDeal(const AbstractCommand& command) {
    const auto& game = command.GetModel<GameModel>();
    const auto& levels = command.GetModel<LevelModel>();
    const auto& hall = command.GetModel<HallModel>();
    Report report;
    // Without a current deal the id keeps its default and the other fields are still filled.
    if (levels.CurLevel) report.levelid = levels.CurLevel->CurLevel;
    report.levellocation = command.SendQuery<GetCurLevelLocationQuery>();
    // The number of deals ever started, not a position in a level file; the milestones compare
    // against it.
    report.level = levels.TotalLevels_Dollar;
    report.mode = game.StartType;
    report.draw3 = static_cast<int>(game.DrawType);
    report.quickplay = hall.QuickPlayState;
    report.backgroundId = hall.NowMainBgId;
    report.cardbackId = hall.NowCardbackId;
    report.cardfaceId = hall.NowCardFaceId;
    return report;
}

void DescribePlay(const GameModel& game, WebLevelEndReportEvent& report) {
    report.moves = game.Moves;
    // The final count wins once it is nonzero: final 0 and running 12 report 12, final 9 and
    // running 12 report 9.
    report.validmove = game.ValidMovesFinal.Value() != 0 ? game.ValidMovesFinal.Value() : game.ValidMoves.Value();
    report.undo = game.UseUndoCount;
    report.hint = game.UseHintCount;
    report.magicwand = game.UseMagicWandCount;
    report.deadend = game.DeadCount;
    report.startat = game.StartTime;
    report.duration = game.TimeCount;
    report.endat = TimeUtils::GetCurTimeNum();
    report.overtimepoint = game.OverTimeNoMoveTimePoint;
    report.deadlockstockcount = game.StockCountWhenFirstDeadEnd;
    report.quickplaycount = game.QuickPlayCount;
    report.foundationtotablecount = game.FoundationToTableCount;
    const int beforeFirstDraw = game.BeforeSwitchCardValidMove;
    // With the stock untouched, all moves count as made before the first draw, so a game of 30
    // moves reports 30. This reads report.moves and must stay below its assignment.
    report.beforeclickopencardvalidmove =
        beforeFirstDraw == GameModel::kStockUntouched ? report.moves : beforeFirstDraw;
    report.clickopencardcount = game.ClickOpenCardCount;
}

}  // namespace

void ReportLevelEnterCommand::HandleEvent() {
    auto report = DescribeDeal<WebLevelEnterReportEvent>(*this);
    report.leveltype = SendQuery<GetCurLevelTypeQuery>();
    Log::Info("LevelReport levellocation Enter : {}", report.levellocation);
    SendEvent(report);
    for (const auto& milestone : kMilestones) {
        // Only an exact match fires: a total of 10 sends FirstDayLevel10 on the first day, a total
        // of 11 sends nothing. The query runs just for a matching count that needs it.
        if (report.level == milestone.Deals && (!milestone.FirstDayOnly || SendQuery<CheckFirstDayQuery>())) {
            Platform::Instance().OnAFReportEvent(milestone.Event);
        }
    }
}

void ReportLevelEndCommand::HandleEvent() {
    const auto& game = GetModel<GameModel>();
    auto report = DescribeDeal<WebLevelEndReportEvent>(*this);
    DescribePlay(game, report);
    report.leveltype = LevelType;
    report.result = IsWin ? ENUM_EXIT_GAME_LEVEL_TYPE::win : ENUM_EXIT_GAME_LEVEL_TYPE::lose;
    report.failmode = FailType;
    // A win reports the command's own TotalScore, a loss the score held by the game model.
    report.score = IsWin ? TotalScore : game.Score.Value();
    report.revealusecount = GetModel<HallModel>().ThisLevelRevealUseCount;
    if (game.IsPushMapLevel()) {
        const auto& journey = GetModel<PushMapActivityModel>();
        report.pushMapMagicCount = journey.UseMagicCount;
        report.pushMapStepPropCount = journey.UseLoseStepPropCount;
        report.pushMapTimePropCount = journey.UseLoseTimePropCount;
    }
    Log::Info("LevelReport levellocation End : {}", report.levellocation);
    SendEvent(report);
    // Passes on the location already worked out, so the revenue reports carry the same one as the
    // end report.
    ReportRevenue(report.levellocation);
}

void ReportLevelEndCommand::ReportRevenue(const std::string& location) {
    const auto& hall = GetModel<HallModel>();
    const auto& platform = Platform::Instance();
    // Read first: the journey revenue's clear below zeroes this sum too.
    const float revealRevenue = hall.curLevelRevealRevenue;
    // The level's total revenue is reported and cleared here for journey targets only, while the
    // reveal revenue below goes out for every kind of level.
    if (LevelType == LEVEL_TYPE::journeyTarget) {
        platform.OnReportEvent(ReportEvent::JourneyLevelRevenue, ReportKey::value, location,
                               fmt::format("{}", hall.curLevelRevenue.Value()));
        SendCommand<ClearCurLevelRevenueCommand>();
    }
    platform.OnReportEvent(ReportEvent::LevelRevealRevenue, ReportKey::value, location,
                           fmt::format("{}", revealRevenue), std::to_string(hall.ThisLevelRevealRewardCount.Value()));
    // The next deal's report starts from nothing, whatever kind of level this was.
    SendCommand<ClearCurLevelRevealRevenueCommand>();
}

}  // namespace Tovrin::Klondike
