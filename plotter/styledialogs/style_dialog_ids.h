/* Template names and control ids of the XY plot-style dialogs (resources/styledialogs.rc). Ids the dialogs share
   with the kit (IDOK, IDCANCEL, 16 Make defaults, 17 Apply, 999 Help) keep those numbers. */
#ifndef KORVEX_STYLEDIALOGS_STYLE_DIALOG_IDS_H
#define KORVEX_STYLEDIALOGS_STYLE_DIALOG_IDS_H

/* The curve list that most of them open with, and the up-down beside their first number field. */
#define IDC_STYLE_CURVES 130
#define IDC_STYLE_UPDOWN 208

/* BARCHARTOPTIONS: check boxes 301..312 edit bits 0x0002 << (id - 301) of the bar-chart option word. */
#define IDC_BAR_FIRST_OPTION 301
#define IDC_BAR_LAST_OPTION 312
#define IDC_BAR_SPAN_INTERVALS 305
#define IDC_BAR_UNIQUE_COLORS 307
#define IDC_BAR_NO_BORDER 309
#define IDC_BAR_OUTLINE_EXTREMES 310
#define IDC_BAR_SHADED 311
#define IDC_BAR_WIDTH 144
#define IDC_BAR_GROUP_WIDTH 145
#define IDC_BAR_GROUP_UPDOWN 209
#define IDC_BAR_HOLLOW 48 /* radio buttons 48..55: fill styles 0..7 */
#define IDC_BAR_CROSS 55
#define IDC_BAR_SAMPLE 103

/* BUBBLES */
#define IDC_BUBBLE_SOURCE 131
#define IDC_BUBBLE_SYMBOLS 132
#define IDC_BUBBLE_MINMAX 48
#define IDC_BUBBLE_LIMITS 49
#define IDC_BUBBLE_LIMIT_SIZE 50
#define IDC_BUBBLE_SKIP 51
#define IDC_BUBBLE_LIMITS_GROUP 194
#define IDC_BUBBLE_OUTSIDE_GROUP 195
#define IDC_BUBBLE_SIZE_LOW 144
#define IDC_BUBBLE_SIZE_HIGH 145
#define IDC_BUBBLE_LIMIT_LOW 146
#define IDC_BUBBLE_LIMIT_HIGH 147
#define IDC_BUBBLE_COLOR_LOW 500
#define IDC_BUBBLE_COLOR_HIGH 501
#define IDC_BUBBLE_MIN_LABEL 96
#define IDC_BUBBLE_MAX_LABEL 97
#define IDC_BUBBLE_LIMITS_LABEL 98
#define IDC_BUBBLE_SOURCE_LABEL 99
#define IDC_BUBBLE_SYMBOL_LABEL 100
#define IDC_BUBBLE_OTHER 16
#define IDC_BUBBLE_OUTLINE 300
#define IDC_BUBBLE_CLEAR 17

/* VECTORS */
#define IDC_VECTOR_ANGLES 131
#define IDC_VECTOR_MAGNITUDES 132
#define IDC_VECTOR_SIZE_LOW 152
#define IDC_VECTOR_SIZE_HIGH 153
#define IDC_VECTOR_COLORS 156
#define IDC_VECTOR_FIRST_PICKER 500    /* colour k: 499 + k */
#define IDC_VECTOR_FIRST_MAGNITUDE 144 /* magnitude k: 143 + k */
#define IDC_VECTOR_LOW_LABEL 1306
#define IDC_VECTOR_ROW_LABEL 95 /* rows 2..8: 95 + k */
#define IDC_VECTOR_RADIANS 48
#define IDC_VECTOR_DEGREES 49
#define IDC_VECTOR_FIRST_FLAG 300 /* check boxes 300..305 */
#define IDC_VECTOR_LAST_FLAG 305
#define IDC_VECTOR_SPECIFY 305
#define IDC_VECTOR_HEADING 157
#define IDC_VECTOR_ARROW_HEIGHT 154
#define IDC_VECTOR_LINE_WIDTH 155
#define IDC_VECTOR_CLEAR 16

/* REFLINE and REFLINE3 */
#define IDC_REFLINE_LIST 130
#define IDC_REFLINE_ADD 24
#define IDC_REFLINE_DELETE 25
#define IDC_REFLINE_X 48 /* radio buttons 48..51: X, Y, X2, Y2 */
#define IDC_REFLINE_Y 49
#define IDC_REFLINE_X2 50
#define IDC_REFLINE_Y2 51
#define IDC_REFLINE_Y_ONLY 99
#define IDC_REFLINE_GROUP 194
#define IDC_REFLINE_VALUE 144
#define IDC_REFLINE_TYPE 131
#define IDC_REFLINE_WIDTH 147
#define IDC_REFLINE_HIDE 303
#define IDC_REFLINE_COLOR 500
#define IDC_REFLINE_LABEL 146
#define IDC_REFLINE_ON_PLOT 300
#define IDC_REFLINE_FRAME 301
#define IDC_REFLINE_OPAQUE 302

/* FILL */
#define IDC_FILL_NUMBER 144
#define IDC_FILL_FIRST 130
#define IDC_FILL_SECOND 131
#define IDC_FILL_YREF_LABEL 96
#define IDC_FILL_YREF 145
#define IDC_FILL_COLOR_LABEL 98
#define IDC_FILL_ABOVE 302
#define IDC_FILL_COLOR 500
#define IDC_FILL_BELOW 301
#define IDC_FILL_COLOR_BELOW 501
#define IDC_FILL_SOLID 48 /* 49..54 hatches 0..5, 55 user-defined */
#define IDC_FILL_USER 55
#define IDC_FILL_GRID 103
#define IDC_FILL_GRID_LABEL 102
#define IDC_FILL_ALL 24
#define IDC_FILL_CLEAR 25
#define IDC_FILL_HALFTONE 27
#define IDC_FILL_INVERT 28
#define IDC_FILL_COPY 56
#define IDC_FILL_MASK 57
#define IDC_FILL_LEGEND 146
#define IDC_FILL_LEGEND_BELOW 147
#define IDC_FILL_LEGEND_BELOW_LABEL 97
#define IDC_FILL_INTERSECTIONS 300
#define IDC_FILL_APPLY 26

/* ERRORBARS and its page ERRORBARTAB */
#define IDC_ERRBAR_ALL_CURVES 300
#define IDC_ERRBAR_COLOR 500
#define IDC_ERRBAR_FREQUENCY 146
#define IDC_ERRBAR_WIDTH 144
#define IDC_ERRBAR_PEN_WIDTH 145
#define IDC_ERRBAR_TABS 550
#define IDC_ERRBAR_NONE 48 /* 49..51: plus, minus, both */
#define IDC_ERRBAR_BOTH 51
#define IDC_ERRBAR_FIXED 52 /* 52..55: fixed value, percentage, custom, different error */
#define IDC_ERRBAR_DIFFERENT 55
#define IDC_ERRBAR_FIRST_VALUE 148 /* 148..151: fixed, percentage, plus, minus */
#define IDC_ERRBAR_POSITIVE 131
#define IDC_ERRBAR_NEGATIVE 132
#define IDC_ERRBAR_DIFFERENT_LABEL 103

/* SYMBOLS and SYMBOLS3: the curve list (IDC_STYLE_CURVES), the symbol list and its font-symbol button, the
   per-curve fields and the document-wide line and symbol settings. */
#define IDC_SYM_LIST 131
#define IDC_SYM_OTHER 16
#define IDC_SYM_LINE_NONE 48 /* radio buttons 48..55: line types 0..7 */
#define IDC_SYM_LINE_LAST 55
#define IDC_SYM_PREVIEW 97 /* statics 97..103: line types 1..7 */
#define IDC_SYM_PREVIEW_LAST 103
#define IDC_SYM_ORDINAL 96
#define IDC_SYM_APPLY_ALL 300
#define IDC_SYM_LINE_WIDTH 144
#define IDC_SYM_SIZE 145
#define IDC_SYM_AXIS_WIDTH 146
#define IDC_SYM_GRID_WIDTH 147
#define IDC_SYM_FREQUENCY 148
#define IDC_SYM_GRID_TYPE 149
#define IDC_SYM_MINOR_TYPE 150
#define IDC_SYM_MINOR_WIDTH 151
#define IDC_SYM_OPACITY 152
#define IDC_SYM_Y_UNITS 301
#define IDC_SYM_CYCLE 302
#define IDC_SYM_OUTLINES 303
#define IDC_SYM_FILL_BG 304
#define IDC_SYM_CLIP 305
#define IDC_SYM_OUTLINE_COLOR 500
#define IDC_SYM_GRID_BELOW 56 /* radio buttons 56..59: grid lines below all .. above reference lines */
#define IDC_SYM_GRID_TOP_LAST 59
#define IDC_SYM_FREQUENCY_UPDOWN 208
#define IDC_SYM_GRID_TYPE_UPDOWN 209
#define IDC_SYM_MINOR_TYPE_UPDOWN 210
#define IDC_SYM_OPACITY_UPDOWN 211

/* SYMBOLS3 besides the shared ids above. */
#define IDC_SYM3_ALL_SYMBOL 302
#define IDC_SYM3_ANTIALIAS 301
#define IDC_SYM3_Z_UNITS 303
#define IDC_SYM3_SEGMENTS 304
#define IDC_SYM3_DROPLINES 305
#define IDC_SYM3_DROPLINE_COLOR 306
#define IDC_SYM3_OUTLINE 307
#define IDC_SYM3_SEGMENT_COLOR 308
#define IDC_SYM3_SEGMENT_WIDTH 146
#define IDC_SYM3_DROPLINE_WIDTH 147
#define IDB_SYM3_CUBE 350

/* OHLC: the Open curve and its High, Low and Close curves, the colouring and the candlestick form. */
#define IDC_OHLC_OPEN 130 /* 130..133: Open, High, Low, Close */
#define IDC_OHLC_HIGH 131
#define IDC_OHLC_LOW 132
#define IDC_OHLC_CLOSE 133
#define IDC_OHLC_BY_CLOSE 300
#define IDC_OHLC_CANDLESTICK 301
#define IDC_OHLC_UP_COLOR 500
#define IDC_OHLC_DOWN_COLOR 501

#endif
