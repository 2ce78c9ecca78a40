/* Control ids of the PEAKS dialog (resources/statistics.rc): the report shares READONLY's text and buttons. */
#ifndef KORVEX_STATISTICS_PEAKS_DIALOG_IDS_H
#define KORVEX_STATISTICS_PEAKS_DIALOG_IDS_H

#define IDC_PEAKS_SHOW 96
#define IDC_PEAKS_FIRST_LINE 300 /* 300 + i: bit i of the line options */
#define IDC_PEAKS_STANDARD_ERROR 305
#define IDC_PEAKS_LAST_LINE 309
#define IDC_PEAKS_APPLY 17
#define IDC_PEAKS_HELP 999

#endif
