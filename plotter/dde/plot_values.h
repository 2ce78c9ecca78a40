// The values of a plot record that no document can draw: found before the record fills a document, so that a
// refused plot leaves every document as it was and the client learns why.
#ifndef KORVEX_DDE_PLOT_VALUES_H
#define KORVEX_DDE_PLOT_VALUES_H

#include <cstdint>
#include <string>

#include "dde/plot_record.h"

inline namespace kv_dde {

// The reason (kResult... of commands/conversation_slots.h) a sound record is refused for its values, 0 when they
// can be drawn: grid extents that are not numbers within the data range or span no width or height; a grid value
// above the data range (values below it, NaN included, are holes); a scattered point, data-set point or group
// value that is NaN, infinite or past the data range. XY curves are not looked at.
uint16_t kv_PlotValuesRefusal(const PlotRecord &record);

// The reason a record was refused for its counts, 0 for faults that have none to tell.
uint16_t kv_PlotFaultRefusal(PlotRecordFault fault);

// One line for the error log that says why a plot was refused.
std::string kv_PlotRefusalText(uint16_t reason);

}  // namespace kv_dde

#endif
