// The MSCALE3D dialog: the displayed X, Y and Z extents, the tick marks of the three axes (automatic, a count or an
// interval in time and angle units) and a fixed plot size of a 3D document, stored on OK after every check.
#ifndef KORVEX_CONTOURDIALOGS_EXTENTS3D_DIALOG_H
#define KORVEX_CONTOURDIALOGS_EXTENTS3D_DIALOG_H

#include <winport.h>

inline namespace kv_contourdialogs {

INT_PTR CALLBACK kv_Extents3DDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_contourdialogs

#endif
