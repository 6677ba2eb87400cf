#pragma once
// The time base: day numbers and calendar dates, element-set epochs, the clock
// (cached date, time of day, TIME shift and the override) and the date and
// time texts in both languages.

#include <array>
#include <string>
#include <string_view>

#include "core/day_number.h"

namespace satwatch {

struct TimeState;
class Clock;

// Calendar date and time of day of a day number. The date and the time are
// taken separately, so an instant less than half a second before midnight
// has the old date and the time 24:00:00.
struct CalendarTime {
  int day = 1, month = 1, year = 1978;  // four-digit year
  int weekday = 0;                      // 0 = Sunday .. 6 = Saturday
  int hours = 0, minutes = 0, seconds = 0;
};

struct TimeOfDay {
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;  // hundredths always 0
};

// Month names of exactly 5 characters (blank, three capitals, blank).
inline constexpr std::array<std::string_view, 12> kMonthNamesEnglish{
    " JAN ", " FEB ", " MAR ", " APR ", " MAY ", " JUN ",
    " JUL ", " AUG ", " SEP ", " OCT ", " NOV ", " DEC "};
inline constexpr std::array<std::string_view, 12> kMonthNamesGerman{
    " JAN ", " FEB ", " MAR ", " APR ", " MAI ", " JUN ",
    " JUL ", " AUG ", " SEP ", " OKT ", " NOV ", " DEZ "};
// Two letters per weekday, Sunday first; the ninth pair is never used.
inline constexpr std::string_view kWeekdayLettersEnglish = "SuMoTuWeThFrSaSu";
inline constexpr std::string_view kWeekdayLettersGerman = "SoMoDiMiDoFrSaSo";

inline constexpr DayNumber kTicksPerDay = 1573041.6L;

std::string_view MonthName(bool english, int month);  // month 1..12

// 00:00 UTC of the date (four-digit year). Meaningful for 1901..2099.
DayNumber DayNumberOfDate(int day, int month, int year);

// Four-digit calendar year of a two-digit element-set epoch year: below 57
// it is 2000 + YY, otherwise 1900 + YY.
int EpochCalendarYear(Real epochYear);

// Element-set epoch (two-digit year, day of year where 1.0 is 1 January 00:00)
// as a day number.
DayNumber EpochDayNumber(Real epochYear, Real dayOfYear);

CalendarTime CalendarOfDayNumber(DayNumber x);

// Reads the calendar date of the host into the cached date (start-up).
void ReadCachedDate(TimeState& clock, Clock& host);

// The present instant in UTC, or the override time while the override is on.
// The clock state keeps the cached date, renewed after midnight.
DayNumber CurrentDayNumber(TimeState& clock, Clock& host);
// The present instant of the host clock in UTC, also while the override is on
// (what the rotator follows during a prediction).
DayNumber HostDayNumber(TimeState& clock, Clock& host);
// The host's instant read afresh, with no cached date: for a thread of its
// own (the clock must allow reading from there). Midnight passing between the
// two readings is read again.
DayNumber ClockInstant(Clock& host);

// Hours, minutes and seconds (truncated) of the current or override time.
TimeOfDay CurrentTimeOfDay(TimeState& clock, Clock& host);
// The same of the instant x.
TimeOfDay TimeOfDayOf(DayNumber x);

// Two digits: a leading "0" below 10, otherwise the digits as they are.
std::string TwoDigits(int value);

// "So, 07 JAN 90  09:05:07 " (24 characters).
std::string FormatDateTime(bool english, DayNumber x);
// "07 JAN 90" (9 characters).
std::string FormatDate(bool english, DayNumber x);
// "09:05:07" (8 characters).
std::string FormatClockTime(int hours, int minutes, int seconds);

}  // namespace satwatch
