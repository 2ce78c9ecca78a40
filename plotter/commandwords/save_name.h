// The file name that FileSaveAs hands to the save, built from the name the command gives.
#ifndef KORVEX_COMMANDWORDS_SAVE_NAME_H
#define KORVEX_COMMANDWORDS_SAVE_NAME_H

#include <string>

#include "documents/plot_document.h"

inline namespace kv_commandwords {

// The longest file name handed to the save, without its NUL.
constexpr size_t kSaveNameLength = 255;

struct SaveName {
  enum Problem { kNone, kUnknownParameter, kBlankTitle };
  std::string name;
  Problem problem = kNone;
  std::string parameter;  // the parameter of a problem, as it stands between its two bars
};

// The name with the |KORVEX...| path tokens expanded and each replaceable parameter |TITLE1|, |TITLE2|, |TITLE3|
// replaced by that title of the document (trailing blanks dropped, the characters a file name may not hold made
// underscores); an empty name, or one that begins with a dot, appended to the document's own file name or caption
// without its extension; the extension of the save format appended to a file name without a dot (dots of its
// folders do not count).
SaveName kv_BuildSaveName(const PlotDocument &doc, int type, const std::string &given);

// The name in the folder, which becomes the program's current folder: a name that is not absolute is put in the
// folder; empty when the folder cannot be entered (it does not exist), so nothing lands in another folder.
std::string kv_SaveNameInFolder(const std::string &name, const std::string &folder);

}  // namespace kv_commandwords

#endif
