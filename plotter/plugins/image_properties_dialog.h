// IMAGEDIMS, "Image Properties": the size, depth and options of an image saved through an image-export plug-in.
#ifndef KORVEX_PLUGINS_IMAGE_PROPERTIES_DIALOG_H
#define KORVEX_PLUGINS_IMAGE_PROPERTIES_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_plugins {

// The dialog's procedure; lParam of its opening is the file type of the plug-in entry (".png", "*.gif", ...).
INT_PTR CALLBACK kv_ImageDimsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_plugins

#endif
