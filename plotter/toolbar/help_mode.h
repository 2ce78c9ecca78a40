// Context-help mode: the prompt, the help cursor and the help button held down while it lasts.
#ifndef KORVEX_TOOLBAR_HELP_MODE_H
#define KORVEX_TOOLBAR_HELP_MODE_H

inline namespace kv_toolbar {

// Mode 0 leaves context-help mode, 1 enters it (prompt, help cursor, help button down); other values do nothing.
void kv_SetHelpMode(int mode);

}  // namespace kv_toolbar

#endif
