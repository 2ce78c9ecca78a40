// The sample plot the Page Setup dialog draws in its margin rectangle.
#ifndef KORVEX_PRINTING_PAGE_SETUP_SAMPLE_H
#define KORVEX_PRINTING_PAGE_SETUP_SAMPLE_H

#include <winport.h>

inline namespace kv_printing {

// Page-paint hook: on WM_PSD_MARGINRECT draws a framed grid, a damped red wave and grey strokes for the titles
// into the margin rectangle (lparam) of the DC (wparam) and returns 1; 0 for every other message.
UINT_PTR CALLBACK kv_PageSetupPaintHook(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_printing

#endif
