/*
 * Converts between counts of seconds and calendar fields, and writes lengths of time as text. The
 * chrono calendar links a date to its midnight, and the time of day is plain arithmetic on days of
 * 86400 seconds. Comparisons of days go through DateTime and its Date(), so the hour plays no part
 * in them. The current time is read from the device's LocalTime.
 */
#include "framework/utils/time_utils.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/device.h"

namespace Tovrin::Framework {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// There are 719162 days from the first day of the year 1 to 1970; times 86400 seconds and
// 10,000,000 ticks they give this number.
constexpr std::int64_t kTicksAt1970 = 621'355'968'000'000'000;

constexpr chrono::sys_days ToDays(int year, int month, int day) {
    return chrono::year(year) / month / day;
}

std::string TwoDigits(std::int64_t number) {
    return fmt::format("{}{}", number < 10 ? "0" : "", number);
}

}  // namespace

DateTime DateTime::Now() {
    return TimeUtils::ConvertLongToDateTime(TimeUtils::GetCurTimeNum());
}

DateTime DateTime::AddDays(int days) const {
    using namespace TimeUtils;
    // Going through the count carries into months and years: 31 January plus 1 is 1 February at
    // the same hour. The 64-bit factor keeps the product from overflowing, as 30000 days are
    // already 2,592,000,000 seconds.
    return ConvertLongToDateTime(ConvertDateTimeToLong(*this) + std::int64_t{days} * kSecondsPerDay);
}

namespace TimeUtils {

DateTime ConvertLongToDateTime(std::int64_t timeStamp) {
    const chrono::sys_seconds moment{chrono::seconds(timeStamp)};
    // Rounds towards the past, so that the seconds of the day stay 0 to 86399 before 1970 too: -1
    // becomes 1969-12-31 23:59:59.
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const int seconds = static_cast<int>((moment - midnight).count());
    return {.Year = static_cast<int>(date.year()),
            .Month = static_cast<int>(static_cast<unsigned>(date.month())),
            .Day = static_cast<int>(static_cast<unsigned>(date.day())),
            .Hour = seconds / kSecondsPerHour,
            .Minute = seconds % kSecondsPerHour / kSecondsPerMinute,
            .Second = seconds % kSecondsPerMinute};
}

std::int64_t ConvertDateTimeToLong(const DateTime& time) {
    const chrono::sys_seconds midnight = ToDays(time.Year, time.Month, time.Day);
    return midnight.time_since_epoch().count() + time.Hour * kSecondsPerHour + time.Minute * kSecondsPerMinute +
           time.Second;
}

std::int64_t GetCurTimeNum() {
    return static_cast<std::int64_t>(Device().LocalTime());
}

std::int64_t DateToTicks() {
    // Multiplied before the cast, so that parts of a second survive.
    return kTicksAt1970 + static_cast<std::int64_t>(Device().LocalTime() * kTicksPerSecond);
}

std::string FormatTime(int totalSeconds) {
    return TwoDigits(totalSeconds / kSecondsPerHour) + ":" + FormatTwoTime(totalSeconds % kSecondsPerHour);
}

std::string FormatTwoTime(std::int64_t totalSeconds) {
    return TwoDigits(totalSeconds / kSecondsPerMinute) + ":" + TwoDigits(totalSeconds % kSecondsPerMinute);
}

std::string FormatDayTime(int totalSeconds) {
    return TwoDigits(totalSeconds / kSecondsPerDay) + ":" + FormatTime(totalSeconds % kSecondsPerDay);
}

std::string FormatDayHourTime(std::int64_t totalSeconds) {
    if (totalSeconds <= 0) return "0d 0h";
    if (totalSeconds < kSecondsPerDay) return FormatTime(static_cast<int>(totalSeconds));
    // 190800 seconds are 2 days and 18000 seconds, which gives "2d 5h"; leftover minutes are
    // dropped.
    return fmt::format("{}d {}h", totalSeconds / kSecondsPerDay, totalSeconds % kSecondsPerDay / kSecondsPerHour);
}

bool IsRealTime(double timeNum) {
    constexpr chrono::sys_seconds kFirst = ToDays(1, 1, 1);
    constexpr chrono::sys_seconds kPastLast = ToDays(10000, 1, 1);
    // A NaN fails both comparisons and so is not a real time.
    return timeNum >= static_cast<double>(kFirst.time_since_epoch().count()) &&
           timeNum < static_cast<double>(kPastLast.time_since_epoch().count());
}

bool IsSameDay(std::int64_t timeNum, std::int64_t compareNum) {
    return ConvertLongToDateTime(timeNum).Date() == ConvertLongToDateTime(compareNum).Date();
}

bool IsAdjacentNaturalDay(const DateTime& lastDay, const DateTime& thisDay) {
    // AddDays carries over the end of a month: 28 February 2024 is followed by the 29th. Swapping
    // the arguments changes the answer.
    return lastDay.AddDays(1).Date() == thisDay.Date();
}

bool IsAdjacentNaturalDay(std::int64_t lastDay, std::int64_t thisDay) {
    return IsAdjacentNaturalDay(ConvertLongToDateTime(lastDay), ConvertLongToDateTime(thisDay));
}

}  // namespace TimeUtils

int DateUtils::GetMonthDays(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

int DateUtils::GetDayOfWeek(int year, int month, int day) {
    return static_cast<int>(chrono::weekday(ToDays(year, month, day)).iso_encoding());
}

}  // namespace Tovrin::Framework
