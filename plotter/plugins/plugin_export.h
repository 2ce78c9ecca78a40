// Saving a document through an export plug-in: a rendered bitmap for image plug-ins, the curves and the
// plot header for the others.
#ifndef KORVEX_PLUGINS_PLUGIN_EXPORT_H
#define KORVEX_PLUGINS_PLUGIN_EXPORT_H

#include <cstdint>
#include <optional>
#include <vector>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_plugins {

extern int32_t g_ExportBusy;  // 1 while a plug-in writes a file

// The palette an image of the document is exported with when its kind has one of its own (the caller deletes it; 0
// when it cannot be made): the contour palette of its levels for grids and scattered points; for data sets by
// their colour basis, of their number (1), of the custom colours or six (2) or of the levels (any other);
// nullopt for the other kinds.
std::optional<HPALETTE> kv_DocumentPalette(const PlotDocument &doc);

// Whether export plug-in `entry` (0-based) is offered for documents of the kind.
bool kv_PluginOffered(const PlotDocument &doc, int entry);

// The plot header of the layout for the plug-in's interface version (2 or less: version 2), filled from the
// document; `commands` is the character buffer whose address the header carries.
std::vector<uint8_t> kv_PluginHeader(const PlotDocument &doc, int32_t version, HWND frame, char *commands);

// Writes document n into the file through export plug-in `entry` (0-based): the plug-in's result for images; for
// data 1 once the plug-in was called. 0, logged, when nothing could be handed to it.
int kv_PluginExport(HWND frame, int n, int entry, const char *file);

}  // namespace kv_plugins

#endif
