// Settings files (.set): the look of one document without its data, with a few program-wide settings, in INI
// form. Also the default settings of new documents and the undo snapshots of settings.
#ifndef KORVEX_FILES_SETTINGS_FILE_H
#define KORVEX_FILES_SETTINGS_FILE_H

inline namespace kv_files {

// Writes the settings of document n (0 or less: document 1) into the file. 1 written; 0 when a section could not
// be written, after a message naming the file and why (an error-log line in command mode), the last error telling
// the failure's system error.
int kv_SaveSettingsFile(int n, const char *file_name);

// Reads the settings file into document n. The file is read into a copy of the document and of the program-wide
// settings, which are put in place only when the reading is complete; a value that cannot be read is left out
// and named in one message, a damaged reference line refuses the whole file. Returns 1 when the file was read,
// 0 when it does not exist, n names no document, or the file was refused.
int kv_ReadSettingsFile(int n, const char *file_name);

// The grain-size set-up of the axes, registered by the frame: the reader runs it for a document whose file gave
// the grain-size scale. While none is registered the reader logs that the set-up was left out.
extern void (*g_SetGrainSizeScaleRoutine)(int n);

}  // namespace kv_files

#endif
