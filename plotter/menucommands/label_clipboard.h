// The text of a point label copied to the clipboard.
#ifndef KORVEX_MENUCOMMANDS_LABEL_CLIPBOARD_H
#define KORVEX_MENUCOMMANDS_LABEL_CLIPBOARD_H

#include <cstdint>

inline namespace kv_menucommands {

// The point label the label commands act on (1-based); 0 none.
extern int32_t g_ContextLabel;

// Puts the text of label g_ContextLabel of document n on the clipboard as CF_TEXT, its numbers in the default
// format and without its trailing blanks. An empty text beeps and copies nothing.
void kv_CopyPointLabelText(int n);

}  // namespace kv_menucommands

#endif
