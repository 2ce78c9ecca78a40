/*
 * Turns tick values into label texts, measures them in the reference context and draws them on the
 * target. Measuring and drawing both take their font from TickLabelOutput::Font, so a label's
 * planned size matches what is drawn. Labels drawn on the display also leave their rectangles in
 * the drawing's result, counted per axis.
 */
#include "plotaxes/tick_labels.h"

#include <algorithm>
#include <cstring>

#include "axes/hemisphere.h"
#include "axes/number_format.h"
#include "documents/plot_document.h"
#include "drawing/formatted_text.h"

inline namespace kv_plotaxes {

int kv_SlotFormat(const PlotDocument &doc, int slot) {
  switch (slot) {
    case 1: return doc.NumberFormatX;
    case 2: return doc.NumberFormatY;
    case 3: return doc.NumberFormatZ;
    default: return doc.NumberFormatY2;
  }
}

int kv_FormatTickLabel(const AxisOutput &axes, const PlotDocument &doc, char *text, size_t size, double v, double step,
                       int slot, int letterSlot, int letters) {
  int length = kv_FormatNumberFor(kv_DrawnNumbers(doc), text, size, v, step, axes.SlotFormat(doc, slot),
                                  doc.ThousandsSeparators[slot], doc.decimalplaces[slot]);
  // The digits follow slot but the letter follows letterSlot, so the two may name different axes.
  int letterFormat = axes.SlotFormat(doc, letterSlot);
  if ((letterFormat == 16 || letterFormat == 17) && doc.NSEW != 0 && letters != kNoLetters) {
    kv_AppendHemisphere(letters, text, size);
    // The letter changes the buffer, so the length is counted again; trailing blanks stay in text
    // but are left out of the length.
    length = static_cast<int>(strnlen(text, size));
    while (length > 0 && text[length - 1] == ' ') --length;
  }
  return length;
}

std::string kv_TickLabelText(const PlotDocument &doc, double v, double step, int slot, int letterSlot, int letters) {
  char text[64];
  const int length = kv_FormatTickLabel(AxisOutput{}, doc, text, sizeof text, v, step, slot, letterSlot, letters);
  // The clamp keeps a negative or too large length from reaching the string constructor.
  return std::string(text, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof text))));
}

TickLabel kv_MakeTickLabel(const char *text, int x, int y, int hAlign, int vAlign, int dir, int slot, SIZE size) {
  TickLabel label{};
  // At most size - 1 characters are copied, and the zeroed label supplies the terminator; longer
  // texts are cut.
  std::strncpy(label.text, text, sizeof label.text - 1);
  label.x = x;
  label.y = y;
  label.hAlign = hAlign;
  label.vAlign = vAlign;
  label.dir = dir;
  label.slot = slot;
  label.size = size;
  return label;
}

// Looks for the two characters backslash and n, the renderer's line break mark, not for a newline
// character.
bool kv_IsTwoLineLabel(const char *text) { return std::strstr(text, "\\n") != nullptr; }

namespace {

HFONT NumbersFont(const PlotDocument &doc) { return kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[1]); }

// Record slots: the second scales' labels count with their axis.
int RecordSlot(int slot) { return slot == 3 ? 1 : slot == 4 ? 2 : slot; }

}  // namespace

TickLabelOutput::TickLabelOutput(DrawContext &context, const AxisOutput &axes) : context_(context), axes_(axes) {}

// A GDI font must not be deleted while it is selected, so the Numbers font goes back into both
// contexts first.
TickLabelOutput::~TickLabelOutput() {
  if (turned_[1] == nullptr && turned_[2] == nullptr) return;
  HFONT numbers = NumbersFont(context_.doc);
  if (numbers != nullptr) {
    SelectObject(dc(), numbers);
    if (refDc() != dc()) SelectObject(refDc(), numbers);
  }
  for (HFONT font : turned_)
    if (font != nullptr) DeleteObject(font);
}

// Directions 1 and 2 are turned by 450 and 900 tenths of a degree. If a turned font can't be made,
// the unturned Numbers font is returned and the next call tries again.
HFONT TickLabelOutput::Font(int dir) {
  HFONT numbers = NumbersFont(context_.doc);
  if (dir != 1 && dir != 2) return numbers;
  if (turned_[dir] == nullptr && numbers != nullptr) {
    LOGFONTA description{};
    if (GetObjectA(numbers, sizeof description, &description) == 0) return numbers;
    description.lfEscapement = description.lfOrientation = dir == 1 ? 450 : 900;
    turned_[dir] = CreateFontIndirectA(&description);
  }
  return turned_[dir] != nullptr ? turned_[dir] : numbers;
}

SIZE TickLabelOutput::Measure(const char *text, int dir) {
  SIZE size{0, 0};
  if (!axes_.labels) return size;
  kv_DrawFormattedText(context_, refDc(), refDc(), text, Font(dir), static_cast<COLORREF>(context_.doc.FontColor[1]), 0,
                       0, 0, 0, size, 0, 0);
  return size;
}

void kv_DrawTickLabels(TickLabelOutput &output, const std::vector<TickLabel> &labels) {
  DrawContext &context = output.context();
  if (!output.axes().labels) return;
  const PlotDocument &doc = context.doc;
  DrawResult &result = context.result;
  for (const TickLabel &label : labels) {
    // The renderer writes the drawn size into this copy, and the recorded rectangle uses it.
    SIZE size = label.size;
    kv_DrawFormattedText(context, output.dc(), output.refDc(), label.text, output.Font(label.dir),
                         static_cast<COLORREF>(doc.FontColor[1]), label.x, label.y, label.hAlign, label.vAlign, size, 1,
                         0);
    if (!context.device.Display()) continue;
    int slot = RecordSlot(label.slot);
    int &count = result.Drawn.TickLabelRectCount[slot];
    // Once an axis is full, further labels are still drawn but not recorded. The count rises
    // before it is used as an index, so records start at 1 and end at kMaxTickLabelRects.
    if (count >= kMaxTickLabelRects) continue;
    ++count;
    kv_AlignTextRect(POINT{label.x, label.y}, size, label.hAlign + label.vAlign, label.dir,
                     result.Drawn.TickLabelRects[slot][count]);
  }
}

}  // namespace kv_plotaxes
