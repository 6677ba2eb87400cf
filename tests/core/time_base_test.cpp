/*
 * Checks the day-number calendar against fixed dates and civil-day arithmetic, with day 0 on 31
 * December 1977. It also covers two-digit epoch years, the 24-character date and time layout in
 * English and German, and the program clock as read through a headless host. The clock tests show
 * that an override freezes the time and that the time-shift setting moves nothing. They also show
 * that the cached date changes only once a midnight has been seen.
 */
#include "core/time_base.h"

#include <gtest/gtest.h>

#include "platform/civil_date.h"
#include "platform/headless.h"
#include "state/program_clock.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

// Worked: 1 January 2000 is 8036, that is 1 plus the 22 years 1978 to 1999 at 365 days each plus
// the five leap days of 1980 to 1996.
TEST(DayNumberOfDate, FixedPoints) {
  struct Case {
    int day, month, year;
    DayNumber want;
  } cases[] = {
      {31, 12, 1977, 0},
      {1, 1, 1978, 1},
      {1, 1, 2000, 8036},
      {20, 3, 1989, 4097},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayNumberOfDate(c.day, c.month, c.year), c.want)
        << c.day << "." << c.month << "." << c.year;
  }
  // 1992 and 2000 are leap years (2000 through the 400-year rule) and 2018 is not, so 1 March
  // follows 29 or 28 February.
  EXPECT_EQ(DayNumberOfDate(1, 3, 1992), DayNumberOfDate(29, 2, 1992) + 1);
  EXPECT_EQ(DayNumberOfDate(1, 3, 2000), DayNumberOfDate(29, 2, 2000) + 1);
  EXPECT_EQ(DayNumberOfDate(1, 3, 2018), DayNumberOfDate(28, 2, 2018) + 1);
}

// The calendar formulas against plain civil-day arithmetic, over the whole
// range the time base is meant for, both directions and the weekday.
TEST(DayNumberOfDate, AgreesWithCivilCalendarFrom1901To2099) {
  const std::int64_t origin = DaysFromCivil(1977, 12, 31);
  // A step of 13 days is 6 modulo 7, so the samples cycle through all seven weekdays and every day
  // of the month.
  for (std::int64_t civil = DaysFromCivil(1901, 3, 1); civil < DaysFromCivil(2100, 1, 1);
       civil += 13) {
    const CalendarDate date = CivilFromDays(civil);
    const DayNumber x = DayNumberOfDate(date.day, date.month, date.year);
    ASSERT_EQ(x, static_cast<DayNumber>(civil - origin)) << date.year << "-" << date.month;
    // The added quarter day must come back as 06:00 without moving the date.
    const CalendarTime back = CalendarOfDayNumber(x + 0.25L);
    ASSERT_EQ(back.day, date.day);
    ASSERT_EQ(back.month, date.month);
    ASSERT_EQ(back.year, date.year);
    ASSERT_EQ(back.weekday, date.weekday);
    ASSERT_EQ(back.hours, 6);
  }
}

// Worked: year 89, day 79 is 20 March 1989, since 31 + 28 + 20 = 79; the fractional part of the
// day of the year carries over as the time of day.
TEST(EpochDayNumber, TwoDigitYears) {
  struct Case {
    Real year, dayOfYear;
    DayNumber want;
  } cases[] = {
      {89, 79.638194444L, DayNumberOfDate(20, 3, 1989) + 0.638194444L},
      {90, 1.5L, DayNumberOfDate(1, 1, 1990) + 0.5L},
      {92, 21.5L, DayNumberOfDate(21, 1, 1992) + 0.5L},
      // Epochs after 1999: YY below 57 is 2000 + YY.
      {18, 21.14707643L, DayNumberOfDate(21, 1, 2018) + 0.14707643L},
      {0, 1.0L, DayNumberOfDate(1, 1, 2000)},
      {56, 366.0L, DayNumberOfDate(31, 12, 2056)},
      {57, 1.0L, DayNumberOfDate(1, 1, 1957)},
      {99, 365.0L, DayNumberOfDate(31, 12, 1999)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(EpochDayNumber(c.year, c.dayOfYear)),
                static_cast<double>(c.want), 1e-9)
        << c.year << " " << c.dayOfYear;
  }
  // The century cut-off sits between 56 and 57, the same as for the epoch day numbers above.
  EXPECT_EQ(EpochCalendarYear(18), 2018);
  EXPECT_EQ(EpochCalendarYear(56), 2056);
  EXPECT_EQ(EpochCalendarYear(57), 1957);
  EXPECT_EQ(EpochCalendarYear(92), 1992);
}

// Weekday 0 is Sunday, and day number 1.0 is exactly midnight, so hours, minutes and seconds are
// all zero.
TEST(CalendarOfDayNumber, DayOneIsSundayFirstJanuary1978) {
  const CalendarTime c = CalendarOfDayNumber(1.0L);
  EXPECT_EQ(c.weekday, 0);
  EXPECT_EQ(c.day, 1);
  EXPECT_EQ(c.month, 1);
  EXPECT_EQ(c.year, 1978);
  EXPECT_EQ(c.hours + c.minutes + c.seconds, 0);
}

// s is a Real so the cases can place fractional seconds just before a second or a midnight.
DayNumber At(int day, int month, int year, int h, int m, Real s) {
  return DayNumberOfDate(day, month, year) + (h * 3600 + m * 60 + s) / 86400.0L;
}

// Layout: two-letter weekday, comma and space, dd MMM yy, two spaces, hh:mm:ss and a trailing
// space, 24 characters in all; month and weekday names follow the language.
TEST(FormatDateTime, LayoutInBothLanguages) {
  struct Case {
    DayNumber x;
    bool english;
    const char* want;
  } cases[] = {
      {At(7, 1, 1990, 9, 5, 7), true, "Su, 07 JAN 90  09:05:07 "},
      {At(7, 1, 1990, 9, 5, 7), false, "So, 07 JAN 90  09:05:07 "},
      {At(1, 10, 2003, 23, 59, 58), true, "We, 01 OCT 03  23:59:58 "},
      {At(1, 10, 2003, 23, 59, 58), false, "Mi, 01 OKT 03  23:59:58 "},
      {At(5, 5, 2018, 12, 0, 0), false, "Sa, 05 MAI 18  12:00:00 "},
      {At(24, 12, 1999, 0, 0, 0), true, "Fr, 24 DEC 99  00:00:00 "},
      {At(24, 12, 1999, 0, 0, 0), false, "Fr, 24 DEZ 99  00:00:00 "},
      // Nearest second; 0.4 s before midnight keeps the date and shows 24:00:00.
      {At(21, 1, 2018, 23, 59, 59.6L), true, "Su, 21 JAN 18  24:00:00 "},
      {At(21, 1, 2018, 6, 30, 0.4L), true, "Su, 21 JAN 18  06:30:00 "},
  };
  for (const Case& c : cases) {
    const std::string text = FormatDateTime(c.english, c.x);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(text.size(), 24u);
  }
}

TEST(FormatDateTime, SundayInEachLanguage) {
  EXPECT_EQ(FormatDateTime(true, At(21, 1, 2018, 10, 0, 0)).substr(0, 2), "Su");
  EXPECT_EQ(FormatDateTime(false, At(21, 1, 2018, 10, 0, 0)).substr(0, 2), "So");
  EXPECT_EQ(FormatDateTime(true, At(22, 1, 2018, 10, 0, 0)).substr(0, 2), "Mo");
}

TEST(FormatDate, DayMonthTwoDigitYear) {
  EXPECT_EQ(FormatDate(true, At(7, 1, 1990, 9, 5, 7)), "07 JAN 90");
  EXPECT_EQ(FormatDate(true, At(17, 10, 2003, 0, 0, 0)), "17 OCT 03");
  EXPECT_EQ(FormatDate(false, At(17, 10, 2003, 0, 0, 0)), "17 OKT 03");
  // FormatClockTime pads each part to two digits and does not wrap 24:00:00; TwoDigits pads but
  // never cuts, so 123 stays three digits.
  EXPECT_EQ(FormatClockTime(9, 5, 7), "09:05:07");
  EXPECT_EQ(FormatClockTime(24, 0, 0), "24:00:00");
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(123), "123");
}

// Each test gets a fresh state and host clock, and Now reads the day number through the same path
// the program uses.
class ClockTest : public ::testing::Test {
 protected:
  HeadlessPlatform host;
  ProgramState state;
  DayNumber Now() { return CurrentDayNumber(state, host.platform()); }
};

// The host clock tells UTC: TIME, made for clocks on local time, is kept as a
// setting but shifts nothing.
TEST_F(ClockTest, TimeShiftLeavesTheUtcClockAlone) {
  host.clock.SetDateTime(2018, 1, 21, 12, 0, 0);
  for (const Real hours : {0.0L, 1.0L, -12.0L, 1.5L}) {
    SCOPED_TRACE(static_cast<double>(hours));
    // timeShift is stored in days, so 1.5 hours is 0.0625; whatever its value, 12:00 on the host
    // must still read as a fraction of 0.5.
    state.settings.timeShift = hours / 24.0L;
    const DayNumber x = Now();
    EXPECT_EQ(std::trunc(x), DayNumberOfDate(21, 1, 2018));
    EXPECT_NEAR(static_cast<double>(x - std::trunc(x)), 12.0 / 24.0, 1e-12);
  }
}

TEST_F(ClockTest, OverrideHoldsTheTime) {
  host.clock.SetDateTime(2018, 1, 21, 12, 0, 0);
  state.clock.override.active = true;
  state.clock.override.time = At(7, 1, 1990, 9, 5, 7.8L);
  // While the override is active, advancing the host clock must not move the time that is read.
  host.clock.Advance(5000);
  EXPECT_EQ(Now(), state.clock.override.time);
  host.clock.Advance(90000);
  EXPECT_EQ(Now(), state.clock.override.time);
  const TimeOfDay tod = CurrentTimeOfDay(state, host.platform());
  EXPECT_EQ(tod.hours, 9);
  EXPECT_EQ(tod.minutes, 5);
  EXPECT_EQ(tod.seconds, 7);  // truncated, not rounded
  EXPECT_EQ(tod.hundredths, 0);
}

TEST_F(ClockTest, DateIsCachedBetweenMidnights) {
  // This first read caches 21 January as the current date.
  host.clock.SetDateTime(2018, 1, 21, 11, 0, 0);
  EXPECT_EQ(std::trunc(Now()), DayNumberOfDate(21, 1, 2018));
  // The host date alone changes while the time of day runs on: the cached
  // date stays, as no midnight was seen.
  host.clock.SetDateTime(2018, 3, 5, 12, 0, 0);
  EXPECT_EQ(std::trunc(Now()), DayNumberOfDate(21, 1, 2018));
}

TEST_F(ClockTest, DateIsRenewedAfterMidnight) {
  struct Case {
    const char* what;
    int hour, minute;
    double second;
  } cases[] = {
      {"read in the first ten seconds", 0, 0, 5.0},
      {"first read long after midnight", 0, 5, 0.0},
      {"first read next evening", 20, 0, 0.0},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, so the date cached in one case cannot carry into the next.
    ProgramState fresh;
    host.clock.SetDateTime(2018, 1, 21, 23, 59, 50);
    // The read just before midnight caches 21 January; the next read, on 22 January, must return
    // the new date, whether it comes within seconds of midnight or many hours later.
    EXPECT_EQ(std::trunc(CurrentDayNumber(fresh, host.platform())), DayNumberOfDate(21, 1, 2018));
    host.clock.SetDateTime(2018, 1, 22, c.hour, c.minute, c.second);
    const DayNumber x = CurrentDayNumber(fresh, host.platform());
    EXPECT_NEAR(static_cast<double>(x),
                static_cast<double>(At(22, 1, 2018, c.hour, c.minute, c.second)), 1e-9)
        << c.what;
  }
}

}  // namespace
}  // namespace satwatch
