#pragma once

#include <chrono>
#include <string>

#include "app/hall_model.h"

/// Keeping the statistics of the two draw modes and the record of daily challenges.
namespace Tovrin::Common {

enum class StatisticsType { klondikeCard1, klondikeCard3 };

StatisticsData GetStatistics(const HallModel& hall, bool draw3);
/// Sets the mode's figures and stores them.
void SetStatistics(HallModel& hall, bool draw3, const StatisticsData& data);

/// A date's key in `HallModel::DailyChallenge`.
std::string DailyKey(std::chrono::year_month_day date);

/// Stores one mode's figures as they stand in memory.
class SaveStatisticsDatasCommand final : public AbstractCommand {
public:
    explicit SaveStatisticsDatasCommand(StatisticsType type) : Type(type) {}
    StatisticsType Type;

private:
    void HandleModelData() override;
};

/// Clears one mode's statistics.
class StatisticsCommand final : public AbstractCommand {
public:
    explicit StatisticsCommand(StatisticsType type) : Type(type) {}
    StatisticsType Type;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

/// Marks a date's challenge as won.
class DailyCompleteCommand final : public AbstractCommand {
public:
    explicit DailyCompleteCommand(std::chrono::year_month_day date) : Time(date) {}
    std::chrono::year_month_day Time;

private:
    void HandleModelData() override;
};

}  // namespace Tovrin::Common
