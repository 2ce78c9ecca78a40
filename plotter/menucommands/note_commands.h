// The commands of the note menus, carried out on g_MenuNote: edit, frame, opaque, button activated, hide,
// vertical, the anchor point, and the Note font.
#ifndef KORVEX_MENUCOMMANDS_NOTE_COMMANDS_H
#define KORVEX_MENUCOMMANDS_NOTE_COMMANDS_H

#include <winport.h>

#include "support/command_ids.h"

inline namespace kv_menucommands {

constexpr int kNoteEdit = IDM_NOTE;
constexpr int kNoteFont = 4197;
constexpr int kNoteFrame = 4389;
constexpr int kNoteOpaqueCommand = 4390;
constexpr int kNoteButtonActivated = 4391;
constexpr int kNoteHide = 4393;
constexpr int kNoteVerticalCommand = 4394;
constexpr int kNoteAnchorLeft = 4395;  // 4396 centre, 4397 right
constexpr int kNoteAnchorTop = 4398;   // 4399 middle, 4400 bottom
constexpr int kLastNoteCommand = 4400;

// Edit (also the menu's "Add/Edit Note...", which opens on the first note) and the toggles and anchors on the note
// of the last note menu; false for other ids, and for the Note font, which is the font command's (g_MenuNote is
// cleared).
bool kv_NoteCommand(HWND frame, int id);

}  // namespace kv_menucommands

#endif
