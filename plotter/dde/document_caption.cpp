/*
 * Turns a proposed name into a document's caption and keeps what derives from it in step.
 * kv_SetDocumentCaption stores the title first, because the default file name, the caption topic
 * and the window text are all read back from it. kv_MakeDocumentTopics frees the document's old
 * topics before storing new ones; without a DDE instance it stores zeros.
 */
#include "dde/document_caption.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dde/dde_names.h"
#include "dde/topic_handles.h"
#include "documents/document_table.h"
#include "support/text_utils.h"
#include "support/window_calls.h"

inline namespace kv_dde {

namespace {

constexpr size_t kCaptionLength = 127;

// The match is in capitals only: "~AB1.TMP" is temporary, "~ab1.tmp" is not.
bool IsTemporaryName(const std::string &name) {
  return name.size() >= 4 && name[0] == '~' && name.compare(name.size() - 3, 3, "TMP") == 0;
}

// Another open document already has the caption (compared as DDE topics are: in any letter case).
bool Taken(int n, const std::string &caption) {
  for (int k = 1; k <= kMaxDocuments; ++k) {
    const PlotDocument *doc = kv_Document(k);
    // A document whose window is gone does not reserve its caption.
    if (k == n || doc == nullptr || !kv_WindowExists(g_DocumentWindows[k])) continue;
    if (strcasecmp(doc->FileTitle, caption.c_str()) == 0) return true;
  }
  return false;
}

// The name numbered 1, 2, ... until no other open document has it; the number goes before "(Link)".
std::string UniqueCaption(int n, std::string name) {
  if (name.size() > kCaptionLength) name.resize(kCaptionLength);
  const size_t link = name.find("(Link)");
  const std::string stem = name.substr(0, link);
  const std::string tail = link == std::string::npos ? "" : name.substr(link);
  std::string caption = name;
  // "Data(Link)" splits into "Data" and "(Link)" and becomes "Data1(Link)", then "Data2(Link)".
  // After 99 tries the last name is returned even if it is taken.
  for (int k = 1; Taken(n, caption) && k <= 99; ++k) {
    const std::string number = std::to_string(k);
    std::string base = stem;
    if (base.size() + number.size() + tail.size() > kCaptionLength)
      base.resize(kCaptionLength - number.size() - tail.size());
    caption = base + number + tail;
  }
  return caption;
}

// The text must fit with its NUL. Blanks go in first, so nothing of a longer old text remains
// behind the NUL.
void SetText(char *field, size_t length, const std::string &text) {
  std::memset(field, ' ', length);
  std::memcpy(field, text.c_str(), text.size() + 1);
}

uint32_t MakeTopic(const std::string &name) {
  if (kv_Dde().Instance == 0) return 0;
  return kv_HandleId(DdeCreateStringHandleA(kv_Dde().Instance, name.c_str(), CP_WINANSI));
}

}  // namespace

void kv_SetDocumentCaption(int n, const char *name) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  const char *end = name != nullptr ? static_cast<const char *>(std::memchr(name, '\0', 4096)) : nullptr;
  const std::string given = end != nullptr ? std::string(name, end) : std::string();
  if (doc->NumCurves <= 0 || given.empty() || IsTemporaryName(given)) {
    SetText(doc->FileTitle, sizeof doc->FileTitle, "Plot" + std::to_string(n));
    std::memset(doc->FileName, ' ', sizeof doc->FileName);
    doc->FileName[0] = '\0';
  } else {
    SetText(doc->FileTitle, sizeof doc->FileTitle, UniqueCaption(n, given));
    if (kv_TextLength(doc->FileName) <= 1) {
      char file[sizeof doc->FileName];
      std::snprintf(file, sizeof file, "%s.grf", doc->FileTitle);
      SetText(doc->FileName, sizeof doc->FileName, file);
    }
  }
  kv_MakeDocumentTopics(n);
  doc->CaptionTick = static_cast<int32_t>(GetTickCount());
  if (kv_WindowExists(g_DocumentWindows[n])) SetWindowTextA(g_DocumentWindows[n], doc->FileTitle);
}

void kv_MakeDocumentTopics(int n) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  kv_FreeDocumentTopics(n);
  // For documents 1 to 32 the caption topics fill entries 3 to 34 and the "Doc<n>" topics 35 to
  // 66, so the two ranges do not overlap.
  kv_Dde().TopicHandles[n + 2] = MakeTopic(doc->FileTitle);
  kv_Dde().TopicHandles[n + 34] = MakeTopic("Doc<" + std::to_string(n) + ">");
}

}  // namespace kv_dde
