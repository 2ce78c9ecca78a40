// Settings keywords: data processing, pictures, the date stamp and caption, and the number display.
#include <algorithm>

#include <winport.h>

#include "files/keyword_context.h"
#include "files/picture_path.h"
#include "support/number_text.h"
#include "support/text_utils.h"

// Writes data processing, pictures, date and caption, and the formats in which numbers are shown.
// Format details such as date, time or hexadecimal options are written only if an axis uses a
// format that needs them. Besides writing, the number-display step sets some_symbol in the shared
// context, so groups that use the flag have to run after this one.
inline namespace kv_files {

namespace {

void WriteDataProcessing(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (!c.xy() || d.DataProcessMode == 0) return;
  c.Entry("DataProcess", kv_FieldInt(d.DataProcessParam1, 12) + kv_FieldInt(d.DataProcessParam2, 12) +
                             kv_FieldLogical(d.KORVEXLabels != 0));
  // All four sets of coefficients are written whatever the number of shifts, which gives the entry
  // a fixed number of lines.
  for (int i = 1; i <= 4; ++i)
    c.unit.Line(kv_FieldListReal(d.DataProcessCoefA[i]) + kv_FieldListReal(d.DataProcessCoefB[i]) +
                kv_FieldListReal(d.DataProcessCoefC[i]));
  c.Entry("KV_units",
          kv_FormatC("%d,%d,%d,%d,%d", d.KV_units[1], d.KV_units[2], d.KV_units[3], d.KV_units[4], d.KV_units[5]));
  c.Entry("KV_timeunits", kv_FormatC("%d", d.KV_timeunits));
}

// A picture counts only if it has a handle and a path of at least two characters; the background
// and the placed pictures share this test.
bool PictureIsWritten(uint32_t handle, const char (&path)[256]) { return handle != 0 && kv_TextLength(path) >= 2; }

void WritePictures(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  const BackgroundImage &b = d.Background;
  if (PictureIsWritten(b.ImageHandle, b.ImagePath)) {
    c.Entry("BgImage", kv_PicturePathLine(b.ImagePath, c.file_name));
    c.unit.Line(kv_FormatC("%d,%d,%d,%d,%d,%d,%d", b.ImageFlags, b.CropX1, b.CropY1, b.CropX2, b.CropY2, b.Opacity,
                           b.TransparentColor));
  }
  int count = std::min(d.NumPlacedImages, kMaxPlacedImages);
  for (int i = 1; i <= count; ++i) {
    const PlacedImage &p = d.Settled.PlacedImages[i];
    // Written pictures carry no index, so a skipped one leaves no gap: if picture 2 of 3 is
    // skipped, picture 3 is the second in the file.
    if (!PictureIsWritten(p.ImageHandle, p.ImagePath)) continue;
    c.Entry("Image", kv_PicturePathLine(p.ImagePath, c.file_name));
    c.unit.Line(
        kv_FormatC("%d,%g,%g,%g,%g,%d", p.ImageFlags, p.ImageX, p.ImageY, p.ImageWidth, p.ImageHeight, p.Opacity));
  }
}

void WriteDateStamp(KeywordContext &c) {
  if (c.doc.Date != 0) c.Entry("Date", kv_FieldInt(c.doc.Date, 12));
}

// True if one of the four axis formats is among the codes: with codes 6 and 13, a second Y axis of
// format 13 is enough.
bool AnyAxisFormat(const PlotDocument &d, std::initializer_list<int> codes) {
  for (int format : {d.NumberFormatX, d.NumberFormatY, d.NumberFormatZ, d.NumberFormatY2})
    if (std::find(codes.begin(), codes.end(), format) != codes.end()) return true;
  return false;
}

// Stops at the first curve that has a symbol. For documents other than XY the flag keeps its
// initial false.
void FindSomeSymbol(KeywordContext &c) {
  if (!c.xy()) return;
  for (int k = 1; k <= c.curves && !c.some_symbol; ++k) c.some_symbol = c.doc.SymbolType[k] != 0;
}

void WriteNumberDisplay(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  // Formats 6 and 13 need both the date and the time text, while 5 and 20 appear only in the time
  // test below.
  if (AnyAxisFormat(d, {6, 13})) {
    if (d.DateFormat[0] != '\0') c.Entry("Date Format", std::string(d.DateFormat, kv_TextLength(d.DateFormat)));
    c.Entry("SplitDateTime", kv_FormatC("%d", d.SplitDateTime));
  }
  // Writes no line. It stands outside the format tests, so the flag is set whatever the axes show.
  FindSomeSymbol(c);
  if (AnyAxisFormat(d, {5, 6, 13, 20}) && d.TimeFormat[0] != '\0')
    c.Entry("Time Format", std::string(d.TimeFormat, kv_TextLength(d.TimeFormat)));
  if (AnyAxisFormat(d, {14})) c.Entry("Hex Format", kv_FormatC("%d,%d", d.HexSize, d.HexPrefix));
  for (int format : {d.NumberFormatX, d.NumberFormatY})
    if (format == 16 || format == 17) {
      // One setting serves both axes, and the break keeps it from being written twice when X and Y
      // both use such a format.
      c.Entry("NSEW", kv_FormatC("%d", d.NSEW));
      break;
    }
  // The table is used from entry 1, so the four values written are entries 1 to 4.
  const int32_t *separators = d.ThousandsSeparators;
  c.Entry("1000Separators", kv_FormatC("%d,%d,%d,%d", separators[1], separators[2], separators[3], separators[4]));
  // The remaining entries apply to XY documents alone. Arrowheads are noted when absent, axes at
  // zero when present.
  if (!c.xy()) return;
  c.Entry("MinorGridLines", kv_FormatC("%d,%d", d.MinorGridLines[1], d.MinorGridLines[2]));
  if (d.Arrowheads == 0) c.Key("NoArrowheads");
  if (d.AxesAtZero != 0) c.Key("AxesAtZero");
}

}  // namespace

void kv_WriteDisplayKeywords(KeywordContext &c) {
  WriteDataProcessing(c);
  WritePictures(c);
  WriteDateStamp(c);
  if (c.doc.Caption != 0) c.Key("Caption");
  WriteNumberDisplay(c);
}

}  // namespace kv_files
