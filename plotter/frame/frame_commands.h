// The frame's WM_COMMAND: the common steps before every command, and the handlers of the frame's own commands.
#ifndef KORVEX_FRAME_FRAME_COMMANDS_H
#define KORVEX_FRAME_FRAME_COMMANDS_H

#include <winport.h>

inline namespace kv_frame {

LRESULT kv_FrameCommand(HWND frame, WPARAM wparam, LPARAM lparam);

}  // namespace kv_frame

#endif
