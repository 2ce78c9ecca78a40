/*
 * Defines the storage behind the shared frame state: handles start null, flags zero and paths
 * empty, so code that runs before start-up fills them finds no window or path.
 */
#include "support/frame_state.h"

inline namespace kv_support {

HWND g_FrameWindow = nullptr;
int g_WinXPOrLater = 0;
int g_HelpMode = 0;
HINSTANCE g_hInstance = nullptr;
HWND g_StatusWindow = nullptr;
int g_HelpContext = 0;
int g_NumberTriangles = 0;
char g_ProgramFolder[256] = "";
char g_UserDataFolder[256] = "";
char g_UserDocumentsFolder[256] = "";
char g_UndoFolder[256] = "";
char g_DefaultSettingsPath[256] = "";
char g_IniPath[256] = "";
char g_ModulePath[256] = "";
char g_HelpFile[256] = "";
char g_VersionText[16] = "";
HelpIdPair g_HelpIdTable[kHelpIdPairs] = {};

}  // namespace kv_support
