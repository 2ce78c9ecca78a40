/*
 * Builds the words of a point label. Values checks the labelled point, matching grid and scattered
 * labels to a node when needed, and collects x, y, z and the format slot of the value shown alone.
 * A value-only label returns just that number formatted. Otherwise the template's $X, $Y and $Z
 * are replaced first, and any dollar sign left sends the text on to the general text variables.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "annotations/point_labels.h"
#include "axes/number_format.h"
#include "documents/data_blocks.h"
#include "text/text_variables.h"
#include "documents/scale_type_names.h"
#include "documents/label_flags.h"

inline namespace kv_annotations {

namespace {

constexpr size_t kTextSize = 256;
constexpr double kPi = 3.14159265358979323846;

// The longer variables that begin with a name this builder puts in; they are left to the text variables.
constexpr const char *kLonger[] = {"$XMIN",   "$XMAX",   "$XRANGE", "$XYMIN", "$XYMAX", "$YMIN",  "$YMAX",
                                   "$YRANGE", "$YFIRST", "$YLAST",  "$ZMIN",  "$ZMAX",  "$ZRANGE"};

// The values of the labelled point and the number-format slot of its own value; false when it has no valid point.
struct PointValues {
  double x = 0, y = 0, z = 0;
  // Slots 0 to 3 select the X, Y, Z and Y2 formats in FormatCode; thousands separators and decimal
  // places sit one index higher.
  int slot = 1;
};

bool Values(const PlotDocument &doc, PointLabel &label, PointValues &v) {
  const int kind = doc.DocumentKind;
  if (kind == kKindGrid) {
    if (label.Curve == 0 || label.Point == 0) kv_MatchPointLabelNode(doc, label);
    const int i = label.Curve, j = label.Point;
    if (doc.GridData == nullptr || i < 1 || i > doc.GridNx + 1 || j < 1 || j > doc.GridNy + 1) return false;
    v.x = doc.GridXMin + (doc.GridXMax - doc.GridXMin) * (i - 1) / doc.GridNx;
    v.y = doc.GridYMin + (doc.GridYMax - doc.GridYMin) * (j - 1) / doc.GridNy;
    // Values are stored row by row, GridNx + 1 to a row: with GridNx 4, column 3 of row 2 is at 1
    // * 5 + 2 = 7.
    v.z = doc.GridData[static_cast<size_t>(j - 1) * (doc.GridNx + 1) + (i - 1)];
    v.slot = 2;
    return true;
  }
  if (kind == kKindScattered) {
    if (label.Point == 0) kv_MatchPointLabelNode(doc, label);
    if (doc.PointData == nullptr || label.Point < 1 || label.Point > doc.NumNodes) return false;
    const double *node = doc.PointData + 3 * static_cast<size_t>(label.Point - 1);
    v = {node[0], node[1], node[2], 2};
    return true;
  }
  const int c = label.Curve, i = label.Point;
  if (!kv_HoldsCurves(kind) || doc.XData == nullptr || c < 1 || c > std::min(doc.NumCurves, doc.CurveCapacity) ||
      i < 1 || i > doc.NumPoints[c])
    return false;
  v.x = kind == kKindOneD ? c : kv_X(doc, i, c);
  v.y = kv_Y(doc, i, c);
  if (kind == kKindXY) {
    // A bubble's amplitude curve goes before a vector's magnitude curve; z stays 0 when the chosen
    // number names no curve with this point.
    int source = doc.Bubbles[c].Symbol != 0 ? doc.Bubbles[c].AmplitudeCurve : doc.Vectors[c].MagnitudeCurve;
    if (source >= 1 && source <= std::min(doc.NumCurves, doc.CurveCapacity) && i <= doc.NumPoints[source])
      v.z = kv_Y(doc, i, source);
  }
  return true;
}

int FormatCode(const PlotDocument &doc, int slot) {
  const int32_t codes[4] = {doc.NumberFormatX, doc.NumberFormatY, doc.NumberFormatZ, doc.NumberFormatY2};
  return codes[slot];
}

std::string Formatted(const PlotDocument &doc, int slot, double value, bool expression) {
  int code = FormatCode(doc, slot), separators = doc.ThousandsSeparators[slot + 1];
  // In a text with a $=( expression the numbers use the default format and no thousands
  // separators, which would break up an operand.
  if (code == kFormatNone || expression) code = kFormatDefault;
  if (expression) separators = 0;
  char text[64];
  const int length = kv_FormatNumberFor(NumberSource{&doc, false, expression}, text, sizeof text, value, 0, code,
                                        separators, doc.decimalplaces[slot + 1]);
  return std::string(text, static_cast<size_t>(length));
}

// Whether the "$" at position i of the text begins a longer variable or a curve-and-point reference.
bool LongerVariable(const std::string &text, size_t i) {
  // Eight characters are enough for the longest name in kLonger, which has 7, and upper case makes
  // the test ignore case. $Xmin is thus left alone, while the $X of "$X cm" is replaced.
  std::string upper = text.substr(i, 8);
  for (char &ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper.size() >= 3 && upper[2] == '(' && (upper[1] == 'X' || upper[1] == 'Y')) return true;
  return std::any_of(std::begin(kLonger), std::end(kLonger),
                     [&upper](const char *name) { return upper.compare(0, std::strlen(name), name) == 0; });
}

// Replaces the first replaceable "$" + upper (else "$" + lower) of the text by the value.
void Replace(std::string &text, char upper, const std::string &value) {
  // The upper-case places are tried before the lower-case ones, and one place at most is replaced
  // per call: in "$x, $X" it is the second.
  for (char name : {upper, static_cast<char>(std::tolower(upper))})
    for (size_t i = text.find(std::string("$") + name); i != std::string::npos;
         i = text.find(std::string("$") + name, i + 1))
      if (!LongerVariable(text, i)) {
        text.replace(i, 2, value);
        return;
      }
}

}  // namespace

std::string kv_BuildPointLabelText(const PlotDocument &doc, PointLabel &label) {
  PointValues v;
  if (!Values(doc, label, v)) return std::string();
  if ((label.Flags & kLabelValueOnly) != 0) return Formatted(doc, v.slot, v.slot == 2 ? v.z : v.y, false);
  // The template may fill its array without a terminator, so the whole array is copied and then
  // cut at the first null, if there is one.
  std::string text(label.Template, sizeof label.Template);
  text = text.substr(0, text.find('\0'));
  const bool expression = text.find("$=(") != std::string::npos;
  double x = v.x;
  const int xCode = doc.NumberFormatX;
  // Radians become degrees within one turn, keeping the sign: 3 pi gives 540 and then 180.
  if (doc.ScaleType == kPolarScale && doc.PolarAngleUnit != 1 && xCode != 7 && xCode != 8)
    x = std::fmod(x * 180 / kPi, 360);
  Replace(text, 'X', Formatted(doc, 0, x, expression));
  Replace(text, 'Y', Formatted(doc, 1, v.y, expression));
  // For curve points the slot is 1, so their Z takes the Y format.
  Replace(text, 'Z', Formatted(doc, v.slot, v.z, expression));
  text = text.substr(0, std::min(text.find('\0'), kTextSize));
  // For a text of spaces alone find_last_not_of gives npos, and adding 1 makes the length 0.
  if (text.find('$') == std::string::npos) return text.substr(0, text.find_last_not_of(' ') + 1);
  char out[kTextSize];
  kv_SubstituteTextVariables(doc, label.Curve, text.c_str(), out, sizeof out, false);
  std::string result(out, sizeof out);
  result = result.substr(0, result.find('\0'));
  return result.substr(0, result.find_last_not_of(' ') + 1);
}

}  // namespace kv_annotations
