// Control ids of the Picture Dimensions dialog.
#ifndef KORVEX_FRAME_COPY_DIMENSIONS_IDS_H
#define KORVEX_FRAME_COPY_DIMENSIONS_IDS_H

#define IDC_DIMS_BITMAP_W 144
#define IDC_DIMS_BITMAP_H 145
#define IDC_DIMS_PICTURE_W 146
#define IDC_DIMS_PICTURE_H 147
#define IDC_DIMS_HELP 999

#endif
