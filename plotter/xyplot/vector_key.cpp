/*
 * Works out the magnitudes that bound the colours of vector curves and turns them into key notes.
 * kv_VectorKeyNotes walks the curves whose key is shown, starts from a linked note or a new one,
 * and fills in the text from kv_VectorKeyText, which takes its numbers from kv_VectorBands. The
 * context's reference device serves for measuring, and its font is put back afterwards.
 */
#include "xyplot/vector_key.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "text/key_notes.h"
#include "text/note_chain.h"

inline namespace kv_xyplot {

namespace {

constexpr int32_t kUserMagnitudes = 0x40;
constexpr size_t kHeadingSize = sizeof(VectorSettings::Heading);

// At least 2 keeps the division by n - 1 in kv_VectorBands away from zero; at most 8 fits
// VectorBands::magnitudes.
int ColourCount(const VectorSettings &v) { return std::clamp(v.NumColors, 2, 8); }

bool MagnitudesRise(const VectorSettings &v) {
  // The negated comparison turns down equal neighbours and NaN as well as falling ones.
  for (int k = 2; k <= ColourCount(v); ++k)
    if (!(v.Magnitudes[k - 1] > v.Magnitudes[k - 2])) return false;
  return true;
}

// The user's magnitudes count when the document says it gives them and those of every vector curve rise.
bool UserMagnitudes(const PlotDocument &doc) {
  if ((doc.VectorPlotOptions & kUserMagnitudes) == 0) return false;
  // One vector curve whose magnitudes do not rise sends all curves back to computed ones.
  for (int c = 1; c <= std::min(doc.NumCurves, kMaxCurves); ++c)
    if (kv_HasVectors(doc, c) && !MagnitudesRise(doc.Vectors[c])) return false;
  return true;
}

// The heading up to its NUL, or without its trailing blanks.
std::string Heading(const VectorSettings &v) {
  std::string heading(v.Heading, strnlen(v.Heading, kHeadingSize));
  // Only a field filled to its end, without a NUL, loses its trailing blanks; if it is all blanks,
  // npos + 1 is 0 and the heading becomes empty.
  if (heading.size() == kHeadingSize) heading.erase(heading.find_last_not_of(' ') + 1);
  size_t at = 0;
  while ((at = heading.find("\\n", at)) != std::string::npos) heading.replace(at, 2, "\r\n");
  return heading;
}

int TextWidth(HDC dc, const std::string &text) {
  SIZE size{};
  GetTextExtentPointA(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

std::string Format(const char *format, int32_t colour, double magnitude) {
  char text[64];
  // A negative colour means that the format takes the magnitude alone; otherwise the colour comes
  // first, cut to 24 bits so that %06x gives exactly six digits.
  if (colour < 0)
    std::snprintf(text, sizeof text, format, magnitude);
  else
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(colour) & 0xFFFFFFu, magnitude);
  return text;
}

}  // namespace

VectorBands kv_VectorBands(const PlotDocument &doc, int c) {
  const VectorSettings &v = doc.Vectors[c];
  VectorBands bands{ColourCount(v), {}};
  const int n = bands.count;
  if (UserMagnitudes(doc)) {
    std::copy(v.Magnitudes, v.Magnitudes + n, bands.magnitudes);
    return bands;
  }
  const int magnitudes = std::clamp(v.MagnitudeCurve, 0, kMaxCurves);
  const double low = doc.CurveYMin[magnitudes], high = doc.CurveYMax[magnitudes];
  // Both ends are included: a range of 0 to 10 with 5 colours gives 0, 2.5, 5, 7.5 and 10.
  for (int k = 1; k <= n; ++k) bands.magnitudes[k - 1] = low + (k - 1) * (high - low) / (n - 1);
  return bands;
}

std::string kv_VectorKeyText(DrawContext &context, HFONT note_font, int c) {
  const PlotDocument &doc = context.doc;
  HDC reference = context.reference;
  const VectorSettings &v = doc.Vectors[c];
  const VectorBands bands = kv_VectorBands(doc, c);
  const int n = bands.count;
  const std::string heading = Heading(v);
  std::string text = heading.empty() ? "" : heading + "\r\n";
  int pad = 0;
  if (!heading.empty()) {
    HGDIOBJ old_font = SelectObject(reference, note_font);
    SIZE size{};
    kv_DrawFormattedText(context, reference, reference, text.c_str(), note_font, 0, 0, 0, kAlignStart, kAlignTop, size,
                         0, 0);
    int widest = 0;
    // The W takes the place of the colour square in the measured width.
    for (int k = 1; k <= n; ++k)
      widest = std::max(widest, TextWidth(reference, Format("W %.5g", -1, bands.magnitudes[k - 1])));
    const int blank = std::max(TextWidth(reference, " "), 1);
    if (size.cx > widest) pad = (size.cx - widest) / (2 * blank);
    SelectObject(reference, old_font);
  }
  const auto curve_colour = static_cast<int32_t>(doc.CurveColor[c]);
  for (int k = 1; k <= n; ++k) {
    // A negative band colour falls back to the curve's own colour.
    const int32_t colour = v.Colors[k - 1] < 0 ? curve_colour : v.Colors[k - 1];
    text +=
        std::string(static_cast<size_t>(pad), ' ') + Format("{\\c%06x{\\w1n}} %.5g", colour, bands.magnitudes[k - 1]);
    if (k < n) text += "\r\n";
  }
  return text;
}

std::vector<NoteRecord> kv_VectorKeyNotes(DrawContext &context, std::vector<uint32_t> *handles) {
  const PlotDocument &doc = context.doc;
  std::vector<NoteRecord> keys;
  if (handles != nullptr) handles->clear();
  HFONT font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontNote]);
  for (int c = 1; c <= std::min(doc.NumCurves, kMaxCurves); ++c) {
    if (!kv_ShowsVectorKey(doc, c)) continue;
    NoteRecord &key = keys.emplace_back(kv_NewNoteRecord());
    uint32_t linked = 0;
    kv_ForEachNote(doc, [&key, &linked, c](const NoteRecord &note, uint32_t handle) {
      // The first note linked to the curve wins; later ones are passed over once linked is set.
      if (linked != 0 || note.CurveLink != c) return;
      key = note;
      linked = handle;
    });
    // Pushed once for each key, so handles and keys share their indexes.
    if (handles != nullptr) handles->push_back(linked);
    key.Flags |= kNoteHasText;
    key.CurveLink = c;
    const std::string text = kv_VectorKeyText(context, font, c);
    std::memset(key.Text, 0, sizeof key.Text);
    // Longer text is cut one short of the field, so the cleared last byte still ends it.
    std::memcpy(key.Text, text.data(), std::min(text.size(), sizeof key.Text - 1));
  }
  return keys;
}

}  // namespace kv_xyplot
