/*
 * Reads and writes the statistics of each draw mode and records won daily challenges. The
 * statistics commands turn their type into the one flag by which `GetStatistics` and
 * `SetStatistics` choose the mode. Changes are made to a whole copy that is then set back.
 */
#include "klondike/statistics_commands.h"

#include "app/events.h"
#include "framework/architecture/property.h"

namespace Tovrin::Common {

StatisticsData GetStatistics(const HallModel& hall, bool draw3) {
    return draw3 ? hall.GetStatisticsThreeCard() : hall.GetStatisticsOneCard();
}

void SetStatistics(HallModel& hall, bool draw3, const StatisticsData& data) {
    draw3 ? hall.SetStatisticsThreeCard(data) : hall.SetStatisticsOneCard(data);
}

std::string DailyKey(std::chrono::year_month_day date) {
    return DayStamp(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                    static_cast<unsigned>(date.day()));
}

void SaveStatisticsDatasCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    const bool draw3 = Type == StatisticsType::klondikeCard3;
    // Setting the figures to themselves is not idle, because `SetStatistics` also stores them.
    SetStatistics(hall, draw3, GetStatistics(hall, draw3));
}

void StatisticsCommand::HandleModelData() {
    // An empty record replaces the whole set, so the totals, records and averages are reset
    // together.
    SetStatistics(GetModel<HallModel>(), Type == StatisticsType::klondikeCard3, {});
}

void StatisticsCommand::HandleEvent() {
    constexpr int kFigures = 7;
    SendEvent(ResetStatisticsEvent{std::vector<std::string>(kFigures, "-")});
}

void DailyCompleteCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    // Insertion succeeds only for a date without an entry, so winning the same date again neither
    // rewrites the record nor raises the pass count.
    const bool isNew = hall.DailyChallenge.emplace(DailyKey(Time), true).second;
    hall.isSuccessDaily = !isNew;
    if (!isNew) return;
    const auto& storage = GetModel<HallStorageModel>();
    storage.SaveDailyChallenge(hall.DailyChallenge);
    hall.DailyPassTimes = HeldSum(hall.DailyPassTimes, 1);
    storage.SaveDailyPassCount(hall.DailyPassTimes);
}

}  // namespace Tovrin::Common
