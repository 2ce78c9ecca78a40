// Calendar tick steps of date axes: the next major tick after a serial day for a tick step of D days, by the
// loose rule of the X axis's main run (any step up to 60 days snaps to half months, months or two months) or the
// exact rule (only steps of exactly 15, 30 and 60 days do), and the stepper of minor ticks by their step.
#ifndef KORVEX_PLOTAXES_DATE_TICKS_H
#define KORVEX_PLOTAXES_DATE_TICKS_H

#include <cstdint>

inline namespace kv_plotaxes {

int32_t kv_NextDateTickLoose(int32_t days, int32_t serial);
int32_t kv_NextDateTickExact(int32_t days, int32_t serial);
// The next minor tick after `previous` for a minor step of mu days; steps without a calendar stepper add mu
// days, or with addByCalendar go through kv_AddDateStep.
double kv_NextMinorDateTick(double mu, double previous, bool addByCalendar);

}  // namespace kv_plotaxes

#endif
