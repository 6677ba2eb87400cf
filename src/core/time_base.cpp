#include "core/time_base.h"

#include <cmath>
#include <cstdint>

#include "core/time_state.h"
#include "platform/clock.h"

namespace satwatch {

namespace {

// The calendar formulas work in 32-bit integers and cut toward zero.
std::int32_t Trunc32(long double x) { return static_cast<std::int32_t>(x); }

// The first ten seconds of a day: a reading in them renews the cached date.
constexpr double kDateRereadSeconds = 10.0;

void RenewCachedDate(TimeState& clock, Clock& host, double& seconds) {
  CalendarDate date = host.Today();
  seconds = host.SecondsOfDay();
  // A midnight between reading the date and the time of day would pair the
  // old date with the new day's time; read both again.
  const CalendarDate again = host.Today();
  if (again.day != date.day || again.month != date.month || again.year != date.year) {
    date = again;
    seconds = host.SecondsOfDay();
  }
  clock.cachedDate = date;
  clock.dateRead = true;
}

}  // namespace

std::string_view MonthName(bool english, int month) {
  const auto& names = english ? kMonthNamesEnglish : kMonthNamesGerman;
  const int index = month < 1 ? 0 : (month > 12 ? 11 : month - 1);
  return names[static_cast<std::size_t>(index)];
}

DayNumber DayNumberOfDate(int day, int month, int year) {
  int y = year;
  int m = month;
  if (m < 3) {
    y -= 1;
    m += 12;
  }
  const std::int32_t days =
      Trunc32((m + 1) * 30.6001L) + Trunc32((y - 1900) * 365.25L) + day - 28552;
  return static_cast<DayNumber>(days);
}

int EpochCalendarYear(Real epochYear) {
  const int yy = static_cast<int>(epochYear);
  return yy < 57 ? 2000 + yy : 1900 + yy;
}

DayNumber EpochDayNumber(Real epochYear, Real dayOfYear) {
  return dayOfYear + DayNumberOfDate(1, 1, EpochCalendarYear(epochYear)) - 1;
}

CalendarTime CalendarOfDayNumber(DayNumber x) {
  CalendarTime out;
  const std::int32_t a = Trunc32(x + 722527.0L);
  out.weekday = static_cast<int>(((a + 5) % 7 + 7) % 7);
  const std::int32_t c = Trunc32((a - 122.1L) / 365.25L);
  const std::int32_t b = a - Trunc32(c * 365.25L);
  const std::int32_t e = Trunc32(b / 30.6001L);
  out.day = b - Trunc32(e * 30.6001L);
  out.month = e - 1;
  if (out.month > 12) out.month -= 12;
  out.year = c + (out.month < 3 ? 1 : 0);

  // Nearest whole second, ties to even (the default rounding mode). The time
  // of day is taken from below, as the date is, so that instants before 1978
  // (negative day numbers) get their time and not a negative one.
  const long double u = std::nearbyint((x - std::floor(x)) * 86400.0L);
  out.hours = Trunc32(u / 3600.0L);
  out.minutes = Trunc32((u - 3600.0L * out.hours) / 60.0L);
  out.seconds = Trunc32(u - 3600.0L * out.hours - 60.0L * out.minutes);
  return out;
}

void ReadCachedDate(TimeState& clock, Clock& host) {
  double seconds = 0;
  RenewCachedDate(clock, host, seconds);
  clock.lastSecondsOfDay = seconds;
}

DayNumber CurrentDayNumber(TimeState& clock, Clock& host) {
  if (clock.override.active) return clock.override.time;
  return HostDayNumber(clock, host);
}

DayNumber HostDayNumber(TimeState& clock, Clock& host) {
  double seconds = host.SecondsOfDay();
  // Renew the date shortly after midnight, and also whenever the time of day
  // ran backwards since the previous reading: a midnight passed without a
  // reading in its first seconds must not leave the date a day behind.
  if (!clock.dateRead || seconds < kDateRereadSeconds || seconds < clock.lastSecondsOfDay) {
    RenewCachedDate(clock, host, seconds);
  }
  clock.lastSecondsOfDay = seconds;

  const CalendarDate& date = clock.cachedDate;
  const DayNumber fraction = static_cast<DayNumber>(seconds) / kSecondsPerDay;
  // The host clock tells UTC; the time shift (TIME) is kept as a setting for
  // old files but no longer moves the clock.
  return DayNumberOfDate(date.day, date.month, date.year) + fraction;
}

DayNumber ClockInstant(Clock& host) {
  for (;;) {
    const double before = host.SecondsOfDay();
    const CalendarDate date = host.Today();
    const double seconds = host.SecondsOfDay();
    if (seconds >= before)
      return DayNumberOfDate(date.day, date.month, date.year) + seconds / 86400.0L;
  }
}

TimeOfDay CurrentTimeOfDay(TimeState& clock, Clock& host) {
  return TimeOfDayOf(CurrentDayNumber(clock, host));  // the override time while it is on
}

TimeOfDay TimeOfDayOf(DayNumber x) {
  TimeOfDay out;
  // The day's fraction counts from midnight also before day 0 (1977-12-31).
  long double r = (x - std::floor(x)) * 24.0L;
  out.hours = Trunc32(r);
  r = (r - std::trunc(r)) * 60.0L;
  out.minutes = Trunc32(r);
  r = (r - std::trunc(r)) * 60.0L;
  out.seconds = Trunc32(r);
  return out;
}

std::string TwoDigits(int value) {
  if (value >= 0 && value < 10) return "0" + std::to_string(value);
  return std::to_string(value);
}

namespace {
std::string TwoDigitYear(int year) { return TwoDigits(year >= 2000 ? year - 2000 : year - 1900); }
}  // namespace

std::string FormatDateTime(bool english, DayNumber x) {
  const CalendarTime cal = CalendarOfDayNumber(x);
  const std::string_view letters = english ? kWeekdayLettersEnglish : kWeekdayLettersGerman;
  std::string text(letters.substr(static_cast<std::size_t>(2 * cal.weekday), 2));
  text += ", ";
  text += TwoDigits(cal.day);
  text += MonthName(english, cal.month);
  text += TwoDigitYear(cal.year);
  text += "  ";
  text += FormatClockTime(cal.hours, cal.minutes, cal.seconds);
  text += ' ';
  return text;
}

std::string FormatDate(bool english, DayNumber x) {
  const CalendarTime cal = CalendarOfDayNumber(x);
  std::string text = TwoDigits(cal.day);
  text += MonthName(english, cal.month);
  text += TwoDigitYear(cal.year);
  return text;
}

std::string FormatClockTime(int hours, int minutes, int seconds) {
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace satwatch
