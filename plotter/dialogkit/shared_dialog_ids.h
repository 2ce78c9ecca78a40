/* Control ids of the shared small dialogs READONLY, EDIT_REAL and REALLIMITS (resources/dialogkit.rc). */
#ifndef KORVEX_DIALOGKIT_SHARED_DIALOG_IDS_H
#define KORVEX_DIALOGKIT_SHARED_DIALOG_IDS_H

#define IDC_SHARED_TEXT 144  /* READONLY's text, EDIT_REAL's value, REALLIMITS' lower limit */
#define IDC_SHARED_UPPER 145 /* REALLIMITS' upper limit */
#define IDC_SHARED_PROMPT 96 /* EDIT_REAL's prompt */
#define IDC_SHARED_COPY 16   /* READONLY's Copy */
#define IDC_SHARED_HELP 999

#endif
