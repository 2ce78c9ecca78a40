// The user's number formats in the order the format lists and menus show them, with their names.
#ifndef KORVEX_AXES_NUMBER_FORMAT_LIST_H
#define KORVEX_AXES_NUMBER_FORMAT_LIST_H

inline namespace kv_axes {

constexpr int kNumberFormatChoices = 22;

// The NumberFormatCode at a list position; 0 for a position outside the list.
int kv_NumberFormatFromListPos(int position);
// The list position of a code; 0 for a code not in the list.
int kv_ListPosFromNumberFormat(int code);
// The display name of a code of the list; "" for another.
const char *kv_NumberFormatName(int code);

}  // namespace kv_axes

#endif
