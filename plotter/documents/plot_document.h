// PlotDocument: every setting of one plot document, the counts and sizes of its data, the handles of its data
// blocks, a little run-time state of its window, and what its last drawing derived. One plain record: it is copied
// whole (new documents, the option dialogs' scratch copy, the copy a picture is drawn from) and zero-filled
// (clearing), so it holds no owning members.
//
// Lifetimes: the user's settings and the data are the record's own fields; what a drawing derives (the measured
// layout, hit boxes, fonts and pens made for the device, the 3D mapping) is its part `Drawn` (documents/drawn_part.h),
// written only by drawings. The boxes a drawing lays out for the notes and point labels, and the node a label placed
// by data location settles on, are in the store that part names (documents/drawn_boxes.h), never in the note and label
// blocks, whose box fields keep what files and undo snapshots stored. The fields that are both a setting and the value
// a drawing settles from it, which files store (the extents and tick runs, the contour range, the 3D view switch and
// preserved scale, the one-dimensional plot's log scaling, the tripartite constants, the placed pictures and the
// cached plot bitmap) are its part `Settled` (documents/settled_part.h). A drawing writes these parts through its
// result (drawing/draw_result.h).
//
// Conventions: per-curve arrays are indexed by curve number 1..100 (element 0 unused unless noted); per-Y-axis
// arrays by axis 1..8; the small per-slot arrays by slot 1..4 (X, Y, Z or X2, Y2). Colours are COLORREF values
// in int32 fields (-1 the default where a field allows it). Handles are the platform layer's 32-bit ids
// (kv_HandleId / kv_HandleFrom). Texts are fixed-length: NUL-terminated or blank-padded.
// Other subsystems' names for these fields are listed in docs/document-record-aliases.md.
#ifndef KORVEX_DOCUMENTS_PLOT_DOCUMENT_H
#define KORVEX_DOCUMENTS_PLOT_DOCUMENT_H

#include <cstdint>
#include <memory>
#include <type_traits>

#include <winport.h>

#include "documents/block_records.h"
#include "documents/document_kinds.h"
#include "documents/document_subrecords.h"
#include "documents/drawn_part.h"
#include "documents/record_pointer.h"
#include "documents/settled_part.h"
#include "documents/scale_type_names.h"

inline namespace kv_documents {

constexpr int kMaxDocuments = 32;
constexpr int kMaxCurves = 100;
constexpr int kMaxYAxes = 8;
constexpr int kMaxFillRegions = 100;
constexpr int kMaxRefLines = 100;
constexpr int kMaxAxisTextLabels = 100;
constexpr int kMaxContourLevels = 256;
constexpr int kMaxUserColors = 256;
// LegendFlags bit: the user placed the legend (dragged it, or gave its place): it stays there.
constexpr int32_t kLegendPlacedByUser = 8;
constexpr int kFontSlots = 8;

// ContourMethod codes: how gridded and scattered data are drawn (shaded bands are the surface of a 3D view).
enum ContourStyle : int32_t {
  kStyleBands = 0,
  kStyleLines = 1,
  kStyleWaterfall = 2,
  kStyleWireframe = 3,
  kStyleBars = 4,
  kStyleLinesAndBands = 6,
};

struct PlotDocument {
  // ---- Scale and number formats ----
  uint8_t ScaleType;       // 1..16; written with the next byte as one 16-bit number
  uint8_t PolarAngleUnit;  // 1 polar angles in degrees; also the unit set of grain-size and tripartite scales
  int32_t NumberFormatX;
  int32_t NumberFormatY;
  int32_t NumberFormatZ;  // Z axis, or X2 axis of XY documents
  int32_t NumberFormatY2;
  int32_t LabelDir[5];             // [1..4]: 0 horizontal, 1 at 45 degrees, 2 vertical
  int32_t ThousandsSeparators[5];  // [1..4] ("1000Separators")
  int32_t HexSize;                 // 1 one byte, 2 two bytes, 3 four bytes
  int32_t SplitDateTime;
  int32_t decimalplaces[5];  // [1..4]; -1 automatic
  int32_t HexPrefix;         // 0 "0x", 1 "$", 2 none
  int32_t NSEW;
  int32_t NumSelectedCurves;
  int32_t SelectedCurves[101];

  // ---- Data processing ----
  int32_t DataProcessMode;
  int32_t DataProcessParam2;  // kind of record 1..6
  int32_t DataProcessView;
  int32_t IntegrationCount;
  int32_t DataProcessViewMask;
  int32_t DataProcessViewCurve;
  int32_t DataProcessParam1;   // layout preset 0 or 1
  int32_t KV_timeunits;        // 0 s, 2 us, 3 ps, other ms
  int32_t NumShifts;           // 0..4
  int32_t DataProcessStartup;  // set by the start-up configuration
  int32_t KV_units[6];         // [1..5]
  char DataProcessLabel1[80];
  char DataProcessLabel2[80];
  double CalibrationValue;
  double DataProcessCoefA[5];  // [1..4] baseline shift amounts
  double DataProcessCoefB[5];  // [1..4] shift start X
  double DataProcessCoefC[5];  // [1..4] shift end X
  int32_t KORVEXLabels;
  double Margins[5];  // [1..4] left, top, right, bottom, inches

  // ---- Custom axis labels ----
  AxisTextLabel AxisTextLabels[101];  // [1..100]

  // ---- Start-up values and fonts ----
  double StartupReal1;  // start-up values of the start-up configuration
  int32_t StartupInt1;
  int32_t StartupInt2;
  double StartupReal2;
  double StartupReal3;
  int32_t StartupInt3;
  LOGFONTA FontSlot[9];  // [1..8]: Numbers, 1st Title, 2nd Title, X Axis, Y Axis, Legend, Note, Z Axis

  // ---- What the last drawing derived (written only by drawings, never stored in files) ----
  DrawnPart Drawn;

  // ---- The settings a drawing settles (written by drawings through their result, stored in files) ----
  SettledPart Settled;

  // ---- Fill regions ----
  int32_t FillEditRegion;  // fill region being edited by the window and the fill commands
  int32_t FillEditState;
  FillRegion FillRegions[101];  // [0] state of the fill being edited; [1..100] regions in use without gaps

  // ---- Pictures ----
  BackgroundImage Background;

  // ---- Grid of a Z-grid document ----
  double GridXMin;
  double GridYMin;
  double GridXMax;
  double GridYMax;

  // ---- Contour and three-dimensional options ----
  int32_t DataRangesSet;  // 3D data ranges computed for the current data
  double DataMin;         // range and mean of the contoured value (Z, or the fourth value)
  double DataMax;
  double DataMean;
  double ScaleFactorX;
  double ScaleFactorY;
  double ScaleFactorZ;
  int32_t GridNx;
  int32_t GridNy;
  int32_t ContourMethod;  // ContourStyle
  int32_t NumLevels;      // 1..256, -1 automatic
  int32_t ShowLegend;
  int32_t ContourGrid;
  int32_t Contour3DAxes;
  int32_t DrawSides;
  int32_t ContourDrawSidesColor;
  int32_t ContourColorScheme;            // 0 ramp, 1 grey, 2 custom
  int32_t NumUserColors;                 // 0..256
  int32_t CustomColors[kMaxUserColors];  // [0..255]
  int32_t NumberTriangles;  // a mesh contour plot writes the number of each triangle (a view switch, never saved)
  int32_t Azimuth;
  int32_t Elevation;
  int32_t LabelLines;
  int32_t LegendFreq;
  int32_t FixedScaleFactors;  // bits 1 X, 2 Y, 4 Z: factor typed in by the user
  int32_t ResetExtents;
  int32_t CustomLevels;
  int32_t LegendSide;
  int32_t ShowXYZKey;
  double ContourLevelValue[kMaxContourLevels + 1];  // [1..256]
  int32_t PreserveScale;                            // 3D views keep PreservedScale
  int32_t Lighting;                                 // LightingModel
  double LightingLevel;                             // ambient fraction 0..1
  double Perspective;
  double ContourBarWidth[3];  // [1..2]
  int32_t LogFlags3D;         // 0x100 X, 0x200 Y, 0x400 Z
  int32_t ContourGreaterSymbol;

  // ---- One-dimensional statistics plots ----
  double BoxLimitPercent;
  double BoxLimitSE;
  double WhiskerLimitPercent;
  double WhiskerLimitSD;
  double OutlierLimit;
  double ExtremeLimit;
  double DotVariability;
  int32_t stat_plottype;
  int32_t BoxBasis;
  int32_t MeanAsLine;
  int32_t DrawWhiskers;
  int32_t GroupInfo;
  int32_t GroupInfoDigits;
  int32_t LimitFunction;
  int32_t GrandMeanFlags;
  int32_t stat_drawlegend;
  int32_t GrandMeanWidth;
  int32_t stat_grandmeancolor;
  int32_t OutlierFlags;
  int32_t stat_rotated;
  int32_t DotGrouping;
  int32_t WhiskerLimitKind;
  int32_t stat_LimitsAsCL;
  int32_t DrawBox;
  int32_t BoxColor;
  int32_t BoxWidth;
  int32_t BoxBorderWidth;
  int32_t BoxBorderColor;
  int32_t WhiskerStyle;
  int32_t WhiskerColor;
  int32_t WhiskerWidth;
  int32_t MeanLineType;
  int32_t MeanLineWidth;
  int32_t MeanSymbol;
  int32_t MeanSymbolSize;
  int32_t MeanColor;
  int32_t OutlierSymbol;
  int32_t OutlierColor;
  int32_t ExtremeSymbol;
  int32_t ExtremeColor;
  int32_t DotSymbol;
  int32_t DotSymbolSize;
  int32_t DotColor;
  int32_t CLLineType;
  int32_t CLLineWidth;
  int32_t CLSymbol;
  int32_t CLSymbolSize;
  int32_t CLColor;

  // ---- Reference lines ----
  ReferenceLine RefLines[kMaxRefLines + 1];  // [1..100]

  // ---- Window and drawing state ----
  char TipText[256];
  uint32_t PopupWindow;
  int32_t TimerId;
  int32_t PointLabelPopup;  // label whose pop-up is open; 0 none
  uint32_t PointLabelPopupWindow;
  int32_t MenuHidden;
  int32_t MenuUpdatesOff;
  PickedCurveList PickedCurves;

  // ---- Multiple axes and scale helpers ----
  int32_t Y2RecordMode;  // second Y axis entry: 1 linked, 2 independent
  int32_t Y2RecordFlag1;
  int32_t Y2RecordFlag2;
  double YPoly1;                // C of "Y2 = C + D*Y1"
  double YPoly2;                // D
  YAxisRecord FurtherYAxes[9];  // [3..8]: Y axes 3 to 8; axis 2 is the five fields above (documents/extra_axes.h)
  int32_t LinkedData;           // the document shows DDE-linked data

  // ---- File name and per-curve X facts ----
  char FileName[256];         // full path, NUL-terminated
  char FileTitle[128];        // name and extension (the caption), NUL-terminated
  int32_t EvenXSpacing[101];  // 1 even, 0 not, -1 unknown
  int32_t XSorted[101];       // > 0 ascending, -1 unknown
  double SymbolSize[101];

  // ---- Line widths, thousandths of an inch (table -3..100: kv_LineWidthSlot) ----
  double ContourWFPenWidth;
  double MinorGridLineWidth;
  double AxisLineWidth;
  double MajorGridLineWidth;
  double LineWidth[101];

  // ---- Per-curve option tables ----
  int32_t CurveHidden[101];
  int32_t HoldsErrorValues[101];
  int32_t HoldsBubbleValues[101];
  int32_t HoldsVectorAngles[101];
  int32_t HoldsVectorMagnitudes[101];
  int32_t OHLCRole[101];  // 1 opens a group, 2 member, 0 ordinary
  int32_t HideLegendEntry[101];
  int32_t SymbolFrequency[101];
  int32_t SymbolCycleColors[101];
  int32_t SymbolOutlineColors[101];  // COLORREF; 0 black
  int32_t SymbolOpacity[101];        // percent
  int32_t FillStyle[101];            // bar fill pattern 0..7
  int32_t CurveColor[101];           // COLORREF
  int32_t AdviseCurveChanged[101];   // changed since its DDE advise
  int32_t AlarmCurve[101];

  // ---- Data ranges ([0] all curves together where set) ----
  double CurveXMin[101], CurveXMax[101];
  double CurveYMin[101], CurveYMax[101];
  double CurveZMin[101], CurveZMax[101];
  double CurveXAtYMin[101], CurveXAtYMax[101];
  double CurveArea[101];
  double CurveLength[101];
  double CurveMean[101];
  double CurveRms[101];
  double CurveStdDev[101];
  double CurveSumX[101];
  double CurveSumY[101];
  double CurveAmplitudeMin[101], CurveAmplitudeMax[101];  // fourth value of XYZV points and sets

  // ---- Plot layout ----
  // HorizontalBars, DrawScale, ImageScale and CropRect keep their place in the stored layout and are read by nothing:
  // the bars' direction is the rule kv_HorizontalBars, a drawing's scale its Drawn.DrawScale, placed pictures are
  // drawn at their size, and a cropped picture's rectangle goes to the caller that asks for it.
  int32_t HorizontalBars;
  double DrawScale;
  double ImageScale;
  int32_t CropPicture;  // crop the drawing in progress to its content
  RECT CropRect;
  int32_t BitmapHost;
  int32_t BitmapHostOffset[2];
  int32_t SavedCompressed;
  int32_t bkColor;          // -1 the system window colour
  int32_t bkPlotColor;      // -1 the window background
  int32_t ShadowParams[3];  // [0] non-zero: drawn smoothly on displays of more than 8 bits per pixel
  int32_t TickLength;
  int32_t MinorTickLength;
  int32_t TickOptions;
  int32_t IndependentTicks;
  int32_t TimestampedData;
  int32_t SymbolUnits;
  int32_t SymbolClip;
  int32_t DeferMinMaxCheck;  // data pokes leave ExtentsState alone

  // ---- Kind and plot options ----
  int32_t DocumentKind;
  int32_t ManualScaleFlags;  // 1 X, 2 Y, 4 Z
  int32_t UserSize;
  int32_t InvertAxis;  // 1 X, 2 Y
  int32_t TickMethod;  // 0 automatic, 1 NumTicks, 2 TickInterval
  int32_t EditFlag;    // changed by a dialog
  int32_t Changed;
  int32_t HorzYAxis;
  int32_t TopDownY2;
  int32_t OverlayDocument;  // document drawn on top; 0 none
  int32_t OverlayOpacity;   // 0..255
  int32_t CaptionTick;      // tick count of the last caption change
  uint32_t OutputWindow;    // another window the document paints into; 0 none
  int32_t LegendFlags;      // 1 frame, 2 opaque, 4 hidden, 8 placed by the user
  int32_t NumLegendSymbols;
  int32_t Legend_bkColor;
  int32_t Date;  // serial day; 0 none, 1 today
  int32_t Caption;
  int32_t SquareLogs;
  int32_t BarChartOptions;
  int32_t BarLabelFmt;
  int32_t FirstLegendCurve;
  int32_t LastLegendCurve;
  int32_t BarCount;
  double BarWidth;
  double BarGroupWidth;
  double BarSpacing;  // X step of the bars
  int32_t TwoRecordMode;
  int32_t TriangulationTime;
  int32_t PolarOptions;
  int32_t ProbabilityFlags;
  int32_t TriangleOptions;
  int32_t TriangleClassColor;
  int32_t TripartiteOptions;
  int32_t Zoomed;
  int32_t LogTicks;
  int32_t WindowMode;
  int32_t GrainSizeOpts;
  int32_t GrainSizeOptsEx;
  int32_t GrainSizeOther;
  UserGrainSize UserGrainSizes[5];  // [1..4]
  int32_t PanRestricted;
  int32_t DataEditOpen;
  int32_t ColorBasis;

  // ---- Data blocks and counts (read through a const record, the blocks are const) ----
  int32_t CurveCapacity;
  int32_t CurvePoints;
  RecordPointer<double> XData;
  RecordPointer<double> YData;
  RecordPointer<double> GridData;
  RecordPointer<double> PointData;
  RecordPointer<MeshTriangle> TriangleData;
  RecordPointer<HullSegment> HullData;
  RecordPointer<double> BorderData;
  RecordPointer<PointLabel> LabelData;  // records numbered from 1: LabelData[0] is label 1
  uint32_t XDataHandle;
  uint32_t YDataHandle;
  uint32_t GridDataHandle;
  uint32_t PointDataHandle;
  uint32_t TriangleDataHandle;
  uint32_t HullDataHandle;
  uint32_t BorderDataHandle;
  uint32_t LabelDataHandle;
  int32_t MeshEdited;
  int32_t NumNodes;
  int32_t NumUniqueNodes;
  int32_t NumTriangles;
  int32_t NumHullSegments;
  int32_t NumBorderPoints;
  uint32_t Palette;

  // ---- Colours, legend and per-curve styles ----
  int32_t AxisColor;
  int32_t GridColor;
  int32_t MinorGridColor;
  int32_t BorderColor;
  int32_t GridLinesOnTop;
  double LegendLineLength;  // inches
  int32_t MaxLegendRows;
  int32_t NumPoints[101];
  int32_t LineType[101];
  int32_t MajorGridLineType;
  int32_t MinorGridLineType;
  int32_t SymbolType[101];
  int32_t AxisNum[101];     // Y axis 1..8 of curve k
  int32_t CurveFlags[101];  // per-curve state of the document window and start-up
  int32_t NumCurves;
  int32_t FirstCurveShown;
  int32_t LastCurveShown;

  // ---- Grid, ticks, size and axes ----
  int32_t GridType;
  int32_t MinorGridLines[3];  // [1..2] X, Y
  int32_t Arrowheads;
  int32_t AxesAtZero;
  int32_t Scale3DValue;
  int32_t OutlineSymbols;
  int32_t symbolfillbackground;
  int32_t PointLabelLeader[3];  // [0] line width, [1] arrowhead height, [2] arrowhead width
  int32_t NoteArrowLineWidth;
  int32_t NoteArrowHeadHeight;
  int32_t NoteArrowHeadWidth;
  double PlotWidth;  // inches
  double PlotHeight;
  char DateFormat[32];
  int32_t NumYAxes;
  int32_t YAxisType;  // 0 one, 1 "Y2 = C + D*Y1", 2 independent
  int32_t XAxisMode;  // 0 one, 1 "X2 = A + B*X1"
  double X2Offset;
  double X2Factor;
  double LegendLocation[2];  // x, y
  int32_t LegendAlignment;

  // ---- Titles and axis labels ----
  char Title1[200];
  char Title2[200];
  char Title3[200];
  char Title4[200];
  char XAxis[200];
  char X2Axis[200];
  char YAxis[9][200];  // [1..8]; [2] also the Z axis label, [3] the amplitude axis label

  // ---- Legends and names ----
  char Lname[80];  // legend title
  char Legend[101][80];
  char CurveLabel[101][40];
  char FillLabel[101][3][80];  // [region 1..100][1 region, 2 below its reference value]
  char GroupTitles[2][80];
  char LastCurveFitText[1024];

  // ---- Formats, counts, colours and extents ----
  char TimeFormat[32];
  int32_t UseMargins;
  int32_t NumPointLabels;
  int32_t PointLabelCapacity;
  int32_t NumRefLines;
  int32_t NumAxisTextLabels;
  int32_t TextDrawValue;
  int32_t ExtentsState;  // 0 to be settled, 1 settled, -1 settled by widening an extent
  int32_t CommandLinkValue;
  int32_t YCutoff;
  double DataXMin, DataXMax;  // X range of the data
  double DataZMin, DataZMax;  // Z range of the data
  double YCutoffMin, YCutoffMax;
  int32_t FontColor[9];  // [1..8]
  int32_t LineSegmentFlags;
  double ManualXLow, ManualXHigh;
  double ManualYLow[9], ManualYHigh[9];  // [1..8]
  double ManualZLow, ManualZHigh;
  double WorkingXLow, WorkingXHigh;
  double WorkingYLow[9], WorkingYHigh[9];  // [1..8]
  int32_t ZoomState;                       // saved zoom steps 0..10
  ZoomHistory Zooms;
  int32_t NumNotes;
  uint32_t FirstNote;  // memory handle of the first NoteRecord
  int32_t NumPlacedImages;
  int32_t NumFillRegions;
  int32_t FillIntersections;
  int32_t LabelWindowValue;
  int32_t FormattedTextValue;
  int32_t MeshValue;
  int32_t ErrorBarDialogCurve;

  // ---- Per-curve error bars, bubbles, groups and vectors ([direction 0 vertical, 1 horizontal][curve]) ----
  int32_t ErrorBarType[2][101];
  int32_t ErrorBarMethod[2][101];  // 0 fixed, 1 percent, 2 custom, 3 other curves
  double ErrorBarFixed[2][101];
  double ErrorBarPercent[2][101];
  double ErrorBarPlus[2][101];
  double ErrorBarMinus[2][101];
  int32_t ErrorBarSourceCurves[2][3][101];  // [direction][1 plus, 2 minus][curve]
  int32_t ErrorBarColor[101];
  int32_t ErrorBarFrequency[101];
  int32_t ErrorBarWidth;
  int32_t ErrorBarPenWidth;
  BubbleSettings Bubbles[101];
  OhlcSettings OHLCGroup[101];
  VectorSettings Vectors[101];
  int32_t VectorPlotOptions;  // 1 degrees, 2 clockwise, 4 zero = +Y, 8 centred, 0x10 discrete, 0x20 key,
                              // 0x40 user magnitudes
  int32_t VectorArrowHeight;
  int32_t VectorLineWidth;
  int32_t NoteDialogValue;
  RECT OutputRect;  // picture rectangle in OutputWindow
};

static_assert(std::is_trivially_copyable_v<PlotDocument> && std::is_standard_layout_v<PlotDocument>);

// The 32-bit id held in a record's handle field, and the handle made from it.
inline uint32_t kv_HandleId(const void *handle) { return HandleToUlong(handle); }
template <class H = HANDLE>
inline H kv_HandleFrom(uint32_t id) {
  return reinterpret_cast<H>(UlongToHandle(id));
}

// The line-width table -3..100: -3 ContourWFPenWidth, -2 MinorGridLineWidth, -1 AxisLineWidth,
// 0 MajorGridLineWidth, 1..100 LineWidth. Indices outside the table give nullptr.
const double *kv_LineWidthSlot(const PlotDocument &doc, int index);
double *kv_LineWidthSlot(PlotDocument &doc, int index);

// Values per data point of the document's kind: 1 one-dimensional, 2 XY, 3 grid and XYZ, 4 XYZV.
int kv_ValuesPerPoint(const PlotDocument &doc);

// A copy of the record that reaches none of its blocks (its data block pointers and drawn boxes are null): the whole
// copy of a const record a drawing may make, for what a device needs apart from the record it reads.
std::unique_ptr<PlotDocument> kv_BlocklessCopy(const PlotDocument &doc);

// A whole copy of a record it is handed as const, block pointers and all, into to: a dialog's or a command's scratch
// copy of a document. The drawing folders may not call it (scripts/drawing_calls.txt does not name it).
void kv_CopyRecord(PlotDocument &to, const PlotDocument &from);

// A bar chart whose bars lie along X: its axes are swapped.
inline bool kv_HorizontalBars(const PlotDocument &doc) {
  return doc.ScaleType == kBarChartScale && (doc.BarChartOptions & 0x1000) != 0;
}

}  // namespace kv_documents

#endif
