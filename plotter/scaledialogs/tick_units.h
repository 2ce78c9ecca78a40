// The units a tick interval is shown in on date, time and angle axes: the list by the axis's number format, the
// unit a stored interval opens with, and the conversion between the stored interval and the shown number.
#ifndef KORVEX_SCALEDIALOGS_TICK_UNITS_H
#define KORVEX_SCALEDIALOGS_TICK_UNITS_H

#include <cstdint>

inline namespace kv_scaledialogs {

struct TickUnit {
  const char *name;
  double per_stored;  // shown number = stored interval * per_stored / per_shown
  double per_shown;
};

struct TickUnitList {
  const TickUnit *units = nullptr;  // nullptr: the axis has no unit list
  int count = 0;
  int selected = 0;  // 0-based list position

  bool Applies() const { return units != nullptr; }
  double Shown(double stored) const;
  double Stored(double shown) const;
};

// The list of the NumberFormatCode with the unit that suits the stored interval selected.
TickUnitList kv_MakeTickUnitList(int32_t format, double interval);

}  // namespace kv_scaledialogs

#endif
