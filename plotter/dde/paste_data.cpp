/*
 * Turns the clipboard's table into new curves of the active document. kv_PasteData checks curve
 * room and text before it opens the clipboard, then takes the link source, saves an undo state and
 * hands HTML or plain text to kv_PasteTextToCurves. The clipboard's bytes are copied into strings,
 * which must happen while it is open. Success needs both status 1 and a curve count above the one
 * at the start.
 */
#include "dde/paste_data.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/active_document.h"
#include "dde/dde_names.h"
#include "dde/document_caption.h"
#include "dde/link_source.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/string_ids.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "tables/html_table.h"
#include "tables/text_to_curves.h"
#include "undo/undo.h"

inline namespace kv_dde {

namespace {

constexpr SIZE_T kHtmlTextLimit = 2000000;  // larger clipboard texts are pasted as they stand
constexpr char kCurveLinkPrefix[] = "KORVEX|";

// The clipboard's data in a format as a string; false when it offers none.
bool ClipboardBytes(UINT format, std::string &bytes) {
  if (format == 0 || !IsClipboardFormatAvailable(format)) return false;
  HANDLE data = GetClipboardData(format);
  const char *p = data == nullptr ? nullptr : static_cast<const char *>(GlobalLock(data));
  if (p == nullptr) return false;
  // GlobalSize can exceed the size that was asked for, so the string may end in a NUL and stray
  // bytes.
  bytes.assign(p, GlobalSize(data));
  GlobalUnlock(data);
  return true;
}

// The legend of a curve up to its first NUL, else up to its last non-blank character.
std::string LegendText(const char (&legend)[80]) {
  std::string text(legend, strnlen(legend, sizeof legend));
  // Only a legend that fills all 80 characters is trimmed; if it is all blanks, npos + 1 is 0 and
  // the whole text goes.
  if (text.size() == sizeof legend) text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Names the last curve "Copy of ..." when the link data name a curve of this very document.
void NameCopiedCurve(PlotDocument &doc, const std::string &link) {
  if (link.empty() || link.size() > 255 || link.compare(0, sizeof kCurveLinkPrefix - 1, kCurveLinkPrefix) != 0) return;
  const size_t mark = link.find("!Curve");
  if (mark == std::string::npos) return;
  // With "KORVEX|Plot1!Curve3" the prefix takes 7 characters and mark is 12, so the caption is
  // "Plot1" and the number is read from position 18.
  const std::string caption = link.substr(sizeof kCurveLinkPrefix - 1, mark - (sizeof kCurveLinkPrefix - 1));
  if (caption != std::string(doc.FileTitle, strnlen(doc.FileTitle, sizeof doc.FileTitle))) return;
  const long n = std::strtol(link.c_str() + mark + 6, nullptr, 10);
  // The last curve is the pasted copy itself, so the source must have a lower number.
  if (n < 1 || n >= doc.NumCurves) return;
  const std::string source = LegendText(doc.Legend[n]);
  const std::string name = source.empty() ? "Copy of Curve " + std::to_string(n) : "Copy of " + source;
  char(&legend)[80] = doc.Legend[doc.NumCurves];
  std::memset(legend, ' ', sizeof legend);
  // The field is blank-padded without a NUL; a name over 80 characters loses its end.
  std::memcpy(legend, name.data(), std::min(name.size(), sizeof legend));
}

}  // namespace

int kv_PasteData(HWND window) {
  const int n = g_ActiveDocument;
  if (kv_EnsureCurveRoom(n, window) != 1) return 0;
  PlotDocument &doc = *kv_Document(n);
  const int old_count = doc.NumCurves;
  if (!IsClipboardFormatAvailable(CF_TEXT)) {
    kv_ShowStringMessage(window, kStrNoClipboardText);
    return 0;
  }
  if (!OpenClipboard(nullptr)) {
    kv_ShowStringMessage(window, kStrClipboardNotOpened);
    return 0;
  }
  std::string link;
  const UINT link_format = kv_Dde().ClipboardFormatIds[kFormatLink];
  const bool has_link = ClipboardBytes(link_format, link);
  if (has_link)
    kv_TakeLinkSource(link.data(), static_cast<unsigned long>(link.size()));
  else
    kv_LinkSource().Service[0] = '\0';
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const int undo_count = kv_UndoHistory().UndoBooks[n].Count;
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoDataChange, "Paste");
  const bool snapshot = kv_UndoHistory().UndoBooks[n].Count != undo_count;  // none in command mode
  // A paste that adds no curve leaves no undo entry behind.
  const auto fail = [&] {
    // The clipboard must already be closed when this runs, since it only drops the undo entry and
    // restores the cursor.
    if (snapshot) kv_UndoDropLast(n);
    SetCursor(previous);
    return 0;
  };
  std::string text;
  HANDLE plain = GetClipboardData(CF_TEXT);
  const bool html = plain != nullptr && GlobalSize(plain) < kHtmlTextLimit && kv_GetClipboardHtml(text);
  if (!html && !ClipboardBytes(CF_TEXT, text)) {
    CloseClipboard();
    kv_ShowStringMessage(window, kStrNoClipboardText);
    return fail();
  }
  // Cuts the text at its first NUL, dropping what the memory block holds after it.
  text.resize(strnlen(text.c_str(), text.size()));
  int status = 0;
  int y_count = 0;
  kv_PasteTextToCurves(text.c_str(), n, old_count + 1, status, y_count);
  if (doc.NumCurves > old_count && has_link) NameCopiedCurve(doc, link);
  CloseClipboard();
  if (status != 1 || doc.NumCurves <= old_count) return fail();
  SetCursor(previous);
  if (doc.NumCurves == 1 || kv_Dde().TopicHandles[n + 2] == 0) kv_SetDocumentCaption(n, "ClipboardData");
  return 1;
}

}  // namespace kv_dde
