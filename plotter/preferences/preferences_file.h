// The preferences file: read once at start-up into document 1 and the program-wide settings, written back once
// when the main window closes.
#ifndef KORVEX_PREFERENCES_PREFERENCES_FILE_H
#define KORVEX_PREFERENCES_PREFERENCES_FILE_H

inline namespace kv_preferences {

// Reads kv_Setup().IniPath into the active document (document 1 at start-up) and the program-wide settings. The
// file is read into copies that are put in place together; values that cannot be read are left out and named in
// one message. A missing file leaves every setting at its start-up value, without a message.
void kv_ReadPreferences();

// Writes kv_Setup().IniPath anew from the program-wide settings and the active document (document 1 when none is
// active), keeping the old file's macro sections. The text is written beside the file and moved over it once
// complete. 1 written; 0 after a reported failure, the old file left as it was.
int kv_WritePreferences();

}  // namespace kv_preferences

#endif
