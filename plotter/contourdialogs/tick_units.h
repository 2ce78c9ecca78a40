// The units in which the 3D extents dialog shows a tick interval: hours, minutes and seconds of time axes, degrees,
// minutes and seconds of angle axes, years, months and days of date axes.
#ifndef KORVEX_CONTOURDIALOGS_TICK_UNITS_H
#define KORVEX_CONTOURDIALOGS_TICK_UNITS_H

#include <vector>

inline namespace kv_contourdialogs {

struct ExtentTickUnit {
  const char *name;
  double factor;  // shown = stored interval x factor
};

// The units of an axis of the number format code; empty for an axis without units.
std::vector<ExtentTickUnit> kv_TickUnits(int code);
// The unit an interval is best shown in (an index into kv_TickUnits(code)); 0 without units.
int kv_TickUnitFor(int code, double interval);
// The code the extent fields of an axis are written in: a calendar-date axis shorter than 10 days whose ends lie
// off midnight is shown with times of day.
int kv_ExtentFieldCode(int code, double low, double high);

}  // namespace kv_contourdialogs

#endif
