// String-table ids of the document routines' messages (resources/strings.rc).
#ifndef KORVEX_DOCUMENTS_STRING_IDS_H
#define KORVEX_DOCUMENTS_STRING_IDS_H

inline namespace kv_documents {

// Each number must equal its message's id in the string table: the compiler cannot see a mismatch,
// so renumbering an entry there means changing the constant here as well.
constexpr unsigned kStrPointsAtLeast2 = 99;
constexpr unsigned kStrTooManyCurves = 107;
constexpr unsigned kStrNoMemory = 115;
constexpr unsigned kStrNoClipboardText = 120;
constexpr unsigned kStrClipboardNotOpened = 121;
constexpr unsigned kStrTooManyDocuments = 133;
constexpr unsigned kStrNoDiskSpaceForResize = 142;
constexpr unsigned kStrArraysLost = 143;
constexpr unsigned kStrResizingArrays = 533;

}  // namespace kv_documents

#endif
