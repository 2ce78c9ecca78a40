// Formatted-text previews in dialog controls.
#ifndef KORVEX_DIALOGS_TEXT_SAMPLE_H
#define KORVEX_DIALOGS_TEXT_SAMPLE_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_dialogs {

// Paints the text of the static control of the dialog, which works on doc, as formatted text on the button face,
// aligned as the control's style says and centred vertically; a disabled control shows the face only.
void kv_DrawTextSample(PlotDocument &doc, HWND dialog, int controlId);

}  // namespace kv_dialogs

#endif
