/*
 * Builds the text of the context label and gives it to the clipboard in a global memory block. The
 * block belongs to this code until SetClipboardData succeeds, so each earlier failure has to free
 * it.
 */
#include "menucommands/label_clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "annotations/point_labels.h"
#include "documents/document_table.h"

inline namespace kv_menucommands {

int32_t g_ContextLabel = 0;

namespace {

// The label's text with the four number formats at the default meanwhile; empty without such a label.
std::string LabelText(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->LabelData == nullptr || g_ContextLabel < 1 ||
      g_ContextLabel > std::min(doc->NumPointLabels, doc->PointLabelCapacity))
    return "";
  int32_t *formats[4] = {&doc->NumberFormatX, &doc->NumberFormatY, &doc->NumberFormatZ, &doc->NumberFormatY2};
  int32_t kept[4];
  // The formats are changed in the document itself, so all four must be put back before LabelText
  // returns.
  for (int k = 0; k < 4; ++k) kept[k] = *formats[k], *formats[k] = 0;
  PointLabel label = doc->LabelData[g_ContextLabel - 1];  // matched to its node in the copy alone
  std::string text = kv_BuildPointLabelText(*doc, label);
  for (int k = 0; k < 4; ++k) *formats[k] = kept[k];
  // If the text is all blanks, the search returns npos; adding 1 wraps to 0 and everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

void kv_CopyPointLabelText(int n) {
  const std::string text = LabelText(n);
  if (text.empty()) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  // The clipboard requires movable memory, and CF_TEXT needs the terminator, hence the extra byte.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  char *bytes = block != nullptr ? static_cast<char *>(GlobalLock(block)) : nullptr;
  if (bytes == nullptr) {
    if (block != nullptr) GlobalFree(block);
    winport_log("The label text is not copied: no memory for %zu bytes", text.size() + 1);
    return;
  }
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  if (!OpenClipboard(g_DocumentWindows[n])) {
    GlobalFree(block);
    winport_log("The label text is not copied: the clipboard cannot be opened (error %u)",
                static_cast<unsigned>(GetLastError()));
    return;
  }
  EmptyClipboard();
  // After success the system owns the block and it must not be freed here; only a refused block is
  // still ours.
  if (SetClipboardData(CF_TEXT, block) == nullptr) GlobalFree(block);
  CloseClipboard();
}

}  // namespace kv_menucommands
