#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "framework/namespaces.h"

namespace Tovrin::Framework {

/// A moment on the device's wall clock, without a time zone.
struct DateTime {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    static DateTime Now();
    /// Midnight at the start of this day.
    DateTime Date() const { return {Year, Month, Day}; }
    DateTime AddDays(int days) const;

    auto operator<=>(const DateTime&) const = default;
};

/// Times are whole seconds from 1970-01-01 00:00:00 on the device's wall clock.
namespace TimeUtils {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

DateTime ConvertLongToDateTime(std::int64_t timeStamp);
std::int64_t ConvertDateTimeToLong(const DateTime& time);
std::int64_t GetCurTimeNum();
/// The current time in units of 100 ns from the start of the year 1.
std::int64_t DateToTicks();

/// "hh:mm:ss". The first field of these three is never wrapped.
std::string FormatTime(int totalSeconds);
/// "mm:ss".
std::string FormatTwoTime(std::int64_t totalSeconds);
/// "dd:hh:mm:ss".
std::string FormatDayTime(int totalSeconds);
/// "2d 5h" from a day on, "hh:mm:ss" below, and "0d 0h" when nothing is left.
std::string FormatDayHourTime(std::int64_t totalSeconds);

/// Whether the moment falls on a date of the calendar, from the year 1 to the year 9999. Only such a moment can be
/// turned into a date.
bool IsRealTime(double timeNum);
bool IsSameDay(std::int64_t timeNum, std::int64_t compareNum);
/// Whether `thisDay` falls on the calendar day after `lastDay`.
bool IsAdjacentNaturalDay(const DateTime& lastDay, const DateTime& thisDay);
bool IsAdjacentNaturalDay(std::int64_t lastDay, std::int64_t thisDay);

}  // namespace TimeUtils

namespace DateUtils {

int GetMonthDays(int year, int month);
/// 1 is Monday and 7 is Sunday.
int GetDayOfWeek(int year, int month, int day);

}  // namespace DateUtils
}  // namespace Tovrin::Framework
