// The values of the text variables of one document.
#ifndef KORVEX_TEXT_VARIABLE_VALUES_H
#define KORVEX_TEXT_VARIABLE_VALUES_H

#include "documents/plot_document.h"

#include <string>

inline namespace kv_text {

namespace kv_vars {

constexpr int kVariableCount = 36;
// The names in replacement order: a longer name comes before any shorter name it begins with.
extern const char *const kVariableNames[kVariableCount + 1];  // [1..36]

enum Name {
  kXMin = 1,
  kXMax,
  kYMin,
  kYMax,
  kZMin,
  kZMax,
  kXRange,
  kYRange,
  kZRange,
  kNPts,
  kYFirst,
  kYLast,
  kMean,
  kStdev,
  kNTri,
  kNEdge,
  kTriTime,
  kFileTitle,
  kArea,
  kRms,
  kSumX,
  kSumY,
  kScreenRes,
  kLength,
  kXYMin,
  kXYMax,
  kX,
  kY,
  kNC,
  kVZMin,
  kVZMax,
  kVZAvg,
  kVXMin,
  kVXMax,
  kVYMin,
  kVYMax,
};

// One use of a variable: its curve k and point p after the argument rules, and the numbers of its list.
struct VariableCall {
  int name;
  int k;
  int p;
  int count;
  double args[4];
  bool expression;     // written in expression form
  bool splitDateTime;  // a date and its time of day on two lines
};

// The text that takes the place of the variable.
std::string valueText(const PlotDocument &doc, const VariableCall &call);

}  // namespace kv_vars

}  // namespace kv_text

#endif
