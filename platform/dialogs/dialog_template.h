// Dialog templates in their binary forms (DLGTEMPLATE and DLGTEMPLATEEX with their item templates), read into
// one shape. Texts are converted from UTF-16 to Windows-1252.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "winport/types.h"

namespace wp::dialogs {

// A template field that names something by an ordinal or by a text.
struct NameOrId {
  bool isId = false;
  WORD id = 0;
  std::string text;
  bool empty() const { return !isId && text.empty(); }
  // The field as Windows calls take it: MAKEINTRESOURCEA(id) or the text (valid while this lives).
  LPCSTR pointer() const;
  // The field of a name a program passes (MAKEINTRESOURCEA id or text; NULL gives an empty field).
  static NameOrId of(LPCSTR name);
};

struct DialogItemTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  NameOrId className;
  NameOrId title;
  std::vector<BYTE> creationData;  // with its leading size WORD, as WM_CREATE passes it; empty when none
};

struct DialogTemplate {
  bool extended = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrId menu;
  NameOrId className;
  std::string caption;
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::string face;
  std::vector<DialogItemTemplate> items;
};

// Reads a template of at most `size` bytes (SIZE_MAX for templates a program built in memory); nullopt when the
// bytes end early.
std::optional<DialogTemplate> parseDialogTemplate(const BYTE *bytes, size_t size);

}  // namespace wp::dialogs
