// Control ids of the contour dialogs.
#ifndef KORVEX_CONTOURDIALOGS_CONTOUR_DIALOG_IDS_H
#define KORVEX_CONTOURDIALOGS_CONTOUR_DIALOG_IDS_H

// CONTOURLEVELS
#define IDC_LEVELS_EDIT 144

// CCOLOR: row i has the label 96 + i, the edits 144 + 3i (red, green, blue) with the up-downs 208 + 3i and the
// picker 500 + i.
#define IDC_COLOR_ROWS 10
#define IDC_COLOR_LABEL 96
#define IDC_COLOR_EDIT 144
#define IDC_COLOR_UPDOWN 208
#define IDC_COLOR_PICKER 500
#define IDC_COLOR_COUNT 193
#define IDC_COLOR_COUNT_UPDOWN 257
#define IDC_COLOR_SCROLL 256
#define IDC_COLOR_MAKE_DEFAULTS 300
#define IDC_COLOR_OPEN 16
#define IDC_COLOR_SAVE 17

#endif
