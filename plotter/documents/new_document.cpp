/*
 * Brings a document slot, whatever it held before, to the state of a new empty XY plot.
 * kv_InitNewDocument runs the helpers over the record in turn: options and counts first, then the
 * data blocks, then curves, texts, fonts and views. Program-wide defaults and the preferences file
 * feed the helpers, and the default settings file, when there is one, is read last, on top of all
 * this. The record is not zero-filled here, so a field that no helper sets keeps its former value.
 */
#include "documents/new_document.h"

#include <cstring>

#include "documents/data_blocks.h"
#include "documents/document_fonts.h"
#include "documents/document_hooks.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "documents/reference_lines.h"
#include "support/program_setup.h"
#include "support/preferences.h"

inline namespace kv_documents {

NewDocumentPlotSize g_NewDocumentPlotSize;

namespace {

// The array's size is deduced, so the whole field is filled; no NUL is written, and readers must
// take such a text as blank-padded.
template <size_t N>
void Blank(char (&text)[N]) {
  std::memset(text, ' ', N);
}

void SetOptions(PlotDocument &doc) {
  doc.bkColor = -1;
  doc.bkPlotColor = -1;
  doc.ScaleType = 1;
  doc.PolarAngleUnit = 0;
  for (int a = 1; a <= 4; ++a) {
    doc.LabelDir[a] = 0;
    doc.decimalplaces[a] = -1;
    doc.ThousandsSeparators[a] = g_DelineateThousands;
  }
  doc.NumberFormatX = doc.NumberFormatY = doc.NumberFormatZ = doc.NumberFormatY2 = 0;
  std::memset(doc.LastCurveFitText, 0, sizeof doc.LastCurveFitText);
  // Copies the field's full 32 bytes whatever the text's length, so the default arrays must be at
  // least that long.
  std::memcpy(doc.DateFormat, g_DefaultDateFormat, sizeof doc.DateFormat);
  std::memcpy(doc.TimeFormat, g_DefaultTimeFormat, sizeof doc.TimeFormat);
  doc.ExtentsState = 0;
  // No Y cut-off: a Mercator plot turns one on in the record, and a new plot in its slot is no map.
  doc.YCutoff = 0;
  doc.YCutoffMin = doc.YCutoffMax = 0.0;
  doc.DeferMinMaxCheck = 0;
  doc.SquareLogs = 0;
  doc.LogTicks = 2;
  doc.BarWidth = 0.75;
  doc.BarGroupWidth = 1.0;
  doc.PolarOptions = 4;
  doc.NumYAxes = 1;
  doc.YAxisType = 0;
  doc.XAxisMode = 0;
  doc.GridType = 1;
  doc.IndependentTicks = 0;
  doc.MinorGridLines[1] = doc.MinorGridLines[2] = 0;
  doc.Arrowheads = 1;
  doc.AxesAtZero = 0;
  doc.ManualScaleFlags = 0;
  doc.InvertAxis = 0;
  doc.TickMethod = 0;
  // 3 is 1 + 2, framed and opaque; the hidden bit 4 and the placed-by-user bit 8 are clear, so a
  // place chosen in the slot's earlier document is not held.
  doc.LegendFlags = 3;
  doc.LegendAlignment = 0;
  doc.NumLegendSymbols = 2;
  doc.LegendLineLength = 0.5;
  doc.Legend_bkColor = -1;
  doc.MaxLegendRows = 10;
  doc.ZoomState = 0;
  doc.SymbolClip = 0;
  doc.CaptionTick = 0;
  doc.KORVEXLabels = 1;
  doc.KV_timeunits = 1;
  doc.OutputWindow = 0;
}

void SetCounts(PlotDocument &doc) {
  doc.GridNx = doc.GridNy = 0;
  doc.Settled.View3D = 0;
  doc.LegendSide = 1;
  doc.ContourGreaterSymbol = 1;
  doc.NumNodes = doc.NumTriangles = doc.NumHullSegments = doc.NumBorderPoints = 0;
  doc.MeshEdited = 0;
  doc.DocumentKind = kKindXY;
  doc.Zoomed = 0;
  doc.Changed = 0;
  doc.NumCurves = 0;
  doc.FirstCurveShown = doc.LastCurveShown = 0;
  doc.NumRefLines = 0;
  for (int r = 1; r <= kMaxRefLines; ++r) kv_InitRefLine(doc.RefLines[r]);
  doc.NumFillRegions = 0;
  Blank(doc.Legend[0]);
}

void SetCurves(PlotDocument &doc) {
  // All 100 entries are reset, not just CurveCapacity of them, so raising the capacity later
  // uncovers no old labels or point counts.
  for (int c = 1; c <= kMaxCurves; ++c) {
    doc.AxisNum[c] = 1;
    doc.NumPoints[c] = 0;
    Blank(doc.CurveLabel[c]);
    Blank(doc.Legend[c]);
    doc.ErrorBarType[0][c] = doc.ErrorBarType[1][c] = 0;
    doc.Bubbles[c] = BubbleSettings{};
    doc.Bubbles[c].SizeLow = 100.0;
    doc.Bubbles[c].SizeHigh = 250.0;
    doc.Bubbles[c].ColorLow = doc.Bubbles[c].ColorHigh = -1;
    doc.Vectors[c].AngleCurve = doc.Vectors[c].MagnitudeCurve = 0;
    doc.Vectors[c].Colors[0] = doc.Vectors[c].Colors[1] = -1;
    doc.Vectors[c].LengthLow = 250;
    doc.Vectors[c].LengthHigh = 500;
    doc.CurveHidden[c] = 0;
    doc.Drawn.LegendHitRects[c] = RECT{-1, -1, -1, -1};
    // -1 means not known yet; a 0 in EvenXSpacing would already claim that the X values are
    // uneven.
    doc.EvenXSpacing[c] = doc.XSorted[c] = -1;
    doc.SymbolOpacity[c] = 100;
    doc.HideLegendEntry[c] = 0;
    Blank(doc.FillLabel[c][1]);
    Blank(doc.FillLabel[c][2]);
    doc.CurveColor[c] = g_DefaultCurveColors[c];
    doc.AdviseCurveChanged[c] = 0;
    doc.AlarmCurve[c] = 0;
    // SymbolType and LineType are not reset otherwise, so this works on what the record already
    // held. A curve with symbol 5 and line type 0 ends with symbol 0 and line type 1, since with
    // both at 0 it would have neither symbols nor a line.
    if (g_StartNoSymbols != 0 && doc.SymbolType[c] != 0) {
      doc.SymbolType[c] = 0;
      if (doc.LineType[c] == 0) doc.LineType[c] = 1;
    }
  }
  doc.VectorArrowHeight = 150;
  doc.NumPointLabels = 0;
  doc.PointLabelCapacity = 0;
  doc.LabelData = nullptr;
  doc.LabelDataHandle = 0;
}

void SetTextsAndColours(PlotDocument &doc) {
  Blank(doc.Title1);
  Blank(doc.Title2);
  Blank(doc.Title3);
  Blank(doc.Title4);
  Blank(doc.XAxis);
  Blank(doc.X2Axis);
  // All eight labels go although one axis is in use, because YAxis[2] and YAxis[3] also serve as
  // the Z and amplitude labels.
  for (int a = 1; a <= kMaxYAxes; ++a) Blank(doc.YAxis[a]);
  // The palette belongs to the record: it is deleted, and the id is cleared so that a second reset
  // does not delete it again.
  if (doc.Palette != 0) {
    HGDIOBJ palette = kv_HandleFrom<HGDIOBJ>(doc.Palette);
    UnrealizeObject(palette);
    DeleteObject(palette);
    doc.Palette = 0;
  }
  doc.AxisColor = 0;
  doc.GridColor = RGB(192, 192, 192);
  doc.MinorGridColor = doc.GridColor;
  doc.BorderColor = 0;
  doc.FirstNote = 0;
  doc.NumNotes = 0;
  doc.MajorGridLineType = doc.MinorGridLineType = 1;
  // Line widths count thousandths of an inch: 6.0 here is 0.006 inch, the axis line's 20.0 is 0.02
  // inch.
  doc.MinorGridLineWidth = 6.0;
  doc.AxisLineWidth = 20.0;
  doc.MajorGridLineWidth = 16.0;
  doc.TickLength = 80;
  doc.MinorTickLength = 40;
  doc.TickOptions = 1;
  doc.HorzYAxis = 0;
  doc.TopDownY2 = 0;
}

// Font slots the preferences file names (with a height above 0) replace the slot; every slot's colour is black.
void SetFonts(PlotDocument &doc) {
  // Most settings files have no fonts: one look at the section spares a read per slot.
  char section[4] = "";
  // The buffer is too small for real entries, yet the call still returns a count above 0 when the
  // section has content; an empty or absent section gives 0.
  if (GetPrivateProfileSectionA("FONTS", section, sizeof section, kv_Setup().IniPath) == 0) return;
  for (int i = 1; i <= kFontSlots; ++i) {
    char key[8] = "Font0";
    // Slot 3 reads the key Font3; one digit is enough while kFontSlots stays below 10.
    key[4] = static_cast<char>('0' + i);
    char value[256] = "";
    GetPrivateProfileStringA("FONTS", key, "", value, sizeof value, kv_Setup().IniPath);
    LOGFONTA font{};
    if (value[0] == '\0' || !kv_ParseFontEntry(value, font)) continue;
    // An entry whose height is 0 or negative does not replace the font, but the colour is still
    // reset below.
    if (font.lfHeight > 0) {
      if (font.lfFaceName[0] == '\0') std::strcpy(font.lfFaceName, "Arial");
      doc.FontSlot[i] = font;
    }
    doc.FontColor[i] = 0;
  }
}

void SetViews(PlotDocument &doc) {
  doc.ContourMethod = 1;
  doc.ShowLegend = 1;
  doc.Contour3DAxes = 1;
  doc.ContourGrid = 2;
  doc.DrawSides = 0;
  doc.ContourDrawSidesColor = RGB(255, 255, 255);
  doc.ContourColorScheme = 0;
  doc.NumLevels = -1;
  // No range of levels: a count given later is fitted to the new document's own data, never spread over the range
  // another document's data left in the slot or the record it was made from.
  doc.Settled.ContourLow = doc.Settled.ContourHigh = 0;
  doc.Azimuth = doc.Elevation = 30;
  doc.LabelLines = 0x10001;
  doc.NumUserColors = 6;
  doc.LegendFreq = 0;
  doc.PreserveScale = 0;
  doc.ResetExtents = 0;
  doc.Settled.PreservedScale = 0.0;
  doc.ScaleFactorX = doc.ScaleFactorY = 0.0;
  doc.ScaleFactorZ = 1.0;
  doc.ContourBarWidth[1] = doc.ContourBarWidth[2] = 1.0;
  doc.LogFlags3D = 0;
  kv_SetOneDimensionalOptions(doc);
  doc.ErrorBarWidth = 250;
  doc.ErrorBarPenWidth = 20;
  doc.OverlayDocument = 0;
  doc.OverlayOpacity = 255;
  std::memset(doc.Background.ImagePath, 0, sizeof doc.Background.ImagePath);
  doc.Background.ImageHandle = 0;
  doc.Background.Opacity = 255;
  doc.Background.TransparentColor = -1;
  // Placed pictures and a fixed plot size are the document's own: a new one has no pictures and the preferences'
  // size, whichever record it was made from.
  doc.NumPlacedImages = 0;
  for (int p = 1; p <= kMaxPlacedImages; ++p) {
    doc.Settled.PlacedImages[p].ImageHandle = 0;
    doc.Settled.PlacedImages[p].Opacity = 255;
  }
  doc.UserSize = g_NewDocumentPlotSize.UserSize;
  doc.PlotWidth = g_NewDocumentPlotSize.Width;
  doc.PlotHeight = g_NewDocumentPlotSize.Height;
  std::memset(doc.FileName, ' ', sizeof doc.FileName);
  doc.FileName[0] = '\0';
}

// The new document's whole-number options of one-dimensional plots.
struct WordDefault {
  // A pointer to member, so one loop can set many fields; only int32_t fields fit, which is why
  // the double limits are assigned one by one in kv_SetOneDimensionalOptions.
  int32_t PlotDocument::*field;
  int32_t value;
};
constexpr WordDefault kOneDimensionalWords[] = {
    {&PlotDocument::stat_plottype, 0},
    {&PlotDocument::BoxBasis, 0},
    {&PlotDocument::MeanAsLine, 0},
    {&PlotDocument::DrawWhiskers, 1},
    {&PlotDocument::GroupInfo, 0},
    {&PlotDocument::GroupInfoDigits, 4},
    {&PlotDocument::LimitFunction, 0},
    {&PlotDocument::GrandMeanFlags, 0},
    {&PlotDocument::stat_drawlegend, 1},
    {&PlotDocument::GrandMeanWidth, 30},
    {&PlotDocument::stat_grandmeancolor, 0},
    {&PlotDocument::OutlierFlags, 3},
    {&PlotDocument::stat_rotated, 0},
    {&PlotDocument::DotGrouping, 1},
    {&PlotDocument::WhiskerLimitKind, 0},
    {&PlotDocument::stat_LimitsAsCL, 0},
    {&PlotDocument::DrawBox, 1},
    {&PlotDocument::BoxColor, RGB(192, 192, 192)},
    {&PlotDocument::BoxWidth, 250},
    {&PlotDocument::BoxBorderWidth, 0},
    {&PlotDocument::BoxBorderColor, 0},
    {&PlotDocument::WhiskerStyle, 1},
    {&PlotDocument::WhiskerColor, 0},
    {&PlotDocument::WhiskerWidth, 10},
    {&PlotDocument::MeanLineType, 1},
    {&PlotDocument::MeanLineWidth, 10},
    {&PlotDocument::MeanSymbol, 261},
    {&PlotDocument::MeanSymbolSize, 125},
    {&PlotDocument::MeanColor, 0},
    {&PlotDocument::OutlierSymbol, 266},
    {&PlotDocument::OutlierColor, RGB(255, 0, 255)},
    {&PlotDocument::ExtremeSymbol, 3},
    {&PlotDocument::ExtremeColor, RGB(0, 0, 255)},
    {&PlotDocument::DotSymbol, 261},
    {&PlotDocument::DotSymbolSize, 50},
    {&PlotDocument::DotColor, 0},
    {&PlotDocument::CLLineType, 1},
    {&PlotDocument::CLLineWidth, 0},
    {&PlotDocument::CLSymbol, 0},
    {&PlotDocument::CLSymbolSize, 125},
    {&PlotDocument::CLColor, 0},
};

}  // namespace

void kv_SetOneDimensionalOptions(PlotDocument &doc) {
  // 50 percent is the middle half of the values, so the box runs from the 25th to the 75th
  // percentile.
  doc.BoxLimitPercent = 50;
  doc.BoxLimitSE = 1;
  doc.WhiskerLimitPercent = 100;
  doc.WhiskerLimitSD = 1.5;
  doc.OutlierLimit = 1.5;
  doc.ExtremeLimit = 3;
  doc.DotVariability = 1;
  for (const WordDefault &word : kOneDimensionalWords) doc.*word.field = word.value;
}

void kv_InitNewDocument(int n, int /*mode*/) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  int result = 0;
  SetOptions(*doc);
  SetCounts(*doc);
  // Must follow SetCounts: with the grid, node and triangle counts at 0 these calls leave the
  // document without grid and triangle blocks.
  kv_AllocGridArray(n, result);
  kv_AllocTriangleArrays(n, result);
  // Existing X and Y blocks are reused. Sizes already set stay when only a block is missing: 20
  // curves of 500 points with no XData are allocated at 20 by 500. If either size is 0, both are
  // replaced by the defaults.
  if (doc->CurveCapacity == 0 || doc->CurvePoints == 0 || doc->XData == nullptr || doc->YData == nullptr) {
    if (doc->CurveCapacity == 0 || doc->CurvePoints == 0) {
      doc->CurveCapacity = g_DefaultCurveCapacity;
      doc->CurvePoints = g_DefaultCurvePoints;
    }
    kv_AllocCurveArrays(n, result);
  }
  SetCurves(*doc);
  SetTextsAndColours(*doc);
  SetFonts(*doc);
  SetViews(*doc);
  doc->TimestampedData = 0;
  // The hooks lead to routines registered elsewhere; one that is not registered is logged and
  // skipped, so the rest of the set-up still runs.
  if (g_DocumentHooks.SetCaption != nullptr)
    g_DocumentHooks.SetCaption(n, "");
  else
    winport_log("Document %d gets no caption: no caption routine registered", n);
  // Having no default settings file is an ordinary case, so it ends quietly; a missing settings
  // reader is logged.
  if (kv_Setup().DefaultSettingsPath[0] == '\0' ||
      GetFileAttributesA(kv_Setup().DefaultSettingsPath) == INVALID_FILE_ATTRIBUTES)
    return;
  if (g_DocumentHooks.ReadSettingsFile != nullptr)
    g_DocumentHooks.ReadSettingsFile(n, kv_Setup().DefaultSettingsPath);
  else
    winport_log("Document %d does not get the default settings %s: no settings reader registered", n,
                kv_Setup().DefaultSettingsPath);
}

}  // namespace kv_documents
