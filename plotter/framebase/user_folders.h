// The per-user data folder: the shell's special folders, and the move of the user's files into the per-user folder
// on the first start after an installation that kept them in the program folder.
#ifndef KORVEX_FRAMEBASE_USER_FOLDERS_H
#define KORVEX_FRAMEBASE_USER_FOLDERS_H

inline namespace kv_framebase {

// The special folder's path into the 256-character buffer (created when missing); its length, 0 when unavailable.
int kv_GetSpecialFolder(int csidl, char *buffer);

// Creates the per-user folder's subfolders and, at the first start with a per-user folder, moves the preferences
// file, the error log, the default settings file and the user's macros there; copies the example documents into
// the documents folder once. Folders end with a separator. An old file is deleted only once it is in its new place.
void kv_SetupUserDataFolders(const char *program_folder, const char *app_name, const char *user_data_folder,
                             const char *documents_folder);

}  // namespace kv_framebase

#endif
