/*
 * Steps a calendar axis from one date serial to the next, choosing a calendar stepper by the
 * nominal length of the step in days. The loose rule sorts steps up to 60 days into ranges and
 * hands longer ones to the exact rule, which knows certain lengths and adds the step for others.
 * Minor ticks have a fractional step and are matched by bands.
 */
#include "plotaxes/date_ticks.h"

#include <cmath>

#include "axes/calendar_steps.h"

inline namespace kv_plotaxes {

namespace {

// The steppers of the long steps, shared by both rules; 0 for a step that has none.
int32_t LongStep(int32_t days, int32_t serial) {
  switch (days) {
    case 90: return kv_NextQuarterTick(serial);
    case 120: return kv_NextThirdYearTick(serial);
    case 180: return kv_NextHalfYearTick(serial);
    case 365: return kv_NextYearTick(serial);
    case 730: return kv_NextTwoYearTick(serial);
    case 3650: return kv_NextDecadeTick(serial);
    case 36500: return kv_NextCenturyTick(serial);
    default: return 0;
  }
}

}  // namespace

int32_t kv_NextDateTickLoose(int32_t days, int32_t serial) {
  // The order matters, as each test takes what the one before left: 20 steps by month here, while
  // the exact rule adds 20 days.
  if (days <= 15) return kv_NextHalfMonthTick(serial);
  if (days <= 30) return kv_NextMonthTick(serial);
  if (days <= 60) return kv_NextTwoMonthTick(serial);
  return kv_NextDateTickExact(days, serial);
}

int32_t kv_NextDateTickExact(int32_t days, int32_t serial) {
  if (days == 15) return kv_NextHalfMonthTick(serial);
  if (days == 30) return kv_NextMonthTick(serial);
  if (days == 60) return kv_NextTwoMonthTick(serial);
  int32_t next = LongStep(days, serial);
  return next != 0 ? next : kv_AddDateStep(days, serial);
}

double kv_NextMinorDateTick(double mu, double previous, bool addByCalendar) {
  int32_t day = static_cast<int32_t>(std::trunc(previous));
  if (mu > 10 && mu < 20) return kv_NextHalfMonthTick(day);
  if (mu >= 20 && mu < 45) return kv_NextMonthTick(day);
  if (mu >= 45 && mu < 75) return kv_NextTwoMonthTick(day);
  if (mu >= 75 && mu < 105) return kv_NextQuarterTick(day);
  if (mu >= 105 && mu < 150) return kv_NextThirdYearTick(day);
  if (mu >= 150 && mu < 270) return kv_NextHalfYearTick(day);
  if (mu >= 270 && mu < 540) return kv_NextYearTick(day);
  if (mu >= 540 && mu < 1825) return kv_NextTwoYearTick(day);
  // Reached below the bands and from 1825 up. Only previous + mu keeps the fraction of a day; the
  // steppers start from the whole day.
  return addByCalendar ? kv_AddDateStep(mu, day) : previous + mu;
}

}  // namespace kv_plotaxes
