/* Control ids of the NEWWINDOW dialog (resources/dialogs.rc). */
#ifndef KORVEX_DOCUMENTS_NEW_WINDOW_IDS_H
#define KORVEX_DOCUMENTS_NEW_WINDOW_IDS_H

#define IDC_NEWWINDOW_CURVES 144
#define IDC_NEWWINDOW_POINTS 145
#define IDC_NEWWINDOW_HELP 999

#endif
