// Reading [Format] of a settings file.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "commands/value_ranges.h"
#include "documents/image_placement.h"
#include "documents/value_limits.h"
#include "files/settings_reading.h"
#include "support/number_text.h"
#include "documents/scale_type_names.h"

inline namespace kv_files {

namespace {

// Dates are counted in days, and a day has 1440 minutes.
constexpr double kOneMinute = 1.0 / 1440.0;

double RoundToSecond(double days) { return std::round(days * 86400.0) / 86400.0; }

// A curve's axis number names one of the Y axes, as the commands set it (no high word): written as hexadecimal, it
// then reads the same as decimal too. A list holding another is damage and no curve moves.
void ReadCurveAxes(SettingsSource &s, PlotDocument &d) {
  const auto on_an_axis = [](int32_t axis) { return axis >= 1 && axis <= kMaxYAxes; };
  const std::string reason = kv_RangeMessage("Y axis numbers", 1, kMaxYAxes);
  if (s.Has("AxisNum")) {
    // The list is read into a local copy that starts with the document's axes, so an entry the
    // reading does not set still passes the check, and a bad number is found before the document
    // changes.
    int32_t axes[21] = {};
    std::copy(d.AxisNum + 1, d.AxisNum + 21, axes + 1);
    std::vector<ListField> fields;
    for (int k = 1; k <= 20; ++k) fields.push_back(In(axes[k]));
    if (s.List("AxisNum", fields) == ListRead::Missing) return;
    if (!std::all_of(axes + 1, axes + 21, on_an_axis)) return s.Damaged("AxisNum", reason);
    std::copy(axes + 1, axes + 21, d.AxisNum + 1);
    return;
  }
  // Without the list, each curve has a key of its own, and the first one missing ends the reading.
  // This form writes as it goes: when the key of curve 5 is damaged, curves 1 to 4 have already
  // taken their axes.
  for (int k = 1; k <= kMaxCurves; ++k) {
    const std::string key = kv_CurveKey("AxisNum", k);
    const int value = s.Int(key, -1);
    if (value < 0) return;
    if (!on_an_axis(value)) return s.Damaged(key, reason);
    d.AxisNum[k] = value;
  }
}

void ReadUnits(SettingsSource &s, PlotDocument &d) {
  // A missing factor becomes 1; the document's former factor is not kept.
  d.Settled.UnitConversion1 = s.Atof("unit conversion 1").value_or(1.0);
  d.Settled.UnitConversion2 = s.Atof("unit conversion 2").value_or(1.0);
  for (auto *label : {&d.Settled.UnitLabel1, &d.Settled.UnitLabel2}) {
    const char *key = label == &d.Settled.UnitLabel1 ? "unit label 1" : "unit label 2";
    if (!s.Text(key, *label, sizeof *label)) std::memset(*label, ' ', sizeof *label);
    // Labels are kept padded with blanks and without a NUL. The text "m" with its NUL becomes m
    // and blanks up to the field's end; a label already all blanks has no NUL, so nothing is left
    // to fill.
    const size_t end = strnlen(*label, sizeof *label);
    std::memset(*label + end, ' ', sizeof *label - end);
  }
}

void ReadTicks(SettingsSource &s, PlotDocument &d) {
  d.UserSize = s.Int("UserSize", 0) != 0 ? 1 : 0;
  d.TickMethod = s.Int("TickMethod", 0);
  if (d.TickMethod < 0 || d.TickMethod > 2) d.TickMethod = 0;
  s.List("width", {In(d.PlotWidth)}, {"Size", 2});
  s.List("height", {In(d.PlotHeight)}, {"Size", 3});
  const char *counts[] = {"XTicks", "YTicks", "ZTicks"};
  // The axis arrays count from 1 and the key names from 0, hence the two different indexes.
  for (int axis = 1; axis <= 3; ++axis)
    d.Settled.NumTicks[axis] = s.RangedInt(counts[axis - 1], d.Settled.NumTicks[axis], "NumTicks", axis + 1);
  const char *deltas[] = {"DeltaX", "DeltaY", "DeltaZ"};
  for (int axis = 1; axis <= 3; ++axis)
    if (auto value = s.RangedAtof(deltas[axis - 1], "TickInterval", axis + 1)) d.Settled.TickInterval[axis] = *value;
  // Has to follow the reading of the intervals: it then also catches a 0 that the document held
  // before and the file did not replace.
  if (d.TickMethod == 2)
    for (int axis = 1; axis <= 3; ++axis)
      if (d.Settled.TickInterval[axis] == 0.0) d.Settled.TickInterval[axis] = 1.0;
}

void ReadMargins(SettingsReading &r) {
  SettingsSource &s = r.source;
  // Without the key, the margins of the program and of the document stay as they are. With it,
  // both are switched on before the numbers are read, and the list goes straight into the
  // program's margins; the document takes them over only from a complete list.
  if (!s.Has("Margins")) return;
  double *m = r.program.PrintMargins;
  r.program.PrintMarginsInUse = 1;
  r.doc.UseMargins = 1;
  if (s.List("Margins", {In(m[1]), In(m[2]), In(m[3]), In(m[4])}, {"FilePageSetup"}) == ListRead::Complete)
    std::copy(m + 1, m + 5, r.doc.Margins + 1);
}

void ReadUserGrainSizes(SettingsReading &r) {
  for (int k = 1; k <= kUserGrainSizeClasses; ++k) {
    const std::optional<std::string> value = r.source.Value(kv_FormatC("UserGrainSize%d", k));
    // The first comma parts the size from the description, so a description may hold commas
    // itself: "12,fine, grey" gives 12 and "fine, grey". A value with no comma, or with nothing
    // before it, leaves the class as it was.
    const size_t comma = value ? value->find(',') : std::string::npos;
    if (comma == std::string::npos || comma == 0) continue;
    UserGrainSize &grain = r.program.UserGrainSizes[k];
    grain.Size = std::atoi(value->substr(0, comma).c_str());
    // Cut to the field's size, so the copy below cannot run past it; a shorter description keeps
    // the blanks set before the copy.
    const std::string name = value->substr(comma + 1, sizeof grain.Description);
    std::memset(grain.Description, ' ', sizeof grain.Description);
    std::memcpy(grain.Description, name.data(), strnlen(name.data(), name.size()));
  }
}

void ReadScaleOptions(SettingsReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  // Options read with a default of 0 are reset when the file lacks them, so nothing of the
  // document's earlier choice remains.
  d.GrainSizeOpts = s.Int("GrainSizeOpts", 0);
  d.GrainSizeOther = s.Int("GrainSizeOther", 0);
  d.GrainSizeOptsEx = s.Int("GrainSizeOptsEx", 0);
  ReadUserGrainSizes(r);
  s.IntIfNotNegative("PolarOptions", d.PolarOptions);
  // Needs the scale type already read. On a polar scale this flag overrides the angle unit that
  // came with the scaling value.
  if (d.ScaleType == kPolarScale && (d.PolarOptions & 0x400) != 0) d.PolarAngleUnit = 1;
  d.BarChartOptions = s.Int("BarChartOptions", 0);
  if (auto value = s.RangedAtof("BarWidth", "BarWidth", 1)) d.BarWidth = *value;
  if (auto value = s.RangedAtof("BarGroupWidth", "BarWidth", 2)) d.BarGroupWidth = *value;
  s.IntIfNotNegative("TripartiteOptions", d.TripartiteOptions);
  s.IntIfNotNegative("TriangleOptions", d.TriangleOptions);
  s.IntIfNotNegative("TriangleClassColor", d.TriangleClassColor);
  s.IntIfNotNegative("ProbabilityOptions", d.ProbabilityFlags);
}

// Gives the working and manual ranges the numbers of the settled ones, so that all three agree.
// Axes that the list of extents does not cover take what their settled range already held.
void CopyExtents(PlotDocument &d) {
  d.WorkingXLow = d.ManualXLow = d.Settled.ExtentXLow;
  d.WorkingXHigh = d.ManualXHigh = d.Settled.ExtentXHigh;
  for (int axis = 1; axis <= kMaxYAxes; ++axis) {
    d.WorkingYLow[axis] = d.ManualYLow[axis] = d.Settled.ExtentYLow[axis];
    d.WorkingYHigh[axis] = d.ManualYHigh[axis] = d.Settled.ExtentYHigh[axis];
  }
}

void ReadExtents(SettingsSource &s, PlotDocument &d) {
  const std::optional<std::string> value = s.Value("Extents");
  if (!value) return;
  // The flags are written doubled (1 stands for all axes): a value past the doubled flags is damage.
  int32_t flags = 0;
  std::vector<ListField> fields{In(flags), In(d.Settled.ExtentXLow), In(d.Settled.ExtentXHigh)};
  for (int axis = 1; axis <= 4; ++axis) {
    fields.push_back(In(d.Settled.ExtentYLow[axis]));
    fields.push_back(In(d.Settled.ExtentYHigh[axis]));
  }
  // Twelve commas mean thirteen values: the flags, two for X, eight for the four Y axes and two
  // for Z. With any other count, Z is not asked for.
  const bool with_z = std::count(value->begin(), value->end(), ',') == 12;
  if (with_z) {
    fields.push_back(In(d.Settled.ExtentZLow));
    fields.push_back(In(d.Settled.ExtentZHigh));
  }
  if (s.List("Extents", fields) != ListRead::Complete) return;
  if (flags < 0 || flags > 2 * kMaxScaleFlags) {
    s.Damaged("Extents", kv_FormatC("Manual scale flags must be numbers between 0 and %d.", 2 * kMaxScaleFlags));
    return;
  }
  // A list without Z does not keep the document's old Z range but sets -1 to 1.
  if (!with_z) {
    d.Settled.ExtentZLow = -1.0;
    d.Settled.ExtentZHigh = 1.0;
  }
  d.ManualZLow = d.Settled.ExtentZLow;
  d.ManualZHigh = d.Settled.ExtentZHigh;
  // A value of 6 gives flags 3, and 0 switches manual scaling off. Only 1 is special, since
  // halving it would lose it.
  d.ManualScaleFlags = flags == 1 ? kMaxScaleFlags : flags / 2;
  CopyExtents(d);
}

// Snaps the range and tick interval of a date axis to whole seconds. It tests the X number format,
// the manual flags and the interval, so it must run after all three are read. Anything of a minute
// or less is left alone, as rounding would distort it: an interval of 0.4 seconds would become 0.
void CheckDateAxis(PlotDocument &d) {
  if (d.NumberFormatX != 6 && d.NumberFormatX != 13) return;
  if ((d.ManualScaleFlags & 1) != 0 && std::fabs(d.Settled.ExtentXHigh - d.Settled.ExtentXLow) > kOneMinute) {
    d.WorkingXLow = d.ManualXLow = d.Settled.ExtentXLow = RoundToSecond(d.Settled.ExtentXLow);
    d.WorkingXHigh = d.ManualXHigh = d.Settled.ExtentXHigh = RoundToSecond(d.Settled.ExtentXHigh);
  }
  if (d.Settled.TickInterval[1] > kOneMinute) d.Settled.TickInterval[1] = RoundToSecond(d.Settled.TickInterval[1]);
}

void ReadNumberDisplay(SettingsReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  s.List("minorgridlines", {In(d.MinorGridLines[1]), In(d.MinorGridLines[2])}, {"DenseGridLines"});
  d.Arrowheads = s.Int("Arrowheads", 1);
  if (auto value = s.Value("numberformats")) {
    // Asks for as many fields as the file has values, at most four: "1,2" has one comma and sets
    // the X and Y formats, while Z and the second Y keep theirs.
    const size_t count = std::min<size_t>(std::count(value->begin(), value->end(), ',') + 1, 4);
    std::vector<ListField> all{In(d.NumberFormatX), In(d.NumberFormatY), In(d.NumberFormatZ), In(d.NumberFormatY2)};
    s.List("numberformats", std::vector<ListField>(all.begin(), all.begin() + count), {"NumberFormat", 2, true});
  }
  d.SplitDateTime = s.Int("SplitDateTime", 1);
  CheckDateAxis(d);
  // The copy takes the size of the document's field, so the program's default must be at least as
  // long. The same holds for the date format.
  if (!s.Direct("timeformat", d.TimeFormat, sizeof d.TimeFormat))
    std::memcpy(d.TimeFormat, r.program.DefaultTimeFormat, sizeof d.TimeFormat);
  if (!s.Direct("dateformat", d.DateFormat, sizeof d.DateFormat))
    std::memcpy(d.DateFormat, r.program.DefaultDateFormat, sizeof d.DateFormat);
  for (const char *key : {"decimalplaces", "labeldir"}) {
    // The key's first letter chooses the array, so another key beginning with d would land in the
    // decimal places.
    int32_t *target = key[0] == 'd' ? d.decimalplaces : d.LabelDir;
    if (auto value = s.Value(key)) {
      const size_t count = std::min<size_t>(std::count(value->begin(), value->end(), ',') + 1, 4);
      std::vector<ListField> all{In(target[1]), In(target[2]), In(target[3]), In(target[4])};
      s.List(key, std::vector<ListField>(all.begin(), all.begin() + count),
             target == d.decimalplaces ? SetBy{"DecimalDigits", 2, true} : SetBy{"LabelDirection", 1, true});
    }
  }
}

void ReadPictures(SettingsReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  BackgroundImage &bg = d.Background;
  r.background_read = s.Direct("bgimage", bg.ImagePath, sizeof bg.ImagePath);
  if (auto value = s.Value("bgimageparms"); value && value->size() > 1) {
    int32_t a = 0, b = 0;
    // This form holds two separate switches that are packed into the flags: 1 and 1 give 3.
    if (s.List("bgimageparms", {In(a), In(b), In(bg.CropX1), In(bg.CropY1), In(bg.CropX2), In(bg.CropY2)},
               {"SetBackgroundImage", 2}) == ListRead::Complete)
      bg.ImageFlags = a + 2 * b;
  }
  // Read second, so its flags and crop replace those of the shorter form when a file has both.
  if (auto value = s.Value("bgimageparmsex"); value && value->size() > 1)
    s.List("bgimageparmsex",
           {In(bg.ImageFlags), In(bg.CropX1), In(bg.CropY1), In(bg.CropX2), In(bg.CropY2), In(bg.Opacity),
            In(bg.TransparentColor)},
           {"SetBackgroundImage", 0, false, {0, 4, 5, 6, 7, 9, 0}});
  // The keys may have gaps but the slots may not: image1 and image3 fill slots 1 and 2. The
  // parameters are still looked up under the key's own number.
  int slot = 1, read = 0;
  for (int i = 1; i <= kMaxPlacedImages; ++i) {
    PlacedImage &image = d.Settled.PlacedImages[slot];
    if (!s.Direct(kv_NumberKey("image", i), image.ImagePath, sizeof image.ImagePath)) continue;
    r.picture_read[slot] = true;
    ++read;
    const std::string parms = kv_NumberKey("imageparms", i);
    if (auto value = s.Value(parms); value && value->size() > 1) {
      // The record is packed: its doubles are read through aligned copies. A place that InsertImage refuses is
      // damage, and the entry keeps what it held.
      const PlacedImage held = image;
      double place[4] = {image.ImageX, image.ImageY, image.ImageWidth, image.ImageHeight};
      const ListRead read =
          s.List(parms, {In(image.ImageFlags), In(place[0]), In(place[1]), In(place[2]), In(place[3])});
      image.ImageX = place[0], image.ImageY = place[1], image.ImageWidth = place[2], image.ImageHeight = place[3];
      if (read != ListRead::Complete) break;
      // The held copy was taken after the path was read, so undoing a refused place brings back
      // the flags and position but keeps the new path. The break ends the reading of pictures, and
      // this one still counts as read.
      if (const std::string fault = kv_ImagePlacementFault(image); !fault.empty()) {
        image = held;
        s.Damaged(parms, fault);
        break;
      }
    }
    ++slot;
  }
  // Pictures past those read are not touched and must stay counted: a document with three pictures
  // and a file with two still has three, the first two replaced.
  d.NumPlacedImages = std::max(d.NumPlacedImages, read);
}

}  // namespace

// Splits one number into the scale type in its low byte and the polar angle unit in the next:
// 0x0102 gives type 2 and unit 1. Returns true only for the grain-size scale; a list that is not
// complete returns false and leaves both fields alone.
bool kv_ReadScaling(SettingsSource &s, PlotDocument &d) {
  int32_t scaling = 0;
  if (s.List("scaling", {In(scaling)}) != ListRead::Complete) return false;
  d.ScaleType = static_cast<uint8_t>(scaling & 0xFF);
  d.PolarAngleUnit = static_cast<uint8_t>((scaling >> 8) & 0xFF);
  return d.ScaleType == kGrainSizeScale;
}

// Fills the document and some program settings from one section, in an order that matters. The
// scaling comes first because the polar options test the scale type, and the ticks and extents
// come before the number display, whose date check adjusts them. What the caller needs later, such
// as the grain-size scale and the pictures read, is left in the reading state.
void kv_ReadFormatSettings(SettingsReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  s.Section("Format");
  r.grain_size_scale = kv_ReadScaling(s, d);
  ReadUnits(s, d);
  s.List("gridtype", {In(d.GridType)}, {"AxisType"});
  ReadTicks(s, d);
  // The count is the document's own, so the same file sets the Y axes of one document and leaves
  // those of a single-curve document alone.
  if (d.NumCurves > 1) {
    d.YAxisType = s.RangedInt("YAxisType", d.YAxisType, "MultipleYAxes", 1);
    s.List("YPoly1", {In(d.YPoly1)}, {"MultipleYAxes", 2});
    s.List("YPoly2", {In(d.YPoly2)}, {"MultipleYAxes", 3});
    ReadCurveAxes(s, d);
  }
  ReadMargins(r);
  r.program.PrintOrientation = kv_PrintOrientation(s.Int("PrintOrientation", r.program.PrintOrientation));
  ReadScaleOptions(r);
  ReadExtents(s, d);
  ReadNumberDisplay(r);
  for (int k = 1; k <= kMaxCurves; ++k) {
    const std::string key = kv_CurveKey("FillStyle", k);
    const int value = s.Int(key, -1);
    if (value < 0) break;
    // The range check works on a double, so it gets a copy. The first missing, negative or refused
    // style ends the loop, and the styles before it stay.
    double style = value;
    if (!s.Ranged(key, "FillStyle", 2, style)) break;
    d.FillStyle[k] = value;
  }
  ReadPictures(r);
}

}  // namespace kv_files
