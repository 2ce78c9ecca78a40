/*
 * Puts a document into the state in which it is saved, through a series of small passes that the
 * entry point at the end runs in a fixed sequence. The passes share nothing but the document and
 * choose what to touch from its kind, its values per point and its counts of curves, axes,
 * pictures and lines. They change the caller's own object, so the results stay in it after the
 * save.
 */
#include "files/saving_rules.h"

#include <algorithm>
#include <cstring>

#include <winport.h>

#include "axes/serial_dates.h"
#include "files/data_section.h"
#include "files/line_breaks.h"
#include "support/text_utils.h"

inline namespace kv_files {

namespace {

bool IsXY(const PlotDocument &doc) { return kv_ValuesPerPoint(doc) == 2; }
bool IsThreeD(const PlotDocument &doc) { return kv_ValuesPerPoint(doc) >= 3; }

// The curves whose legends an XY data section writes.
int LegendsWritten(const PlotDocument &doc) {
  if (!IsXY(doc)) return 0;
  // The min keeps a document without curves at 0 while data processing is on, so no legend is
  // touched.
  return doc.DataProcessMode != 0 ? std::min(kv_CurvesInUse(doc), 1) : kv_CurvesInUse(doc);
}

// The groups and data sets whose legends the data section writes as they stand.
int LegendsWrittenAsTheyStand(const PlotDocument &doc) {
  const bool kept = doc.DocumentKind == kKindOneD || kv_KindTraits(doc.DocumentKind).dataSets;
  return kept ? kv_CurvesInUse(doc) : 0;
}

// A legend written as it stands may still not be one line break alone, which would end its line early.
void EscapeLoneLineBreak(char *field, size_t size) {
  // Trailing blanks are left out of the test, as the field may be padded: a line feed followed by
  // blanks is escaped, while a line feed between letters stays.
  size_t length = static_cast<size_t>(kv_TextLength(field, size));
  while (length > 0 && field[length - 1] == ' ') --length;
  if (length == 1 && field[0] == '\n') kv_EscapeEveryLineBreak(field, size);
}

void EscapeLineBreaks(PlotDocument &doc) {
  for (int k = 1; k <= LegendsWritten(doc); ++k) kv_EscapeEveryLineBreak(doc.Legend[k], sizeof doc.Legend[k]);
  for (int k = 1; k <= LegendsWrittenAsTheyStand(doc); ++k) EscapeLoneLineBreak(doc.Legend[k], sizeof doc.Legend[k]);
  // The loop sees bare pointers, so the size of Title1 serves all six fields; one made shorter
  // than Title1 would be overrun.
  for (char *title : {doc.Title1, doc.Title2, doc.Title3, doc.Title4, doc.XAxis, doc.X2Axis})
    kv_EscapeEveryLineBreak(title, sizeof doc.Title1);
  int y_axes = std::clamp(doc.NumYAxes, 2, kMaxYAxes);
  for (int k = 1; k <= y_axes; ++k) kv_EscapeEveryLineBreak(doc.YAxis[k], sizeof doc.YAxis[k]);
}

void StampToday(PlotDocument &doc) {
  if (doc.Date == 0) return;
  SYSTEMTIME today;
  GetLocalTime(&today);
  doc.Date = kv_DateToSerial(today.wMonth, today.wDay, today.wYear);
}

void BoundContour(PlotDocument &doc) {
  // Stands before the test for three dimensions, so the count of an XY document is bounded too: 0
  // becomes 1.
  if (doc.CustomLevels == 0) doc.NumLevels = std::clamp(doc.NumLevels, 1, kMaxContourLevels);
  if (!IsThreeD(doc)) return;
  if (kv_KindTraits(doc.DocumentKind).dataSets) doc.Settled.View3D = 1;
  if (doc.ContourColorScheme == 2 && doc.NumUserColors <= 0) doc.ContourColorScheme = 0;
}

void NormaliseErrorBarTypes(PlotDocument &doc) {
  if (!IsXY(doc)) return;
  for (int k = 1; k <= kv_CurvesInUse(doc); ++k) {
    int &x_type = doc.ErrorBarType[0][k];
    // Types 1 to 4 stay, and 5 becomes 1.
    if (x_type > 4) x_type -= 4;
    int &y_type = doc.ErrorBarType[1][k];
    // Setting the bit instead of adding 4 makes a second save harmless: 1 becomes 5, and 5 stays
    // 5.
    if (y_type > 0) y_type |= 4;
  }
}

void CheckManualExtents(PlotDocument &doc) {
  if (doc.ManualScaleFlags == 0) return;
  // One empty range among X, the first Y and Z is enough to drop all the manual flags.
  if (IsThreeD(doc) && (doc.ManualXLow == doc.ManualXHigh || doc.ManualYLow[1] == doc.ManualYHigh[1] ||
                        doc.ManualZLow == doc.ManualZHigh)) {
    doc.ManualScaleFlags = 0;
    return;
  }
  // The flags stay on here; the other axes keep their manual ranges.
  if ((doc.ManualScaleFlags & 2) && IsXY(doc) && doc.YAxisType == 2 && doc.ManualYLow[2] == doc.ManualYHigh[2]) {
    doc.ManualYLow[2] = doc.Settled.YDataLow[2];
    doc.ManualYHigh[2] = doc.Settled.YDataHigh[2];
  }
}

void CompleteFonts(PlotDocument &doc) {
  // Indexed by slot from 1, with entry 0 as filler. If kFontSlots grows, the table must grow with
  // it, or the new slots get a height of 0.
  static const int kDefaultHeight[kFontSlots + 1] = {0, 10, 18, 12, 12, 12, 10, 10, 12};
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    LOGFONTA &font = doc.FontSlot[slot];
    if (font.lfHeight == 0) font.lfHeight = kDefaultHeight[slot];
    char *nul = static_cast<char *>(std::memchr(font.lfFaceName, '\0', LF_FACESIZE - 1));
    if (nul != nullptr) std::memset(nul, '\0', font.lfFaceName + LF_FACESIZE - nul);
  }
}

// A path field without a NUL gets one after its text when it has room, for each picture whose path is written.
void TerminatePicturePath(uint32_t handle, char (&path)[256]) {
  int length = kv_TextLength(path);
  if (handle == 0 || length < 2) return;
  // A path that fills the whole field stays without a NUL, so its readers must keep to the field's
  // size.
  if (std::memchr(path, '\0', sizeof path) == nullptr && length < static_cast<int>(sizeof path)) path[length] = '\0';
}

void TerminatePicturePaths(PlotDocument &doc) {
  TerminatePicturePath(doc.Background.ImageHandle, doc.Background.ImagePath);
  int count = std::min(doc.NumPlacedImages, kMaxPlacedImages);
  for (int i = 1; i <= count; ++i)
    TerminatePicturePath(doc.Settled.PlacedImages[i].ImageHandle, doc.Settled.PlacedImages[i].ImagePath);
}

void MarkReferenceLineTexts(PlotDocument &doc) {
  int count = std::min(doc.NumRefLines, kMaxRefLines);
  for (int i = 1; i <= count; ++i) {
    ReferenceLine &line = doc.RefLines[i];
    // The mask keeps bits 0, 3, 4 and 7: flags 0x07 become 0x01 without a text, and 0x05 become
    // 0x07 with one.
    if (kv_TextLength(line.RefLineText) == 0)
      line.RefLineFlags &= 0x99;
    else
      line.RefLineFlags |= 2;
  }
}

}  // namespace

void kv_ApplySavingRules(PlotDocument &doc, bool compressed) {
  doc.SavedCompressed = compressed ? 1 : 0;
  EscapeLineBreaks(doc);
  TerminatePicturePaths(doc);
  StampToday(doc);
  BoundContour(doc);
  NormaliseErrorBarTypes(doc);
  CheckManualExtents(doc);
  CompleteFonts(doc);
  MarkReferenceLineTexts(doc);
}

}  // namespace kv_files
