// The status bar (class KORVEXSTATUS) along the bottom of the frame: one line of text in its left field (help texts
// of commands, read-outs, messages of long operations) with a progress fill, and a blank second field.
#ifndef KORVEX_SUPPORT_STATUS_BAR_H
#define KORVEX_SUPPORT_STATUS_BAR_H

#include <winport.h>

inline namespace kv_support {

constexpr UINT kStatusProgress = WM_USER + 15;     // wParam: pump one message; lParam: the value
constexpr UINT kStatusRedrawField = WM_USER + 16;  // repaint the second field

struct StatusBarState {
  char StatusText[256] = "";
  int StatusTextLength = 0;
  int StatusTextId = 0;    // 0 none, a string id, -1 a text given by value, -2 a prepared text
  int StatusBarShown = 1;  // "Status Bar" of the preferences
  int StatusHeight = 0;
  DWORD StatusHoldUntil = 0;  // tick count before which the text stays; 0 no hold
};
StatusBarState &kv_StatusBar();

extern HWND g_StatusWindow;  // the status bar's window, made and placed by the frame; nullptr before

// Id (its low 16 bits, signed): 0 clears; a positive id shows that string-table text (not reloaded when it is the
// one on show); -1 and -2 show StatusText as prepared.
void kv_ShowStatusString(UINT id);
// Shows the text (up to its NUL, at most 255 characters kept).
void kv_ShowStatusMessage(const char *text);
void kv_SaveStatusText();
void kv_RestoreStatusText();

// Progress of a long operation: the value that stands for 100 %, then values drawn as a fill of the text field.
// A total of 0 or less shows no progress.
void kv_SetProgressTotal(int total);
void kv_ShowProgress(int value, int pump);
// The percentage a value stands for under the total (0..100; 0 when the total is not positive).
int kv_ProgressPercent(long long value, long long total);

void kv_DestroyStatusFont();
// The status bar's font (also the font of the note buttons); nullptr before the status bar is made.
HFONT kv_StatusFont();

LRESULT CALLBACK kv_StatusWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_support

#endif
