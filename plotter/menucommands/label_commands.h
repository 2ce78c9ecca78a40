// The commands of the point-label menu, carried out on g_ContextLabel: edit, delete, frame, opaque,
// mouse-activated and copy.
#ifndef KORVEX_MENUCOMMANDS_LABEL_COMMANDS_H
#define KORVEX_MENUCOMMANDS_LABEL_COMMANDS_H

#include <winport.h>

inline namespace kv_menucommands {

constexpr int kLabelEdit = 4401;
constexpr int kLabelDelete = 4402;
constexpr int kLabelFrame = 4403;
constexpr int kLabelOpaque = 4404;
constexpr int kLabelMouseActivated = 4405;
constexpr int kLabelCopy = 4406;

// A command of the point-label menu; false for other ids.
bool kv_LabelCommand(HWND frame, int id);

}  // namespace kv_menucommands

#endif
