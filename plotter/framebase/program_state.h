// What the program keeps of itself: the frame's class, the text keys, the open modeless dialog, the help message.
#ifndef KORVEX_FRAMEBASE_PROGRAM_STATE_H
#define KORVEX_FRAMEBASE_PROGRAM_STATE_H

#include <winport.h>

inline namespace kv_framebase {

struct ProgramState {
  char FrameClassName[64] = "KORVEXONDO";  // the frame's class and the single-instance key
  HACCEL TextAttrAccel = nullptr;          // "TEXTATTR": text-format keys of the text dialogs
  HWND ModelessDialog = nullptr;           // the open modeless dialog box; 0 none
  UINT HelpRequestMessage = 0;             // "commdlg_help"
  int ClosingAll = 0;                      // 1 while the frame closes every document window
};
ProgramState &kv_Program();

}  // namespace kv_framebase

#endif
