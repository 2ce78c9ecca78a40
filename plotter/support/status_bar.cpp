/*
 * Draws the status bar, whose left field shows a hint and doubles as a progress bar. The show
 * routines change the shared state and draw at once, while WM_PAINT draws the same state again.
 * WM_CREATE must come first, since it sets the font, height and field widths. A progress run
 * starts with kv_SetProgressTotal; kv_ShowProgress then reaches the drawing code through a window
 * message.
 */
#include "support/status_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "support/help.h"
#include "support/loop_hold.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"

inline namespace kv_support {

HWND g_StatusWindow = nullptr;

namespace {

constinit StatusBarState g_StatusBar{};

}  // namespace

StatusBarState &kv_StatusBar() { return g_StatusBar; }

namespace {

constexpr UINT kStrHelpPrompt = 8203;

HFONT status_font = nullptr;
int border = 1;
int field1_width = 0;
int field2_width = 0;
char saved_text[256] = "";
int progress_total = 0;
int progress_percent = -1;

// The hold has no timer: the first query past the deadline clears it, and 0 means no hold.
bool Held() {
  if (g_StatusBar.StatusHoldUntil == 0) return false;
  if (GetTickCount() < g_StatusBar.StatusHoldUntil) return true;
  g_StatusBar.StatusHoldUntil = 0;
  return false;
}

bool Visible() { return g_StatusBar.StatusBarShown != 0 && g_StatusWindow != nullptr && IsWindow(g_StatusWindow); }

RECT TextRect() {
  RECT client{};
  GetClientRect(g_StatusWindow, &client);
  // With border 1 and StatusHeight 27 the field runs from x = 9 and from y = 4 to 24.
  return RECT{9 * border, client.top + 4 * border, 9 * border + field1_width - border,
              client.top + g_StatusBar.StatusHeight - 3 * border};
}

// Draws the left field's text, or its first `fill` pixels in the progress colours.
void DrawText(HDC dc, int fill) {
  const RECT rect = TextRect();
  HGDIOBJ old = SelectObject(dc, status_font);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  ExtTextOutA(dc, rect.left + 2 * border, rect.top + 2, ETO_OPAQUE | ETO_CLIPPED, &rect, g_StatusBar.StatusText,
              static_cast<UINT>(g_StatusBar.StatusTextLength), nullptr);
  // Draws the same text again from the same origin, clipped to the filled part, so a letter on the
  // bar's edge changes colour midway.
  if (fill > 0) {
    RECT part = rect;
    part.right = rect.left + fill;
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(85, 85, 85));
    ExtTextOutA(dc, rect.left + 2 * border, rect.top + 2, ETO_OPAQUE | ETO_CLIPPED, &part, g_StatusBar.StatusText,
                static_cast<UINT>(g_StatusBar.StatusTextLength), nullptr);
  }
  SelectObject(dc, old);
}

// Draws directly instead of invalidating, so the text appears even while no messages are being
// handled.
void ShowNow() {
  if (!Visible()) return;
  HDC dc = GetDC(g_StatusWindow);
  DrawText(dc, 0);
  ReleaseDC(g_StatusWindow, dc);
}

void UseHelpPromptWhenEmpty() {
  if (g_StatusBar.StatusTextLength == 0 && g_HelpMode != 0)
    g_StatusBar.StatusTextLength =
        LoadStringA(kv_Setup().Instance, kStrHelpPrompt, g_StatusBar.StatusText, sizeof g_StatusBar.StatusText);
}

void CreateStatus() {
  border = std::max(1, GetSystemMetrics(SM_CYBORDER));
  const int points = static_cast<int>(GetProfileIntA("desktop", "StatusBarFaceHeight", 10));
  char face[32];
  GetProfileStringA("desktop", "StatusBarFaceName", "MS Dialog Light", face, sizeof face);
  HDC screen = GetDC(nullptr);
  // Points to pixels; the negative sign asks for character height, not cell height. At 96 dots per
  // inch, 10 points give -13.
  const int height = -(GetDeviceCaps(screen, LOGPIXELSY) * points) / 72;
  status_font = CreateFontA(height, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, face);
  // The metrics describe the font selected in the context, and the old font must return before the
  // release.
  HGDIOBJ old = SelectObject(screen, status_font);
  TEXTMETRICA tm{};
  GetTextMetricsA(screen, &tm);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  g_StatusBar.StatusHeight = tm.tmHeight + tm.tmExternalLeading + 7 * border + 4;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int w = work.right - work.left;
  // Half the work area, so that a hint as long as "Click and drag or double-click to edit legend" shows whole.
  field1_width = std::max(16 * tm.tmAveCharWidth, (w - 9 * border) / 2);
  field2_width = w - 27 * border - field1_width;
  g_StatusBar.StatusText[0] = saved_text[0] = '\0';
  g_StatusBar.StatusTextLength = 0;
  g_StatusBar.StatusTextId = 0;
}

void Paint(HWND window) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  // A hidden bar still goes through BeginPaint and EndPaint, which validate the window; otherwise
  // WM_PAINT would keep coming.
  if (g_StatusBar.StatusBarShown != 0) {
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &client, face);
    RECT line{client.left, client.top, client.right, client.top + border};
    FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
    line.top += border;
    line.bottom += border;
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    // A repaint shows the text without fill; the next change of percentage draws the bar again.
    DrawText(dc, 0);
  }
  EndPaint(window, &ps);
}

void Progress(WPARAM pump, LPARAM value) {
  if (progress_total <= 0 || !Visible()) return;
  // long long keeps the later width times value from overflowing: 954 pixels times 3,000,000
  // exceeds an int.
  const long long v = std::clamp<long long>(static_cast<long long>(static_cast<int>(value)), 0, progress_total);
  const int percent = kv_ProgressPercent(v, progress_total);
  // Leaves before the message pump too, so at most one message is handled per percentage change.
  if (percent == progress_percent) return;
  MSG msg;
  // Dispatched before the fill is drawn, so a repaint it causes does not wipe out the new bar.
  if (pump != 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  progress_percent = percent;
  const RECT rect = TextRect();
  HDC dc = GetDC(g_StatusWindow);
  DrawText(dc, static_cast<int>((rect.right - rect.left) * v / progress_total));
  ReleaseDC(g_StatusWindow, dc);
}

}  // namespace

void kv_ShowStatusString(UINT id) {
  if (Held() || kv_BesideLoop()) return;
  // The low 16 bits are read as signed, so 0xFFFF becomes -1; a negative id keeps the current text
  // and always redraws.
  const int status = static_cast<int16_t>(id & 0xFFFF);
  // Repeats of one id, as from a stream of mouse moves, cause no redraw.
  if (status == g_StatusBar.StatusTextId && status >= 0) return;
  g_StatusBar.StatusTextId = status;
  if (status == 0) {
    g_StatusBar.StatusText[0] = '\0';
    g_StatusBar.StatusTextLength = 0;
  } else if (status > 0) {
    g_StatusBar.StatusTextLength = LoadStringA(kv_Setup().Instance, static_cast<UINT>(status), g_StatusBar.StatusText,
                                               sizeof g_StatusBar.StatusText);
    // A string that cannot be loaded counts as empty, so the help prompt may take its place.
    if (g_StatusBar.StatusTextLength <= 0) {
      g_StatusBar.StatusText[0] = '\0';
      g_StatusBar.StatusTextLength = 0;
    }
  }
  UseHelpPromptWhenEmpty();
  ShowNow();
}

void kv_ShowStatusMessage(const char *text) {
  if (Held() || kv_BesideLoop()) return;
  // The search stops at the buffer's size: a text with no NUL within it is treated as empty, not
  // cut.
  const char *end =
      text != nullptr ? static_cast<const char *>(std::memchr(text, '\0', sizeof g_StatusBar.StatusText)) : nullptr;
  if (end != nullptr && end > text) {
    g_StatusBar.StatusTextLength = static_cast<int>(end - text);
    std::memcpy(g_StatusBar.StatusText, text, static_cast<size_t>(g_StatusBar.StatusTextLength) + 1);
  } else {
    g_StatusBar.StatusText[0] = '\0';
    g_StatusBar.StatusTextLength = 0;
  }
  // No resource id equals -1, so a following kv_ShowStatusString(0) is not taken for a repeat and
  // clears the message.
  g_StatusBar.StatusTextId = -1;
  UseHelpPromptWhenEmpty();
  ShowNow();
}

// There is one slot, so a second save replaces the first.
void kv_SaveStatusText() {
  if (g_StatusBar.StatusTextLength != 0)
    std::memcpy(saved_text, g_StatusBar.StatusText, sizeof saved_text);
  else
    saved_text[0] = '\0';
}

// Like other messages, this is dropped during a hold or beside the loop.
void kv_RestoreStatusText() { kv_ShowStatusMessage(saved_text); }

int kv_ProgressPercent(long long value, long long total) {
  if (total <= 0) return 0;
  // Rounds down, so 100 appears only at the full total: 999 of 1000 gives 99.
  return static_cast<int>(std::clamp<long long>(value, 0, total) * 100 / total);
}

void kv_SetProgressTotal(int total) {
  progress_total = total;
  // Matches no percentage, so the first report is drawn even at 0.
  progress_percent = -1;
}

void kv_ShowProgress(int value, int pump) {
  // SendMessageA returns only after the window has handled the report.
  if (Visible()) SendMessageA(g_StatusWindow, kStatusProgress, static_cast<WPARAM>(pump), value);
}

HFONT kv_StatusFont() { return status_font; }

void kv_DestroyStatusFont() {
  if (status_font != nullptr) DeleteObject(status_font);
  // Clearing the handle keeps a second call from deleting the font again.
  status_font = nullptr;
}

LRESULT CALLBACK kv_StatusWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: CreateStatus(); return 0;
    case WM_PAINT: Paint(window); return 0;
    case kStatusProgress: Progress(wparam, lparam); return 0;
    case kStatusRedrawField: return 0;
    // Moving the pointer over the bar clears the hint left by another window.
    case WM_MOUSEMOVE: kv_ShowStatusString(0); return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace kv_support
