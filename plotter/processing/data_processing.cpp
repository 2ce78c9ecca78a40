/*
 * Lays out and labels a document by its record kind in DataProcessParam2 and its unit codes, and
 * composes the calibration summary. kv_ApplyDocumentDefaults resets sizes, curves and fonts first,
 * then lets the kind set axes, labels and the IntegrationCount that kv_IntegrateCurves reads, so
 * it has to run before the integration for the count to match the kind. The text fields are fixed
 * arrays padded with blanks, written without a closing null.
 */
#include "processing/data_processing.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/font_line.h"
#include "preferences/preference_values.h"
#include "support/number_text.h"
#include "support/text_utils.h"

inline namespace kv_processing {

namespace {

const char *PressureUnit(int code) {
  switch (code) {
    case 1: return "MPa";
    case 2: return "kPa";
    default: return "psi";
  }
}

const char *AccelerationUnit(int code) {
  switch (code) {
    case 1: return "ft/sec{\\u2}";
    case 2: return "in/sec{\\u2}";
    case 3: return "m/sec{\\u2}";
    default: return "g's";
  }
}

const char *VelocityUnit(int code) {
  switch (code) {
    case 1: return "in/sec";
    case 2: return "mm/sec";
    case 3: return "cm/sec";
    case 4: return "m/sec";
    default: return "ft/sec";
  }
}

const char *LengthUnit(int code) {
  switch (code) {
    case 1: return "feet";
    case 2: return "millimeters";
    case 3: return "centimeters";
    case 4: return "meters";
    default: return "inches";
  }
}

std::string TemperatureUnit(int code) {
  const std::string degree = "{\\s\xB0}";
  switch (code) {
    case 1: return degree + "C";
    case 2: return degree + "K";
    default: return degree + "F";
  }
}

const char *TimeLabel(int code) {
  switch (code) {
    case 0: return "Time, seconds";
    // \xB5 is one byte; the hex escape ends there because s is not a hex digit.
    case 2: return "Time, \xB5sec";
    case 3: return "Time, picoseconds";
    default: return "Time, msec";
  }
}

// The text, blank-padded, into the field.
template <size_t N>
void Put(char (&field)[N], const char *text, size_t length) {
  // Padding the whole field first clears the tail of a longer old text; text beyond N bytes is
  // cut.
  std::memset(field, ' ', N);
  std::memcpy(field, text, std::min(length, N));
}

// Writes the label into the blank-padded field when labels are forced or the field is blank.
template <size_t N>
void Label(const PlotDocument &d, char (&field)[N], const std::string &text) {
  if (d.KORVEXLabels == 0 && kv_TextLength(field) > 0) return;
  Put(field, text.data(), text.size());
}

void TwoAxes(PlotDocument &d, int integrations, const std::string &first, const std::string &second) {
  d.IntegrationCount = integrations;
  Label(d, d.YAxis[1], first);
  Label(d, d.YAxis[2], second);
  d.YAxisType = 2;
}

void OneAxis(PlotDocument &d, const std::string &label) {
  d.IntegrationCount = 0;
  // An empty label, from an unknown kind, leaves the existing text alone even when labels are
  // forced.
  if (!label.empty()) Label(d, d.YAxis[1], label);
  d.NumYAxes = 1;
  d.YAxisType = 0;
}

std::string Number(double value) { return kv_FormatC("%.7G", value); }

}  // namespace

void kv_ApplyDocumentDefaults(PlotDocument &d) {
  if (d.DataProcessParam1 == 0 || d.DataProcessParam1 == 1) {
    const bool wide = d.DataProcessParam1 == 1;
    d.UserSize = 1;
    d.TickMethod = 1;
    d.PlotWidth = wide ? 6.15f : 5.15f;
    d.PlotHeight = wide ? 3.69f : 5.15f;
    // The tick counts match the proportions of the plot: 6.15 / 20 and 3.69 / 12 are both 0.3075,
    // and 5.15 / 10 is 0.515 each way.
    d.Settled.NumTicks[1] = wide ? 20 : 10;
    d.Settled.NumTicks[2] = wide ? 12 : 10;
  }
  d.AxisLineWidth = 20.0;
  d.MajorGridLineWidth = 0;
  // Every curve returns to axis 1 here, so the switch below must come later to move the integral
  // curves to their own axes.
  for (int k = 1; k <= kMaxCurves; ++k) {
    d.LineWidth[k] = 0;
    d.LineType[k] = 1;
    d.SymbolType[k] = 0;
    d.AxisNum[k] = 1;
  }
  for (int slot = 1; slot <= kFontSlots; ++slot)
    kv_CopyLogFont(g_Preferences.DataProcessingFonts[slot], d.FontSlot[slot]);
  Label(d, d.XAxis, TimeLabel(d.KV_timeunits));
  d.DataProcessView = 0;
  d.DataProcessViewMask = 0;
  const int pressure = d.KV_units[1], acceleration = d.KV_units[2], length = d.KV_units[4];
  switch (d.DataProcessParam2) {
    case 1:
    case 2:
      TwoAxes(d, 1, std::string(d.DataProcessParam2 == 1 ? "Pressure, " : "Stress, ") + PressureUnit(pressure),
              std::string("Impulse, ") + PressureUnit(pressure) + "-sec");
      d.AxisNum[2] = 2;
      break;
    case 3: {
      TwoAxes(d, 2, std::string("Acceleration, ") + AccelerationUnit(acceleration),
              std::string("Displacement, ") + LengthUnit(length));
      d.AxisNum[2] = 2;
      d.AxisNum[3] = 3;
      d.DataProcessViewMask = 1;
      d.DataProcessViewCurve = 2;
      // Taken after TwoAxes has settled the label, so a text the user wrote titles this group too.
      // The copy reads as many bytes as DataProcessLabel1 holds, so YAxis[1] may not be shorter.
      Put(d.DataProcessLabel1, d.YAxis[1], sizeof d.DataProcessLabel1);
      const std::string velocity = std::string("Velocity, ") + VelocityUnit(d.KV_units[3]);
      Put(d.DataProcessLabel2, velocity.data(), velocity.size());
      break;
    }
    case 4: OneAxis(d, std::string("Deflection, ") + LengthUnit(length)); break;
    case 5: OneAxis(d, "Strain"); break;
    // Temperature takes its code from KV_units[4], the slot the length units use.
    case 6: OneAxis(d, "Temperature, " + TemperatureUnit(length)); break;
    default: OneAxis(d, ""); break;
  }
}

void kv_CalibrationText(PlotDocument &d) {
  std::vector<std::string> parts;
  if (d.CalibrationValue != 0) parts.push_back("Cal val=" + Number(d.CalibrationValue));
  const int points = d.XData != nullptr ? std::clamp(d.NumPoints[1], 0, d.CurvePoints) : 0;
  const int shifts = std::clamp(d.NumShifts, 0, 4);
  // A shift covers the record when its range from B to C holds the first and last x, which relies
  // on x ascending. For x from 0.5 to 2, the range 0 to 3 covers and 0 to 1 does not; without
  // points nothing covers.
  auto covers = [&](int i) {
    return points > 0 && d.DataProcessCoefB[i] <= kv_X(d, 1, 1) && d.DataProcessCoefC[i] >= kv_X(d, points, 1);
  };
  double whole = 0;
  bool any_whole = false;
  for (int i = 1; i <= shifts; ++i)
    if (covers(i)) whole += d.DataProcessCoefA[i], any_whole = true;
  if (any_whole) parts.push_back("CBS=" + Number(whole));
  size_t length = 0;
  for (const std::string &part : parts) length += part.size() + 2;
  for (int i = 1; i <= shifts; ++i) {
    if (covers(i)) continue;
    std::string part = "CBS=" + Number(d.DataProcessCoefA[i]) + " from " + Number(d.DataProcessCoefB[i]) + " to " +
                       Number(d.DataProcessCoefC[i]);
    for (size_t at; (at = part.find("  ")) != std::string::npos;) part.erase(at, 1);
    // length counts each earlier part with its two-byte separator, so a part is taken only if it
    // fits whole. A skipped part does not keep out a shorter one after it.
    if (length + part.size() > sizeof d.Title3) continue;
    length += part.size() + 2;
    parts.push_back(part);
  }
  if (parts.empty()) return;
  std::string text = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
  std::memset(d.Title3, ' ', sizeof d.Title3);
  std::memcpy(d.Title3, text.data(), std::min(text.size(), sizeof d.Title3));
}

}  // namespace kv_processing
