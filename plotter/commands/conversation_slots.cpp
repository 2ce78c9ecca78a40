/*
 * Keeps conversation state in a fixed table and turns failed file writes into result words. Slots
 * are found by handle and restarted in place. A failure without its own word is spelled out in
 * Refusal, which a restart clears.
 */
#include "commands/conversation_slots.h"

#include <cstdio>
#include <cstring>

#include <winport.h>

#include "support/io_messages.h"

inline namespace kv_commands {

DdeConversationSlot g_ConversationSlots[kConversationSlots + 1] = {};
char g_DefaultPath[256] = "";
int32_t g_NoBringToTop = 0;

uint16_t kv_WriteFailureReason(uint32_t error) {
  switch (error) {
    case ERROR_DISK_FULL: return kResultDiskFull;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: return kResultNoFolder;
    case ERROR_NOT_SUPPORTED: return kResultNoSaveFormat;
    default: return kResultNotWritten;
  }
}

uint16_t kv_WriteFailureTold(DdeConversationSlot &slot, uint32_t error, const std::string &file) {
  const uint16_t reason = kv_WriteFailureReason(error);
  // Error 0 stays kResultNotWritten, since there is no system reason to quote.
  if (reason != kResultNotWritten || error == 0) return reason;
  kv_KeepRefusal(slot, ("the file " + file + " could not be written: " + kv_FileErrorText(error) + ".").c_str());
  return kResultCommandSaid;
}

int kv_FindConversationSlot(uint32_t conversation) {
  // Free slots hold 0, so searching for it would return one as owned.
  if (conversation == 0) return 0;
  for (int i = 1; i <= kConversationSlots; ++i)
    if (g_ConversationSlots[i].Conversation == conversation) return i;
  return 0;
}

void kv_StartConversationSlot(DdeConversationSlot &slot, uint32_t conversation, int document) {
  slot.Conversation = conversation;
  slot.Document = document;
  slot.Curve = 0;
  slot.RedrawPostponed = 0;
  slot.FileType = 0;
  slot.PointSet = 0;
  slot.ErrorMode = 1;
  slot.ModalCheck = 1;
  slot.BitmapW = slot.BitmapH = -1;
  std::memset(slot.Directory, ' ', sizeof slot.Directory);
  // At most 255 bytes are taken, leaving room for the NUL: a 7-character path fills 0 to 6, with
  // the NUL at 7 and blanks after.
  const size_t n = strnlen(g_DefaultPath, sizeof g_DefaultPath - 1);
  std::memcpy(slot.Directory, g_DefaultPath, n);
  slot.Directory[n] = '\0';
  slot.Refusal[0] = '\0';
}

void kv_KeepRefusal(DdeConversationSlot &slot, const char *message) {
  // The "%s" keeps percent signs in the message literal; text past 255 characters is cut.
  std::snprintf(slot.Refusal, sizeof slot.Refusal, "%s", message);
}

}  // namespace kv_commands
