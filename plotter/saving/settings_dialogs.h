// The Save Preferences and Get Preferences commands: a settings file chosen in a file dialog is written from, or
// read into, the document given.
#ifndef KORVEX_SAVING_SETTINGS_DIALOGS_H
#define KORVEX_SAVING_SETTINGS_DIALOGS_H

inline namespace kv_saving {

void kv_SavePreferencesDlg(int n);

// 1 when a file was read into document n (the frame then lays itself out again and redraws the document), 0 when
// cancelled.
int kv_GetPreferencesDlg(int n);

}  // namespace kv_saving

#endif
