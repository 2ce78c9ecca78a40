/*
 * Shows the text of a mouse-activated point label in a small child window while the pointer is
 * near its point. Pointer moves go to kv_TrackLabelPopups, which picks the nearest label, closes a
 * pop-up that no longer fits and has kv_CreateLabelWindow open the next one. That function
 * measures the text and leaves the document and label numbers in the window's extra bytes, from
 * which Paint builds the same lines again. The document keeps the label number and the window id
 * separately, and the two can differ in lifetime: the number may outlast the window.
 */
#include "mouse/label_popup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "annotations/point_labels.h"
#include "documents/document_table.h"
#include "drawing/draw_context.h"
#include "drawing/formatted_text.h"
#include "support/program_setup.h"
#include "support/window_calls.h"
#include "documents/label_flags.h"

inline namespace kv_mouse {

namespace {

// The result is a stock object owned by the system, so callers select it and do not delete it.
HGDIOBJ GuiFont() {
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  return font != nullptr ? font : GetStockObject(DEVICE_DEFAULT_FONT);
}

// Sizing and painting both take their lines from here, which keeps the window as large as the text
// drawn in it. A label number out of range or an empty text gives no lines.
std::vector<std::string> TextLines(int n, int label) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->LabelData == nullptr || label < 1 ||
      label > std::min(doc->NumPointLabels, doc->PointLabelCapacity))
    return {};
  PointLabel copy = doc->LabelData[label - 1];  // matched to its node in the copy alone
  const std::string text = kv_BuildPointLabelText(*doc, copy);
  return text.empty() ? std::vector<std::string>{} : kv_LabelLines(text);
}

void Paint(HWND window) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT c{};
  GetClientRect(window, &c);
  HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWFRAME));
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  // The box stops 8 pixels short of the right and bottom edges, leaving room for the shadow
  // strips. The inset of 1 keeps the 2-pixel pen inside the window.
  Rectangle(dc, c.left + 1, c.top + 1, c.right - 8, c.bottom - 8);
  // A pen still selected into a device context cannot be deleted, so the old one goes back first.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  HGDIOBJ font = GuiFont();
  SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const int pw = tm.tmAveCharWidth, ph = tm.tmHeight + tm.tmExternalLeading;
  SetBkMode(dc, TRANSPARENT);
  int y = c.top + 2 + ph / 2;
  const int n = GetWindowLongA(window, 0);
  if (PlotDocument *doc = kv_Document(n)) {
    DrawContext context(kv_ScreenRequest(dc), *doc);
    for (const std::string &line : TextLines(n, GetWindowLongA(window, 4))) {
      SIZE s{0, 0};
      kv_DrawFormattedText(context, dc, dc, line.c_str(), line.size(), static_cast<HFONT>(font), 0, c.left + pw + 1, y,
                           kAlignStart, kAlignTop, s, 1, 0);
      y += ph;
    }
  }
  // The shadow: every other pixel of a strip along the bottom and the right darkened.
  static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH shadow = CreatePatternBrush(bits);
  SelectObject(dc, shadow);
  PatBlt(dc, c.left + 12, c.bottom - 8, c.right - 12, 8, 0xA000C9);
  PatBlt(dc, c.right - 8, c.top + 12, 8, c.bottom, 0xA000C9);
  // The pattern brush must likewise leave the device context before it is deleted.
  SelectObject(dc, oldBrush);
  DeleteObject(shadow);
  DeleteObject(bits);
  EndPaint(window, &ps);
}

// Clearing the id along with the window keeps later pointer moves from using a dead handle.
void Close(PlotDocument &doc) {
  kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(doc.PointLabelPopupWindow));
  doc.PointLabelPopupWindow = 0;
}

}  // namespace

LRESULT CALLBACK kv_LabelWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    // The document still holds the label number and window id after this. While the pointer stays
    // near the same point, kv_TrackLabelPopups therefore sees the label as already handled and
    // does not reopen it; moving away resets both.
    case WM_MBUTTONDOWN: DestroyWindow(window); return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void kv_CreateLabelWindow(HWND documentWindow, int n, int label, POINT at) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  // Set before the early returns, so a label that shows nothing is not tried again at each pointer
  // move.
  doc->PointLabelPopup = label;
  const int curve = doc->LabelData != nullptr ? doc->LabelData[label - 1].Curve : 0;
  // A label whose curve number is outside 1 to 100 skips the hidden-curve test and can still open.
  if (curve >= 1 && curve <= 100 && doc->CurveHidden[curve] != 0) return;
  const std::vector<std::string> lines = TextLines(n, label);
  if (lines.empty()) return;
  HDC dc = GetDC(documentWindow);
  DrawContext context(kv_ScreenRequest(dc), *doc);
  HGDIOBJ font = GuiFont(), old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const int pw = tm.tmAveCharWidth, ph = tm.tmHeight + tm.tmExternalLeading;
  int widest = 0;
  for (const std::string &line : lines) {
    SIZE s{0, 0};
    kv_DrawFormattedText(context, dc, dc, line.c_str(), line.size(), static_cast<HFONT>(font), 0, 0, 0, kAlignStart,
                         kAlignTop, s, 0, 0);
    widest = std::max<int>(widest, s.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(documentWindow, dc);
  // The window is one line taller than the text plus 10 pixels for border and shadow. With ph 16
  // and two lines, top is at.y - 48, bottom is at.y + 9 and the height is 58.
  const int left = at.x, right = left + widest + 2 * pw + 10, bottom = at.y + 9;
  const int top = at.y - (ph * static_cast<int>(lines.size()) + ph);
  HWND popup = CreateWindowExA(0, "KORVEXLABEL", "", WS_CHILD | WS_VISIBLE, left, top, right - left + 1,
                               bottom - top + 1, documentWindow, nullptr, kv_Setup().Instance, nullptr);
  if (popup == nullptr) return;
  SetWindowLongA(popup, 0, n);
  SetWindowLongA(popup, 4, label);
  // The window was created visible before its extra bytes were filled, so it is painted again now
  // that they hold the numbers.
  InvalidateRect(popup, nullptr, TRUE);
  doc->PointLabelPopupWindow = kv_HandleId(popup);
  SetFocus(documentWindow);
}

void kv_TrackLabelPopups(HWND documentWindow, int n, POINT pointer) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumPointLabels < 1 || doc->LabelData == nullptr) return;
  int found = 0;
  long long best = 0;
  POINT anchor{};
  for (int i = 1; i <= std::min(doc->NumPointLabels, doc->PointLabelCapacity); ++i) {
    PointLabel l = doc->LabelData[i - 1];  // matched to its node in the copy alone
    if ((l.Flags & kLabelUnderMouse) == 0) continue;
    const POINT a = kv_GetPointLabelAnchor(*doc, l);
    const long long dx = a.x - pointer.x, dy = a.y - pointer.y;
    // Beyond 5 pixels either way a label is out of reach. Among the rest the smallest squared
    // distance wins and a tie keeps the lower number: offsets (4,3) and (5,0) both give 25, so the
    // earlier label stays.
    if (std::abs(dx) > 5 || std::abs(dy) > 5 || (found != 0 && dx * dx + dy * dy >= best)) continue;
    found = i, best = dx * dx + dy * dy, anchor = a;
  }
  HWND open = kv_HandleFrom<HWND>(doc->PointLabelPopupWindow);
  if (open != nullptr && (found == 0 || found != doc->PointLabelPopup)) {
    // A key or button press may already have destroyed the window; then just the stored id needs
    // clearing.
    if (IsWindow(open)) {
      doc->PointLabelPopup = 0;
      Close(*doc);
      // Repaints the uncovered part of the plot at once, before another pop-up may open over it.
      UpdateWindow(documentWindow);
    }
    doc->PointLabelPopupWindow = 0;
  }
  if (found != 0 && found != doc->PointLabelPopup) kv_CreateLabelWindow(documentWindow, n, found, anchor);
  // Forgetting the label here lets it open again when the pointer comes back.
  if (found == 0) doc->PointLabelPopup = 0;
}

}  // namespace kv_mouse
