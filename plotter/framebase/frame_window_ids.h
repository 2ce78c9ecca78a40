/* Ids of the frame's own windows and pictures (read by the resource compiler too). */
#ifndef KORVEX_FRAMEBASE_FRAME_WINDOW_IDS_H
#define KORVEX_FRAMEBASE_FRAME_WINDOW_IDS_H

#define IDC_ABOUT_WEBSITE 18
#define IDC_ABOUT_VERSION 96
#define IDC_ABOUT_PICTURE 101
#define IDB_ABOUT_PICTURE 16
#define IDB_CHECKED_PATTERN 8
#define IDB_TOOLBAR_SMALL 2 /* the toolbar's bitmap strips: small and large buttons */
#define IDB_TOOLBAR_LARGE 4

#endif
