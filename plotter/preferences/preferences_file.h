// The preferences file: read once at start-up into document 1 and the program-wide settings, written back once
// when the main window closes.
#ifndef KORVEX_PREFERENCES_PREFERENCES_FILE_H
#define KORVEX_PREFERENCES_PREFERENCES_FILE_H

inline namespace kv_preferences {

// Reads kv_Setup().IniPath into document n (document 1 at start-up) and the program-wide settings. The file is
// read into copies that are put in place together; values that cannot be read are left out and named in
// one message. A missing file leaves every setting at its start-up value, without a message.
void kv_ReadPreferences(int n);

// Writes kv_Setup().IniPath anew from the program-wide settings and document n (document 1 when there is no
// document n), keeping the old file's macro sections. The text is written beside the file and moved over it once
// complete. 1 written; 0 after a reported failure, the old file left as it was.
int kv_WritePreferences(int n);

}  // namespace kv_preferences

#endif
