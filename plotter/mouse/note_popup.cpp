/*
 * Shows a note's text in a pop-up window placed at the note's button. kv_OpenNotePopup measures
 * the lines, creates the window and puts the note handle and document number into its extra bytes;
 * painting looks both up again and rebuilds the lines. Lines supplies the text for both steps,
 * including the substituted variables. The window takes the mouse capture when created and gives
 * it up when a key or button press closes it.
 */
#include "mouse/note_popup.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/draw_context.h"
#include "drawing/formatted_text.h"
#include "support/program_setup.h"
#include "support/window_calls.h"
#include "text/note_chain.h"
#include "text/text_variables.h"

inline namespace kv_mouse {

namespace {

// Stock fonts are not deleted, so neither user of this one frees it.
HGDIOBJ GuiFont() {
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  return font != nullptr ? font : GetStockObject(DEVICE_DEFAULT_FONT);
}

// The note's lines (split at CR, the LF after it skipped) with the text variables of the document put in.
std::vector<std::string> Lines(int document, const NoteRecord &note) {
  // The text either ends at a NUL or fills the whole field. In the second case trailing blanks are
  // padding and are dropped.
  const void *nul = std::memchr(note.Text, '\0', sizeof note.Text);
  size_t n = nul != nullptr ? static_cast<size_t>(static_cast<const char *>(nul) - note.Text) : sizeof note.Text;
  if (nul == nullptr)
    while (n > 0 && note.Text[n - 1] == ' ') --n;
  std::vector<std::string> lines;
  for (size_t start = 0; start < n;) {
    const void *cr = std::memchr(note.Text + start, '\r', n - start);
    const size_t end = cr != nullptr ? static_cast<size_t>(static_cast<const char *>(cr) - note.Text) : n;
    std::string line(note.Text + start, end - start);
    if (!line.empty()) {
      char out[1024];
      kv_SubstituteTextVariables(document, 0, line.c_str(), out, sizeof out);
      // The buffer is taken at its full size and blanks are cut from the end. If nothing but
      // blanks is left, npos + 1 wraps to 0 and the line becomes empty.
      line.assign(out, sizeof out);
      line.erase(line.find_last_not_of(' ') + 1);
    }
    lines.push_back(line);
    // Skips CR and LF together: in "ab\r\ncd" the CR is at 2 and the next line starts at 4. Empty
    // lines in between are kept, but a line break at the very end adds none.
    start = cr != nullptr ? end + 2 : n;
  }
  return lines;
}

void Paint(HWND window) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT c{};
  GetClientRect(window, &c);
  HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWFRAME));
  SelectObject(dc, pen);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  Rectangle(dc, c.left + 1, c.top + 1, c.right, c.bottom);
  // Selecting a stock pen releases the created one, which could not be deleted while still in use
  // by the device context.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  const NoteRecord *note = kv_NoteAt(static_cast<uint32_t>(GetWindowLongA(window, 0)));
  const int n = GetWindowLongA(window, 4);
  PlotDocument *doc = kv_Document(n);
  // The note or document may no longer be found when a paint arrives; then just the empty box is
  // drawn.
  if (note != nullptr && doc != nullptr) {
    DrawContext context(kv_ScreenRequest(dc), *doc);
    HGDIOBJ font = GuiFont();
    SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    const int cw = tm.tmAveCharWidth, lh = tm.tmHeight + tm.tmExternalLeading;
    // The alignment is held in bits 8 to 15 of Flags, so 0x0200 gives 2, right-aligned.
    const int x0 = c.left + cw + 1, xr = c.right - cw - 8, align = (note->Flags >> 8) & 0xFF;
    const int mode = align == 1 ? kAlignMiddle : align == 2 ? kAlignEnd : kAlignStart;
    // Offset of the anchor from the left margin. In a client area 200 wide with cw 8, x0 is 9 and
    // xr 184, so centred text is anchored 91 further right and right-aligned text 183, which
    // leaves one character width at the right edge.
    const int dx = align == 1 ? (xr + cw - x0) / 2 : align == 2 ? xr + cw - x0 : 0;
    int y = c.top + lh + 1;
    const COLORREF colour = static_cast<COLORREF>(doc->FontColor[kFontNote]);
    for (const std::string &line : Lines(n, *note)) {
      SIZE s{0, 0};
      if (!line.empty())
        kv_DrawFormattedText(context, dc, dc, line.c_str(), line.size(), static_cast<HFONT>(font), colour, x0 + dx, y,
                             mode, kAlignTop, s, 1, cw * note->TabStops);
      y += lh;
    }
  }
  EndPaint(window, &ps);
}

}  // namespace

LRESULT CALLBACK kv_NoteWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // With the capture, a press over another window of the program also arrives here and closes
    // the note.
    case WM_CREATE: SetCapture(window); return 0;
    // Erasing is left out because Paint fills the box itself.
    case WM_ERASEBKGND: return 0;
    case WM_PAINT: Paint(window); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The capture is given back before the window that holds it goes away.
      ReleaseCapture();
      DestroyWindow(window);
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND kv_OpenNotePopup(HWND documentWindow, int document, uint32_t handle) {
  NoteRecord *note = kv_NoteAt(handle);
  PlotDocument *doc = kv_Document(document);
  if (note == nullptr || doc == nullptr) return nullptr;
  HDC dc = GetDC(documentWindow);
  DrawContext context(kv_ScreenRequest(dc), *doc);
  const COLORREF colour = static_cast<COLORREF>(doc->FontColor[kFontNote]);
  HGDIOBJ font = GuiFont(), old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const int cw = tm.tmAveCharWidth, lh = tm.tmHeight + tm.tmExternalLeading;
  int widest = 0, height = 0;
  for (const std::string &line : Lines(document, *note)) {
    // Starting with one line of height lets an empty line, which is not measured, still take up
    // space.
    SIZE s{0, lh};
    if (!line.empty())
      kv_DrawFormattedText(context, dc, dc, line.c_str(), line.size(), static_cast<HFONT>(font), colour, 0, 0,
                           kAlignStart, kAlignTop, s, 0, cw * note->TabStops);
    widest = std::max<int>(widest, s.cx);
    height += s.cy;
  }
  SelectObject(dc, old);
  ReleaseDC(documentWindow, dc);
  POINT at{0, 0};
  // A WS_POPUP window is positioned in screen coordinates, so the button's client origin is
  // converted.
  ClientToScreen(kv_HandleFrom<HWND>(note->ButtonWindow), &at);
  HWND popup = CreateWindowExA(0, "KORVEXNOTE", "", WS_POPUP | WS_VISIBLE, at.x, at.y, widest + 2 * cw + 2,
                               height + 2 * lh + 2, documentWindow, nullptr, kv_Setup().Instance, nullptr);
  if (popup == nullptr) return nullptr;
  // The 32-bit handle passes through LONG unchanged in its bits and is cast back to unsigned in
  // Paint.
  SetWindowLongA(popup, 0, static_cast<LONG>(handle));
  SetWindowLongA(popup, 4, document);
  note->PopupWindow = kv_HandleId(popup);
  // The window was visible before the extra bytes were set, so a repaint with the right note is
  // requested.
  InvalidateRect(popup, nullptr, TRUE);
  return popup;
}

}  // namespace kv_mouse
