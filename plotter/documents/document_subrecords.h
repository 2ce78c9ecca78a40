// Records nested in PlotDocument. Their byte layouts reach clients (KORVEX_METRICS), document files (FillRegion)
// or raw snapshot files, so they keep their sizes and field offsets; the static_asserts below check them.
#ifndef KORVEX_DOCUMENTS_DOCUMENT_SUBRECORDS_H
#define KORVEX_DOCUMENTS_DOCUMENT_SUBRECORDS_H

#include <cstddef>
#include <cstdint>

#include <winport.h>

#include "documents/packed_field.h"

// Custom text label placed on an axis ("xylabel%d", keyword "XYLabel").
struct AxisTextLabel {
  double Value;    // axis value at which the label stands
  char Text[80];   // NUL-terminated; NUL first = no label
  int32_t Axis;    // 0 bottom X, 1 top, 2 left Y, 3 right, 4 Z
  int32_t Offset;  // distance from the axis, thousandths of an inch
};

// Packed to 4 bytes: their doubles are read by value (documents/packed_field.h).
#pragma pack(push, 4)

// An area filled between two boundaries (keyword "FillRegion"); written to files as ten 32-bit words.
struct FillRegion {
  int32_t FirstCurve;      // first boundary curve; 0: not in use
  int32_t SecondCurve;     // k > 0 curve k; 0 none; -1 bottom; -2 Y reference line; -3 top; -4 left; -5 right;
                           // -6 bottom only where Y <= YRef
  int16_t BrushStyle;      // 0 solid, 2 hatched, 3 user pattern
  int16_t HatchStyle;      // 0 horizontal .. 5 diagonal cross
  int32_t FillColor;       // COLORREF; negative: not coloured
  int32_t FillCombine;     // 0 copy, 1 combined with the background
  uint8_t FillPattern[8];  // 8x8 monochrome pattern, one byte a row
  double YRef;             // data units
  int32_t ColorBelow;      // COLORREF; negative: not coloured
};

// Horizontal or vertical line across the plot ("RefLine%02dOptions", "RefLine%02dText").
struct ReferenceLine {
  int32_t RefLineFlags;  // 0x01 Y, 0x08 X2, 0x10 Y2 (none: X); 0x02 label; 0x04 label on plot; 0x20 framed;
                         // 0x40 opaque; 0x80 hidden
  int32_t RefLineType;   // 1-based line type
  int32_t RefLineColor;  // COLORREF
  int32_t RefLineWidth;  // thousandths of an inch
  double RefLineValue;
  char RefLineText[80];   // blank-padded
  uint8_t DrawState[24];  // drawing state of the reference-line routines
};

// The plot's background picture.
struct BackgroundImage {
  char ImagePath[256];                     // NUL-terminated
  uint32_t ImageHandle;                    // loaded picture; 0 none
  int32_t ImageFlags;                      // 1 full extents, 2 force aspect ratio, 4 draw in front of the plot
  int32_t CropX1, CropY1, CropX2, CropY2;  // pixels, second corner inclusive
  int32_t Opacity;                         // 0..255, 255 opaque
  int32_t TransparentColor;                // COLORREF or -1
};

// A picture placed on the plot.
struct PlacedImage {
  char ImagePath[256];
  uint32_t ImageHandle;  // image handle, or enhanced-metafile handle with flag 0x100; 0 none
  int32_t ImageFlags;    // 1 data space, 2 centre / 4 right, 8 middle / 0x10 bottom, 0x20 behind, 0x100 metafile
  double ImageX, ImageY, ImageWidth, ImageHeight;
  int32_t Opacity;  // 0..255
  RECT ScreenRect;  // last screen rectangle; not stored in files
};

// Bubbles of one curve.
struct BubbleSettings {
  int32_t Symbol;  // SymbolCode of the bubbles; 0: no bubble plot
  int32_t AmplitudeCurve;
  double SizeLow, SizeHigh;     // thousandths of an inch
  int32_t ColorLow, ColorHigh;  // COLORREF; below 0 the curve colour
  double LimitLow, LimitHigh;
  int32_t Flags;  // 1 outline, 2 specify limits, 4 skip outside the limits
};

// Vectors of one curve.
struct VectorSettings {
  int32_t AngleCurve;
  int32_t MagnitudeCurve;
  int32_t Colors[8];              // COLORREF
  int32_t LengthLow, LengthHigh;  // thousandths of an inch
  int32_t NumColors;              // 2..8
  double Magnitudes[8];           // band limits of the colours
  char Heading[80];               // colour-key heading
};

// One further Y axis: free, computed from a base axis, or with its own scale.
struct YAxisRecord {
  int32_t AxisType;    // 0 free, 1 dependent (AxisOffset + AxisFactor * base value), 2 independent
  int32_t AxisOption;  // set by the command language; 1 for an axis the program makes
  int32_t BaseAxis;    // 1..8: the axis a dependent axis is computed from
  double AxisOffset;
  double AxisFactor;
};

#pragma pack(pop)

// Open-high-low-close group opened by one curve.
struct OhlcSettings {
  int32_t HighCurve, LowCurve, CloseCurve;  // 0 none
  int32_t Flags;                            // bits 1-2 colour mode; 0x10 candlestick chart
  int32_t UpColor, DownColor;               // COLORREF
  int32_t Reserved;
};

// Plot metrics of a document's last drawing, as DDE clients receive it (little-endian, packed).
struct KORVEX_METRICS {
  int32_t Size;
  int32_t PlotX0, PlotY0, PlotX1, PlotY1;
  int32_t Padding;
  double XLow, YLow, XHigh, YHigh;
  double XScale3D, YScale3D, ZScale3D, ViewScale3D;
  double Azimuth, Elevation;
  double Y2Low, Y2High;
};

// A user sieve size of the grain-size scale.
struct UserGrainSize {
  double Size;           // millimetres
  char Description[16];  // blank-padded or NUL-terminated
};

// Curves picked for the curve-editing routines, which take this list in command mode instead of asking.
struct PickedCurveList {
  int32_t Count;
  int32_t Curves[101];  // [1..Count]
};

// Where the 3D box of a drawing lies on the page: its device rectangle, the projected extents mapped onto it, the
// scale factors of the box (0 counted as 1) and the device units per projected unit.
struct View3DMapping {
  int32_t left, bottom, right, top;
  double pxMin, pyMin, pxMax, pyMax;
  double sx, sy, sz;
  double s;
};

// Extents and view of a zoom step.
struct ZoomHistory {
  double XLow[11], XHigh[11];        // steps 1..10
  double YLow[11][9], YHigh[11][9];  // [step 1..10][Y axis 1..8]
};

static_assert(sizeof(AxisTextLabel) == 96);
static_assert(sizeof(FillRegion) == 40 && offsetof(FillRegion, FillColor) == 12 &&
              offsetof(FillRegion, FillPattern) == 20 && offsetof(FillRegion, YRef) == 28 &&
              offsetof(FillRegion, ColorBelow) == 36);
static_assert(sizeof(ReferenceLine) == 128 && offsetof(ReferenceLine, RefLineText) == 24);
static_assert(sizeof(BackgroundImage) == 288);
static_assert(sizeof(PlacedImage) == 316 && offsetof(PlacedImage, ImageX) == 264 &&
              offsetof(PlacedImage, ScreenRect) == 300);
static_assert(sizeof(BubbleSettings) == 52 && offsetof(BubbleSettings, ColorLow) == 24 &&
              offsetof(BubbleSettings, LimitLow) == 32 && offsetof(BubbleSettings, Flags) == 48);
static_assert(sizeof(VectorSettings) == 196 && offsetof(VectorSettings, LengthLow) == 40 &&
              offsetof(VectorSettings, Magnitudes) == 52 && offsetof(VectorSettings, Heading) == 116);
static_assert(sizeof(OhlcSettings) == 28);
static_assert(sizeof(YAxisRecord) == 28);
static_assert(sizeof(KORVEX_METRICS) == 120 && offsetof(KORVEX_METRICS, XLow) == 24 &&
              offsetof(KORVEX_METRICS, Azimuth) == 88 && offsetof(KORVEX_METRICS, Y2High) == 112);
static_assert(sizeof(LOGFONTA) == 60);

#endif
