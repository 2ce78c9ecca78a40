/* The trackbar control: a thumb on a channel between a lowest and a highest position, moved by the mouse and the
   keyboard and reported to the parent with WM_HSCROLL (WM_VSCROLL for TBS_VERT) and a TB_ code. The TBS_ styles
   are in styles.h. */
#ifndef WINPORT_TRACKBAR_H
#define WINPORT_TRACKBAR_H

#include "messages.h"

#define TRACKBAR_CLASSA "msctls_trackbar32"

#define TBM_GETPOS (WM_USER)
#define TBM_SETPOS (WM_USER + 5)      /* wParam: redraw; lParam: the position, kept inside the range */
#define TBM_SETRANGE (WM_USER + 6)    /* wParam: redraw; lParam: MAKELONG(lowest, highest) */
#define TBM_SETTICFREQ (WM_USER + 20) /* wParam: a tick every that many positions (TBS_AUTOTICKS) */

/* The codes of WM_HSCROLL / WM_VSCROLL; the position is in the high word for TB_THUMBTRACK and TB_THUMBPOSITION. */
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

#endif
