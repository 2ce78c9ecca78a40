// The document painter: draws one document into a device context.
#ifndef KORVEX_PAINTER_DOCUMENT_PAINTER_H
#define KORVEX_PAINTER_DOCUMENT_PAINTER_H

#include <memory>
#include <optional>
#include <string>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_painter {

// Draws the request's document into its rectangle: the set-up of the output, the text variables of the titles, the
// dispatch to the renderer of the document's kind, and the common exit. The document window's drawing works in the
// record itself and keeps what the mouse needs; any other drawing works in a copy and leaves the record alone. With
// finalRecord, a copy of the record as the drawing left it is given there (the base of an overlay pass); with metrics,
// the plot metrics of this drawing, whatever its purpose; with crop, the content rectangle the drawing recorded for a
// cropped copy or a metafile, if any. false when the document is missing, nothing draws its kind or its renderer
// failed: with failure, the reason is given there for the caller to say (a box on the screen, a line of the error log
// and an empty answer to a client); without, it goes to the error log.
bool kv_DrawDocument(const DrawRequest &request, std::unique_ptr<const PlotDocument> *finalRecord = nullptr,
                     KORVEX_METRICS *metrics = nullptr, std::optional<RECT> *crop = nullptr,
                     std::string *failure = nullptr);

}  // namespace kv_painter

#endif
