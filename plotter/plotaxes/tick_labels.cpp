#include "plotaxes/tick_labels.h"

#include <cstring>

#include "axes/hemisphere.h"
#include "axes/number_format.h"
#include "documents/plot_document.h"

int32_t g_SuppressText = 0;

int kv_SlotFormat(const PlotDocument &doc, int slot) {
  switch (slot) {
    case 1: return doc.NumberFormatX;
    case 2: return doc.NumberFormatY;
    case 3: return doc.NumberFormatZ;
    default: return doc.NumberFormatY2;
  }
}

int kv_FormatTickLabel(const PlotDocument &doc, char *text, size_t size, double v, double step, int slot,
                       int letterSlot, int letters) {
  int length = kv_FormatNumber(text, size, v, step, kv_SlotFormat(doc, slot), doc.ThousandsSeparators[slot],
                               doc.decimalplaces[slot]);
  int letterFormat = kv_SlotFormat(doc, letterSlot);
  if ((letterFormat == 16 || letterFormat == 17) && doc.NSEW != 0 && letters != kNoLetters) {
    kv_AppendHemisphere(letters, text, size);
    length = static_cast<int>(std::strlen(text));
    while (length > 0 && text[length - 1] == ' ') --length;
  }
  return length;
}

TickLabel kv_MakeTickLabel(const char *text, int x, int y, int hAlign, int vAlign, int dir, int slot, SIZE size) {
  TickLabel label{};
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

bool kv_IsTwoLineLabel(const char *text) { return std::strstr(text, "\\n") != nullptr; }

// The formatted-text renderer is not linked into this build: labels are neither measured nor drawn, and the
// failure is logged.
SIZE kv_MeasureTickLabel(const char *, int) {
  if (g_SuppressText != 0) return SIZE{0, 0};
  winport_log("tick labels cannot be measured: no formatted-text renderer");
  return SIZE{0, 0};
}

void kv_DrawTickLabels(HDC, HDC, const std::vector<TickLabel> &labels) {
  if (!labels.empty() && g_SuppressText == 0) winport_log("%zu tick labels not drawn: no formatted-text renderer", labels.size());
}
