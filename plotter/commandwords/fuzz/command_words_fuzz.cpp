// libFuzzer target: command texts of any bytes through kv_ExecuteCommands with the command words installed, on an
// XY document and on a scattered-points document without windows (the program's frame is not started, so the
// words that need it fail or do nothing), each document then drawn into a small bitmap and an enhanced metafile, so
// a value that costs too much to draw shows. Files, settings files and registry values that the words write stay
// in a temporary folder.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <winport.h>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "commands/execute_commands.h"
#include "commandwords/command_words.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/hot_link_table.h"
#include "documents/new_document.h"
#include "documents/program_settings.h"
#include "output/document_pictures.h"
#include "painter/draw_to_dc.h"
#include "support/number_utils.h"

namespace {

constexpr uint32_t kConversation = 0x2345;
std::string folder;  // the conversations' folder and the program's current folder

void SetUpOnce() {
  winport_set_log_fd(-1);
  char pattern[] = "/tmp/kvwordsXXXXXX";
  folder = mkdtemp(pattern);
  std::atexit([] { std::filesystem::remove_all(folder); });
  // The registry and the user folders that the words write live in the temporary folder too.
  for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
    setenv(name, folder.c_str(), 1);
  std::snprintf(g_SettingsFolder, sizeof g_SettingsFolder, "%s/", folder.c_str());
  g_DefaultCurveCapacity = 4;
  g_DefaultCurvePoints = 8;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  kv_InitNewDocument(1, 0);
  g_ActiveDocument = 1;
  kv_InstallCommandWords();
}

// Document 1 with one curve of three points; the documents the words opened are closed; no hot links and the
// point as the decimal symbol.
void ResetDocuments() {
  while (kv_HotLinks().Count > 0) kv_RemoveHotLink(1);
  std::strcpy(g_DecimalSymbol, ".");
  for (int n = 2; n <= kMaxDocuments; ++n)
    if (g_DocTable[n] != nullptr) kv_OpenDocumentSlot(kSlotCloseAlways, n);
  PlotDocument &doc = *g_DocTable[1];
  if (doc.CurveCapacity < 1 || doc.CurvePoints < 3) {
    int result = 0;
    kv_AllocateCurves(1, 4, 8, result);
  }
  for (int i = 1; i <= 3; ++i) kv_X(doc, i, 1) = kv_Y(doc, i, 1) = i;
  std::fill(doc.NumPoints, doc.NumPoints + kMaxCurves + 1, 0);
  doc.NumPoints[1] = 3;
  doc.NumCurves = 1;
  doc.DocumentKind = kKindXY;
  std::snprintf(doc.Legend[1], sizeof doc.Legend[1], "Gain dB");  // a legend LegendHas can name
  g_ActiveDocument = 1;
}

// Document 2: scattered points, the four corners of a square.
int OpenScatteredDocument() {
  const int n = kv_OpenDocumentSlot(kSlotFree, 0);
  if (n <= 0) return 0;
  kv_InitNewDocument(n, 0);
  PlotDocument &doc = *g_DocTable[n];
  doc.DocumentKind = kKindScattered;
  doc.NumNodes = 4;
  int result = 0;
  kv_AllocPointArray(n, 1, result);
  if (result != 0) return 0;
  const double nodes[12] = {0, 0, 1, 1, 0, 2, 0, 1, 3, 1, 1, 4};
  std::copy(nodes, nodes + 12, doc.PointData.get());
  doc.NumUniqueNodes = 4;
  return n;
}

// Document n drawn as a window shows it into a 160 x 120 bitmap, and as a two-inch enhanced metafile.
void Draw(int n) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 160, 120);
  HGDIOBJ old = SelectObject(dc, bitmap);
  kv_DrawDocumentToDC(kv_MakeDrawRequest(n, dc, dc, RECT{0, 0, 160, 120}, DrawPurpose::Window));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  kv_PictureSizes().PictureW = kv_PictureSizes().PictureH = 5080;
  if (HENHMETAFILE metafile = kv_RecordEnhMetafile(n, "fuzz")) DeleteEnhMetaFile(metafile);
}

// Runs the text on the conversation bound to document n.
void RunOn(int n, std::vector<char> &text) {
  DdeConversationSlot &slot = g_ConversationSlots[1];
  kv_StartConversationSlot(slot, kConversation, n);
  std::strncpy(slot.Directory, folder.c_str(), sizeof slot.Directory - 1);
  slot.ErrorMode = 0;
  chdir(folder.c_str());
  uint16_t result = 0;
  kv_ExecuteCommands(kConversation, text.data(), static_cast<int32_t>(text.size()), result);
  if (result != 0 && result != 0x8000) __builtin_trap();
  Draw(n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = (SetUpOnce(), true);
  (void)ready;
  ResetDocuments();
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  // Each text runs on the XY document and on a scattered-points document.
  RunOn(1, text);
  if (const int scattered = OpenScatteredDocument()) {
    g_ActiveDocument = scattered;
    RunOn(scattered, text);
  }
  return 0;
}
