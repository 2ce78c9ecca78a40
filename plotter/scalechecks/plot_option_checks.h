// Tests of a document's data and manual extents against its scale type before it is drawn, with the repairs
// (manual extents off, a fraction option given up, logarithmic flags cleared) and the fallback scale types.
#ifndef KORVEX_SCALECHECKS_PLOT_OPTION_CHECKS_H
#define KORVEX_SCALECHECKS_PLOT_OPTION_CHECKS_H

#include <cstdint>

#include <winport.h>

inline namespace kv_scalechecks {

// Why the checks rejected a scale type: one value for each reason they show. The values are part of a plot's answer
// to a client (commands/conversation_slots.h), so they keep their numbers.
enum class ScaleRefusal : uint8_t {
  kNone = 0,
  kNegativeOnLog = 1,
  kAccelerationRange = 2,
  kDeflectionRange = 3,
  kAmplitudeRange = 4,
  kTripartiteUnits = 5,
  kGrainSizeUnit = 6,
  kUnevenBars = 7,
  kBarsNotIncreasing = 8,
  kMercatorLongitudes = 9,
  kMercatorLatitudes = 10,
  kAllXZero = 11,
  kAllYZero = 12,
  kProbabilityNotPositive = 13,
  kProbabilityOver100 = 14,
  kProbabilityOver1 = 15,
  kTriangleNegative = 16,
  kTriangleSumOver100 = 17,
  kTriangleSumOver1 = 18,
  kProbabilityXOutside100 = 19,
  kProbabilityXOutside1 = 20,
  kEqualBars = 21,
};

// Checks XY document n against its ScaleType: 0 when the scale type stands (repairs included), -1 when it was
// rejected, replaced by its fallback and the reason shown; refusal, when given, is set to the reason (kNone when the
// scale type stood).
int kv_CheckPlotOptions(int n, ScaleRefusal *refusal = nullptr);

// Switches XY document n to the requested scale type (low byte; the units selector in the next byte): adjusts the
// settings of the old and new scale, runs the checks, sets up the new scale and redraws. Nothing happens when type
// and units are those requested.
void kv_ValidateAndRedraw(int n, int requested);

// Clears the logarithmic flags (LogFlags3D) of gridded or scattered document n that its extents or values cannot
// hold, each with a message over the owner window.
void kv_CheckContourLogScales(HWND owner, int document);

}  // namespace kv_scalechecks

#endif
