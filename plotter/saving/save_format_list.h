// The formats the Save As dialog offers, in the order of its filter list: built with the list, read when a format
// is chosen.
#ifndef KORVEX_SAVING_SAVE_FORMAT_LIST_H
#define KORVEX_SAVING_SAVE_FORMAT_LIST_H

#include "saving/save_as.h"

inline namespace kv_saving {

struct SaveFormatList {
  SaveFormatEntry SaveFormats[kMaxSaveFormats];
  int SaveFormatCount = 0;
};
SaveFormatList &kv_SaveFormatList();

}  // namespace kv_saving

#endif
