/*
 * Chooses the units in which a tick interval can be shown and the one it opens with. The number
 * format picks a table, and the size of the stored interval picks the entry. TickUnitList then
 * converts with the two factors of the selected entry, one way for display and the other for
 * storing.
 */
#include "scaledialogs/tick_units.h"

#include <array>
#include <cmath>

inline namespace kv_scaledialogs {

namespace {

constexpr std::array<TickUnit, 3> kHours = {{{"Hours", 1, 1}, {"Minutes", 60, 1}, {"Seconds", 3600, 1}}};
constexpr std::array<TickUnit, 3> kDayFractions = {{{"Hours", 24, 1}, {"Minutes", 1440, 1}, {"Seconds", 86400, 1}}};
constexpr std::array<TickUnit, 3> kDegrees = {{{"Degrees", 1, 1}, {"Minutes", 60, 1}, {"Seconds", 3600, 1}}};
// Years and months are fixed lengths of 365 and 30 days, so a stored 730 shows as 2 years.
constexpr std::array<TickUnit, 6> kDays = {{{"Years", 1, 365},
                                            {"Months", 1, 30},
                                            {"Days", 1, 1},
                                            {"Hours", 24, 1},
                                            {"Minutes", 1440, 1},
                                            {"Seconds", 86400, 1}}};

bool Whole(double v) { return v == std::round(v); }
double Frac(double v) { return std::fmod(v, 1.0); }

// Hours or degrees (scale 1), or fractional days (scale 24), in units of 1, 1/60 and 1/3600.
int SexagesimalUnit(double t, double scale, double least) {
  if (Whole(t)) return 0;
  // With scale 1, 0.25 gives 15 and opens in minutes; 0.01 gives 0.6 here but 36 on the next line,
  // so it opens in seconds.
  if (Frac(60 * scale * t) < 1.0 / 120) return 1;
  if (Frac(3600 * scale * t) < 1.0 / 60) return 2;
  return std::fabs(t) >= least ? 0 : 2;
}

// Tries the largest unit first: 730 opens in years, 60 in months, 0.5 in hours. The strict limits
// keep exactly 365 or 30 in days, which is also the fallback.
int DayUnit(double t) {
  if (t > 365 && Whole(t / 365)) return 0;
  if (t > 30 && Whole(t / 30)) return 1;
  if (Whole(t)) return 2;
  if (Whole(24 * t)) return 3;
  if (Whole(1440 * t)) return 4;
  if (Whole(86400 * t)) return 5;
  return 2;
}

template <size_t N>
TickUnitList List(const std::array<TickUnit, N> &units, int selected) {
  return {units.data(), static_cast<int>(N), selected};
}

}  // namespace

double TickUnitList::Shown(double stored) const {
  if (!Applies()) return stored;
  return stored * units[selected].per_stored / units[selected].per_shown;
}

// The inverse of Shown: 2 months are stored as 60 days.
double TickUnitList::Stored(double shown) const {
  if (!Applies()) return shown;
  return shown * units[selected].per_shown / units[selected].per_stored;
}

TickUnitList kv_MakeTickUnitList(int32_t format, double interval) {
  switch (format) {
    case 5:
    case 19: return List(kHours, SexagesimalUnit(interval, 1, 0.000278));
    case 16:
    case 17: return List(kDegrees, SexagesimalUnit(interval, 1, 0.000278));
    case 20: return List(kDayFractions, SexagesimalUnit(interval, 24, 1.16e-05));
    case 6:
    case 13: return List(kDays, DayUnit(interval));
    default: return {};
  }
}

}  // namespace kv_scaledialogs
