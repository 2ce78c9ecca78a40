// Documents of every kind as a person plots them, for the reader's checks: a new document's settings, a titled
// data set of the kind, and the plot size. Each fills document n, which must be open.
#ifndef KORVEX_PRINTING_TESTING_FIGURE_DOCUMENTS_H
#define KORVEX_PRINTING_TESTING_FIGURE_DOCUMENTS_H

#include <string>
#include <vector>

#include <winport.h>

// The kinds of documents people plot; kXY is drawn on a scale type of its own.
enum class FigureKind {
  kXY,
  kContour,
  kSurface3D,
  kMeshWireframe,
  kMeshContour,
  kScatter3D,
  kScatter4D,
  kBoxPlot,
  kDotGraph,
  kWaterfall,
  kBars3D
};

// The texts every figure carries: the title and the axis titles (the Z title on pages with a Z axis), the legend
// text of its data.
struct FigureTexts {
  std::string title = "Measured response", xTitle = "Frequency (Hz)", yTitle = "Amplitude (mV)", zTitle = "Height (m)",
              legend = "Response curve";
};

// 40 values from `from` to `to`, evenly spread.
std::vector<double> EvenlySpread(double from, double to);

// The name of a case of a parameterized test: the letters and digits of its description.
std::string CaseName(const std::string &description);

// Makes document n a figure of the kind: XY curves on the scale type with the values given, or the kind's own data
// set; 0 x 0 inches keeps the size of the output, anything else is the plot's own size. The texts it shows are
// those of FigureTexts.
void MakeXYFigure(int n, int scale, const std::vector<double> &x, const std::vector<double> &y);
void MakeKindFigure(int n, FigureKind kind);
// Makes document n a figure of that many curves on the scale type, each of its own colour and legend text
// ("Station 1", "Station 2", ...): on a polar plot lobes of radii rising with the curve's number, on a triangle plot
// parallel lines, elsewhere waves one above the other.
void MakeCurvesFigure(int n, int scale, int curves);
void SetFigureSize(int n, double width, double height);
// Takes the Z title off document n.
void DropZTitle(int n);
// Fixed extents of X and Y, as the word ManualScale sets them.
void SetFigureExtents(int n, double xLow, double yLow, double xHigh, double yHigh);

// The number formats of the X and Y axes: codes of the number formatter.
void SetFigureFormats(int n, int x, int y);

// Tick intervals of the user's own on X and Y.
void SetFigureTickIntervals(int n, double x, double y);

// Group names as people give them: two words each, wider than a slot of a small plot.
inline constexpr const char *kPlantNames[] = {"North plant", "South plant", "East plant", "West plant"};

// Eight group names as people give them, the first four kPlantNames.
inline constexpr const char *kSiteNames[] = {"North plant", "South plant", "East plant", "West plant",
                                             "Upper weir",  "Lower weir",  "Old quarry", "New quarry"};

// Makes document n a box plot or dot graph (kind kBoxPlot or kDotGraph) of four groups named kPlantNames, North's
// highest value (95) an extreme far above the rest; a box plot's whiskers end at the non-outlier limits, which
// widens its legend ("Non-outlier Max", "Non-outlier Min").
void MakePlantsFigure(int n, FigureKind kind);
// The same figure of that many groups (up to eight) named kSiteNames.
void MakeSitesFigure(int n, FigureKind kind, int groups);
// The phrases of such a figure, its legend's rows among them.
std::vector<std::string> PlantsPhrases(FigureKind kind);

// Makes document n a field of twelve points on a 4 x 3 lattice, kilometres apart ("Distance east (km)" below,
// "Distance north (km)" left): bubbles on curve 1 sized by the values of curve 2 (curve 3 hidden), or vectors on
// curve 1 whose angles in degrees are curve 2 and magnitudes curve 3.
void MakeFieldFigure(int n, bool vectors);

// Shaded contour bands of heights from -1.2 to 1.2 between levels the user gave, -0.9 to 0.9 in that many bands: the
// data reach beyond both ends, so the key's lowest label reads "≤ -0.9" (an underlined "<") and its highest "≥ 0.9".
void MakeBandsFigure(int n, int bands);

// An open-high-low-close chart over twelve days, as the OHLC word links four curves ("Open", "High", "Low",
// "Close"): the open curve of colour `curve`, coloured by close against open, rising days in `up`, falling ones (days
// 6 and 12) in `down`; as candlesticks (rising ones hollow, falling ones filled) or as bars.
void MakeOhlcFigure(int n, COLORREF curve, COLORREF up, COLORREF down, bool candles);

// Adds a note of the text to document n as the note dialog adds one: placed by the legend its window shows (a
// drawing of the window comes first, on extents settled as the window settles them). False, logged, when the window
// drew nothing or no note was made.
bool AddNewNote(int n, const char *text);

// The note of a dot graph of MakeKindFigure on how it groups its stacked points.
inline constexpr char kDotGraphNote[] = "Stacked points are histogrammed";

// The phrases the figure of the kind (XY figures: on the scale type) must show once each. Polar and triangle plots
// carry no X and Y axis titles.
std::vector<std::string> FigurePhrases(FigureKind kind, int scale);

// The data's extents in X, Y and (kinds with one) Z of a figure of the kind made by MakeKindFigure.
struct FigureData {
  double xLow, xHigh, yLow, yHigh;
};
FigureData KindFigureData(FigureKind kind);
FigureData PlantsFigureData();

#endif
