#include "commandwords/clipboard_words.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "dde/dde_names.h"
#include "dde/hot_links.h"
#include "dde/link_source.h"
#include "documents/hot_link_table.h"
#include "files/file_names.h"
#include "support/command_ids.h"
#include "support/frame_link.h"

inline namespace kv_commandwords {

namespace {

// CopyPicture(): the frame's Copy Picture command on the command's document, whose window comes to the front.
CommandOutcome CopyPicture(CommandRun &run, const CommandWord &word) {
  kv_SendFrameCommand(run, IDM_COPYPICTURE);
  return kv_EndBareWord(run, word);
}

// CopyText(): the frame's Copy Data command on the command's document, copying the conversation's curve.
CommandOutcome CopyText(CommandRun &run, const CommandWord &word) {
  kv_FileNames().CommandCurve = std::max(run.slot->Curve, 1);
  kv_SendFrameCommand(run, IDM_COPYDATA);
  return kv_EndBareWord(run, word);
}

// Whether the clipboard holds data that a paste reads: plain text or "HTML".
bool PasteableClipboard() {
  const UINT html = kv_Dde().ClipboardFormatIds[kFormatHtml];
  return IsClipboardFormatAvailable(CF_TEXT) || (html != 0 && IsClipboardFormatAvailable(html));
}

// Paste(): the frame's Paste command, which posts the paste that fits the active document; the values arrive
// after the command text. Fails when the clipboard holds nothing to paste.
CommandOutcome Paste(CommandRun &run, const CommandWord &word) {
  if (!PasteableClipboard()) return CommandOutcome::kFailed;
  kv_RunFrameCommand(IDM_PASTE);
  return kv_EndBareWord(run, word);
}

// PasteLink(): the same clipboard test as Paste; the program has no action for it beyond that, so nothing is
// pasted.
CommandOutcome PasteLink(CommandRun &run, const CommandWord &word) {
  if (!PasteableClipboard()) return CommandOutcome::kFailed;
  return kv_EndBareWord(run, word);
}

// The three quoted names ("service","topic","item") after the word's prefix, each cut to 255 characters. False
// when they are not written so; end is then the index of the command's closing "]".
bool LinkNames(const CommandRun &run, const CommandWord &word, std::string (&names)[3], int32_t &end) {
  int32_t i = kv_AfterPrefix(run, word);
  for (int k = 0; k < 3; ++k) {
    const int32_t start = i;
    while (i < run.end && g_CommandText[i] != '"') ++i;
    const char *after = k < 2 ? "\",\"" : "\")]";
    if (i + 2 >= run.end || std::strncmp(g_CommandText + i, after, 3) != 0) return false;
    names[k].assign(g_CommandText + start, static_cast<size_t>(i - start));
    if (names[k].size() >= kLinkNameSize) names[k].resize(kLinkNameSize - 1);
    i += 3;
  }
  end = i - 1;
  return true;
}

void SetLinkSource(const std::string (&names)[3]) {
  LinkSource &source = kv_LinkSource();
  kv_StoreText(source.Service, sizeof source.Service, names[0]);
  kv_StoreText(source.Topic, sizeof source.Topic, names[1]);
  kv_StoreText(source.Item, sizeof source.Item, names[2]);
  source.Class[0] = '\0';
}

// InsertLink("service","topic","item"): a hot link of the active document to the other program's item, made by
// the frame's link command. Fails only when the link table is full; what the link does is its own to report.
CommandOutcome InsertLink(CommandRun &run, const CommandWord &word) {
  std::string names[3];
  int32_t end = 0;
  if (kv_HotLinks().Count >= kMaxHotLinks || !LinkNames(run, word, names, end)) return CommandOutcome::kFailed;
  SetLinkSource(names);
  kv_RunFrameCommand(IDM_PASTELINK);
  kv_EndCommand(run, end);
  return CommandOutcome::kDone;
}

// Whether the link's name matches the given one: it begins with it, or the given one is "*" where a wildcard is
// allowed.
bool NameMatches(const char *name, const std::string &given, bool wildcard) {
  return (wildcard && given == "*") || std::strncmp(name, given.c_str(), given.size()) == 0;
}

// RemoveLink("service","topic","item"): ends every hot link whose service, topic and item begin with the given
// ones ("*" matching any topic or item), removing it from the table and ending its conversation.
CommandOutcome RemoveLink(CommandRun &run, const CommandWord &word) {
  HotLinkTable &table = kv_HotLinks();
  std::string names[3];
  int32_t end = 0;
  if (!LinkNames(run, word, names, end)) return CommandOutcome::kFailed;
  SetLinkSource(names);
  int i = 1;
  while (i <= table.Count) {
    const HotLink &link = table.Links[i];
    if (!NameMatches(link.Service, names[0], false) || !NameMatches(link.Topic, names[1], true) ||
        !NameMatches(link.Item, names[2], true)) {
      ++i;
      continue;
    }
    const uint32_t conversation = link.Conversation;
    if (conversation != 0) {
      kv_DdeDisconnectLink(kv_HandleFrom<HCONV>(conversation));
      DdeDisconnect(kv_HandleFrom<HCONV>(conversation));
    } else {
      kv_RemoveHotLink(i);
    }
  }
  kv_EndCommand(run, end);
  return CommandOutcome::kDone;
}

}  // namespace

void kv_InstallClipboardWords() {
  kv_SetCommandHandler("CopyPicture", CopyPicture);
  kv_SetCommandHandler("CopyText", CopyText);
  kv_SetCommandHandler("Paste", Paste);
  kv_SetCommandHandler("PasteLink", PasteLink);
  kv_SetCommandHandler("InsertLink", InsertLink);
  kv_SetCommandHandler("RemoveLink", RemoveLink);
}

}  // namespace kv_commandwords
