// Control ids of the title and legend dialogs.
#ifndef KORVEX_TEXTDIALOGS_TEXT_DIALOG_IDS_H
#define KORVEX_TEXTDIALOGS_TEXT_DIALOG_IDS_H

// The text-format row: buttons 16..23 (dialogs/text_format_row.h) and its hidden colour picker.
#define IDC_TEXT_PICKER 500

// TITLES: the nine text fields 144..152 and their row labels.
#define IDC_TITLE1 144
#define IDC_TITLE_AMP 152
#define IDC_TITLE_XLABEL 100
#define IDC_TITLE_X2LABEL 101
#define IDC_TITLE_YLABEL 102
#define IDC_TITLE_Y2LABEL 103
#define IDC_TITLE_AMPLABEL 104
#define IDC_TITLE_HORIZONTAL 300
#define IDC_TITLE_TOPDOWN 301

// LEGEND, LEGEND1D and LEGEND3.
#define IDC_LEGEND_HEADING 144
#define IDC_LEGEND_TEXT 145
#define IDC_LEGEND_CURVELABEL 146
#define IDC_LEGEND_LINELENGTH 147
#define IDC_LEGEND_ROWS 148
#define IDC_LEGEND_CURVE 149
#define IDC_LEGEND_SYMBOLS 150
#define IDC_LEGEND_POSX 151
#define IDC_LEGEND_POSY 152
#define IDC_LEGEND_FRAME 300
#define IDC_LEGEND_OPAQUE 301
#define IDC_LEGEND_HIDE 302
#define IDC_LEGEND_HIDEENTRY 303
#define IDC_LEGEND_FONT 24
#define IDC_LEGEND_HIDEALL 25
#define IDC_LEGEND_SHOWALL 26
#define IDC_LEGEND_LEFT 48  // 48 left, 49 centre, 50 right
#define IDC_LEGEND_TOP 51   // 51 top, 52 middle, 53 bottom
#define IDC_LEGEND_SAMPLE 99
#define IDC_LEGEND_CURVE_UPDOWN 208
#define IDC_LEGEND_SYMBOLS_UPDOWN 209
#define IDC_LEGEND_BACKGROUND 501

// XLABEL: ten rows of value 144.., text 164.., location list 130.. and offset 154.. edits.
#define IDC_XLABEL_VALUE 144
#define IDC_XLABEL_OFFSET 154
#define IDC_XLABEL_TEXT 164
#define IDC_XLABEL_LOCATION 130
#define IDC_XLABEL_OFFSET_TITLE 96
#define IDC_XLABEL_VALUE_TITLE 97
#define IDC_XLABEL_SCROLL 208
#define IDC_XLABEL_CLEAR 25

#endif
