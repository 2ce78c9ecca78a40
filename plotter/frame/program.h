// The program's start, its one message loop and its end.
#ifndef KORVEX_FRAME_PROGRAM_H
#define KORVEX_FRAME_PROGRAM_H

#include <cstdint>

#include <winport.h>

#include "documents/document_kinds.h"

inline namespace kv_frame {

// Ends what kv_StartFrame began: the frame window if it is still there, the menus, the DDE server, the help viewer
// and the window classes, and forgets the frame's windows, so that the frame can start again in the same process.
void kv_StopFrame();

// Registers the seven window messages the program names and keeps their ids.
void kv_RegisterCommandMessages();

// Registers the classes, loads the menus and keys (the frame's into keys), creates and shows the frame and starts
// its DDE server. The frame, or nullptr (after the reports) when the program cannot start.
HWND kv_StartFrame(HINSTANCE instance, int show_command, HACCEL &keys);

// Runs the program: keeps it to one instance (a running instance is brought to the front instead and 0 returned),
// registers its classes, loads its menus and keys, creates the frame, starts the DDE server and runs the loop.
// The exit code of the loop's WM_QUIT, or 0 when the program stops while it starts.
int kv_WinMain(HINSTANCE instance, int show_command);

}  // namespace kv_frame

#endif
