// What the open and save dialogs show and return: the caller's filters, a folder's sub-folders and the files that
// match a filter, and the offsets of a chosen path's name and extension.
#pragma once

#include <string>
#include <vector>

#include "winport/types.h"

namespace wp::comdlg {

struct Filter {
  std::string description;
  std::string patterns;  // "*.grf;*.txt"
};

// The pairs of a double-NUL-ended filter text (NULL gives none).
std::vector<Filter> parseFilters(LPCSTR text);

struct FolderEntry {
  std::string name;
  bool folder;
  long long size = 0;
  long long modified = 0;  // seconds since 1970
};

// The columns a file list sorts by, in the order of the sort commands.
enum class SortColumn { Name, Size, Type, Modified };
struct SortOrder {
  SortColumn column = SortColumn::Name;
  bool descending = false;
};

// The visible entries of a folder: its sub-folders, then the files matching one of `patterns`, each group sorted
// by the column (the type is the extension), equal ones by name, without regard to case. Empty when the folder
// cannot be read.
std::vector<FolderEntry> listFolder(const std::string &folder, const std::string &patterns, SortOrder order = {});

// Offsets into a full path: of its name, and of its extension (the character after the last "." of the name; the
// end of the path when the name has none; 0 when the name ends in ".").
struct PathParts {
  size_t nameOffset;
  size_t extensionOffset;
};
PathParts splitChosenPath(const std::string &path);

// The extension a filter's first pattern names ("grf" for "*.grf;*.txt"); empty for a pattern with wildcards
// after its "*." ("*.*").
std::string filterExtension(const std::string &patterns);

// Whether the name part of a path has an extension.
bool hasExtension(const std::string &path);

}  // namespace wp::comdlg
