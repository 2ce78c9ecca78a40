#include "support/frame_state.h"

HWND g_FrameWindow = nullptr;
HINSTANCE g_hInstance = nullptr;
HWND g_StatusWindow = nullptr;
int g_HelpContext = 0;
char g_ProgramFolder[256] = "";
char g_UserDataFolder[256] = "";
char g_UserDocumentsFolder[256] = "";
char g_ModulePath[256] = "";
char g_HelpFile[256] = "";
char g_VersionText[16] = "";
HelpIdPair g_HelpIdTable[kHelpIdPairs] = {};
