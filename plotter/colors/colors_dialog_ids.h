/* Control ids of the COLORXY dialog (resources/dialogs.rc). Each colour item has a red, a green and a blue box and
   a colour button; the ten curve rows follow one another. */
#ifndef KORVEX_COLORS_COLORS_DIALOG_IDS_H
#define KORVEX_COLORS_COLORS_DIALOG_IDS_H

#define IDC_COLORS_AXES_RED 144
#define IDC_COLORS_GRID_RED 147
#define IDC_COLORS_CURVE_RED 150 /* row r (0..9): 150 + 3 r */
#define IDC_COLORS_FIRST 180
#define IDC_COLORS_LAST 181
#define IDC_COLORS_CYCLE 182
#define IDC_COLORS_WINDOW_RED 183
#define IDC_COLORS_PLOT_RED 186
#define IDC_COLORS_MINOR_RED 189
#define IDC_COLORS_ROW_LABEL 98 /* row r: 98 + r */
#define IDC_COLORS_INTERPOLATE 16
#define IDC_COLORS_RECYCLE 17
#define IDC_COLORS_RESTORE 18
#define IDC_COLORS_APPLY 19
#define IDC_COLORS_SCROLL 257
#define IDC_COLORS_MAKE_DEFAULTS 300
#define IDC_COLORS_AXES_BUTTON 500
#define IDC_COLORS_GRID_BUTTON 501
#define IDC_COLORS_CURVE_BUTTON 502 /* row r: 502 + r */
#define IDC_COLORS_WINDOW_BUTTON 512
#define IDC_COLORS_PLOT_BUTTON 513
#define IDC_COLORS_MINOR_BUTTON 514
#define IDC_COLORS_HELP 999

#endif
