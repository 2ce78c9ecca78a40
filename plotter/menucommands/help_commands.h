// The Help menu's commands and the way into context-help mode.
#ifndef KORVEX_MENUCOMMANDS_HELP_COMMANDS_H
#define KORVEX_MENUCOMMANDS_HELP_COMMANDS_H

#include <winport.h>

inline namespace kv_menucommands {

constexpr char kHomePageAddress[] = "https://www.korvex.example/ondo/";
constexpr char kForumsAddress[] = "https://www.korvex.example/forums/";

// Carries out a Help command (contents, support, home page, forums, About, the context-help button); false for
// any other id.
bool kv_HelpCommand(HWND frame, int id);

// Enters context-help mode when help can be shown; without it a box over the owner says that help is not installed,
// instead of a mode whose every click could only end in that box.
void kv_EnterHelpMode(HWND owner);

}  // namespace kv_menucommands

#endif
