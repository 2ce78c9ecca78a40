// Date ticks: the serial day number of the next tick after a given one, on calendar boundaries, and serial dates
// snapped to the nearest boundary. Every stepper and snapper gives -1 for an invalid serial day number and for a
// boundary before 15 October 1582 or after the year 9999.
#ifndef KORVEX_AXES_CALENDAR_STEPS_H
#define KORVEX_AXES_CALENDAR_STEPS_H

#include <cstdint>

inline namespace kv_axes {

int32_t kv_NextHalfMonthTick(int32_t serial);  // the 15th, or the 1st of the next month
int32_t kv_NextMonthTick(int32_t serial);      // the 1st of the next month
int32_t kv_NextTwoMonthTick(int32_t serial);   // the 1st of the next odd-numbered month
int32_t kv_NextQuarterTick(int32_t serial);    // 1 April, 1 July, 1 October, 1 January
int32_t kv_NextThirdYearTick(int32_t serial);  // 1 May, 1 September, 1 January
int32_t kv_NextHalfYearTick(int32_t serial);   // 1 July, 1 January
int32_t kv_NextYearTick(int32_t serial);       // 1 January of the next year
int32_t kv_NextTwoYearTick(int32_t serial);    // 1 January of the next even year
int32_t kv_NextDecadeTick(int32_t serial);     // 1 January of the next year divisible by 10
int32_t kv_NextCenturyTick(int32_t serial);    // 1 January of the next year divisible by 100

// serial plus step days: whole days for steps up to 30, else calendar months and years (the day of the month
// kept, counting on into the next month where the target month is shorter).
int32_t kv_AddDateStep(double step, int32_t serial);

// Days 1-7 snap to the 1st, 8-22 to the 15th, 23-31 to the 1st of the next month.
int32_t kv_RoundDateToHalfMonth(int32_t serial);
// Days 1-15 snap to the 1st of the month, later days to the 1st of the next month.
int32_t kv_RoundDateToMonth(int32_t serial);
// The 1st of the month when it is odd-numbered, else of the next month.
int32_t kv_RoundDateToTwoMonths(int32_t serial);
// 1 January of the year for January to June, of the next year for July to December.
int32_t kv_RoundDateToYear(int32_t serial);

// The 1st of the given month, months beyond 12 carrying into the year; -1 outside the serial count.
int32_t kv_FirstOfMonth(int32_t month, int32_t year);

// The calendar-like step a date axis's interval of `days` snaps to: 30, 60, 180 days or a year for 30 up to 720 days
// (with quarterSteps also 90 and 120); shorter and longer intervals stay as they are.
double kv_SnapDateStep(double days, bool quarterSteps);

}  // namespace kv_axes

#endif
