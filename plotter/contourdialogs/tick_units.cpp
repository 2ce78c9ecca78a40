/*
 * Maps an axis's number format code to the units its tick interval can be shown in, and picks a
 * unit that gives a whole number where one is found. The picked unit is an index into the list
 * kv_TickUnits returns, so both switches must keep the same order of units. A separate step
 * decides whether a short date axis is written with times of day.
 */
#include "contourdialogs/tick_units.h"

#include <cmath>

inline namespace kv_contourdialogs {

namespace {

constexpr int kTimeHours = 5, kCalendarDate = 6, kDateTime = 13, kDegreesMinutes = 16, kDegreesSeconds = 17,
              kElapsed = 19, kTimeDays = 20;

bool Whole(double v) { return v == std::round(v); }

// Hours or degrees with minutes and seconds, the first unit being 1 (24 for a fraction of a day).
int SixtiethsUnit(double i, double first, double least) {
  if (Whole(i * first)) return 0;
  // The tolerance is half a second, as 1/120 of a minute. With first at 24, 0.03125 days is 0.75
  // hours, then exactly 45 minutes, giving 1.
  if (std::fmod(i * first * 60, 1) < 1.0 / 120) return 1;
  if (std::fmod(i * first * 3600, 1) < 1.0 / 60) return 2;
  return std::fabs(i) < least ? 2 : 0;
}

}  // namespace

std::vector<ExtentTickUnit> kv_TickUnits(int code) {
  switch (code) {
    case kTimeHours:
    case kElapsed: return {{"Hours", 1}, {"Minutes", 60}, {"Seconds", 3600}};
    case kDegreesMinutes:
    case kDegreesSeconds: return {{"Degrees", 1}, {"Minutes", 60}, {"Seconds", 3600}};
    case kTimeDays: return {{"Hours", 24}, {"Minutes", 1440}, {"Seconds", 86400}};
    // Months count as 30 days and years as 365, so 60 stored days show as 2 months.
    case kCalendarDate: return {{"Years", 1.0 / 365}, {"Months", 1.0 / 30}, {"Days", 1}};
    case kDateTime:
      return {{"Years", 1.0 / 365}, {"Months", 1.0 / 30}, {"Days", 1},
              {"Hours", 24},        {"Minutes", 1440},    {"Seconds", 86400}};
    default: return {};
  }
}

int kv_TickUnitFor(int code, double i) {
  switch (code) {
    case kTimeHours:
    case kElapsed:
    case kDegreesMinutes:
    case kDegreesSeconds: return SixtiethsUnit(i, 1, 0.000278);
    case kTimeDays: return SixtiethsUnit(i, 24, 1.16e-05);
    case kCalendarDate:
      if (i >= 365 && Whole(i / 365)) return 0;
      return i >= 30 && Whole(i / 30) ? 1 : 2;
    case kDateTime:
      if (i > 365 && Whole(i / 365)) return 0;
      if (i > 30 && Whole(i / 30)) return 1;
      // The coarsest whole unit wins: 0.25 is no whole day but 6 hours, giving 3.
      for (const auto &[unit, factor] :
           {std::pair{2, 1.0}, std::pair{3, 24.0}, std::pair{4, 1440.0}, std::pair{5, 86400.0}})
        if (Whole(i * factor)) return unit;
      return 2;
    default: return 0;
  }
}

int kv_ExtentFieldCode(int code, double low, double high) {
  // Just under 1/1440 of a day, so an end one minute past midnight counts.
  constexpr double kMinuteOfDay = 0.000694;
  if (code == kCalendarDate && std::fabs(high - low) < 10 &&
      (std::fmod(low, 1) > kMinuteOfDay || std::fmod(high, 1) > kMinuteOfDay))
    return kDateTime;
  return code;
}

}  // namespace kv_contourdialogs
