// Edit > Copy > Dimensions...: the sizes of the bitmaps and metafile pictures that copies of a plot take.
#ifndef KORVEX_MENUCOMMANDS_COPY_DIMENSIONS_DIALOG_H
#define KORVEX_MENUCOMMANDS_COPY_DIMENSIONS_DIALOG_H

#include <winport.h>

inline namespace kv_menucommands {

// Opens COPYDIMS over the frame under its help context.
void kv_CopyDimensionsCommand(HWND frame);

// The procedure of COPYDIMS: 1 after OK with the sizes stored, 0 after Cancel.
INT_PTR CALLBACK kv_CopyDimsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_menucommands

#endif
