/*
 * Writes the X title from the unit code and the two Y titles, then makes axis 2 the complement of
 * axis 1 for a document put on the grain-size scale.
 */
#include "documents/grain_size_scale.h"

#include <algorithm>
#include <cstring>
#include <string>

inline namespace kv_documents {

namespace {

void SetTitle(char (&title)[200], const std::string &text) {
  // Blank-padded without a NUL; text beyond 200 characters is cut off.
  std::memset(title, ' ', sizeof title);
  std::memcpy(title, text.data(), std::min(text.size(), sizeof title));
}

}  // namespace

void kv_SetGrainSizeScale(PlotDocument &doc) {
  int units = doc.PolarAngleUnit;
  if (units == 1)
    SetTitle(doc.XAxis, "Grain Size in Inches");
  else if (units == 127)
    SetTitle(doc.XAxis, "Grain Size in " + std::string(doc.Settled.UnitLabel1, strnlen(doc.Settled.UnitLabel1, 16)));
  else
    SetTitle(doc.XAxis, "Grain Size in Millimeters");
  SetTitle(doc.YAxis[1], "Percent Finer by Weight");
  SetTitle(doc.YAxis[2], "Percent Coarser by Weight");
  doc.YAxisType = 1;
  doc.NumYAxes = 2;
  doc.Y2RecordMode = 1;
  doc.Y2RecordFlag1 = doc.Y2RecordFlag2 = 1;
  // Y2 = 100 - Y1, so 30 percent finer reads 70 percent coarser.
  doc.YPoly1 = 100.0;
  doc.YPoly2 = -1.0;
}

}  // namespace kv_documents
