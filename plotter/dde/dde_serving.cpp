/*
 * Runs the DDE server without a frame: sets up formats and documents, starts the server, then
 * pumps this thread's messages until WM_QUIT, whose code it returns.
 */
#include "dde/dde_serving.h"

#include <winport.h>

#include "dde/dde_names.h"
#include "dde/dde_server.h"
#include "documents/document_request.h"
#include "dde/request_replies.h"
#include "documents/document_table.h"
#include "support/document_refresh.h"

int kv_ServeDde() {
  kv_RegisterClipboardFormats();
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  // Without a frame to draw them, a refreshed document only tells its advise loops.
  if (g_RefreshDocumentRoutine == nullptr) g_RefreshDocumentRoutine = kv_PostDocumentAdvise;
  if (!kv_StartDdeServer()) return 0;
  if (kv_GetOrCreateDocument() == 0) winport_log("kv_ServeDde: the first document could not be made");
  MSG msg{};
  // DDE transactions reach the server's callback through this loop; GetMessageA's -1 on error ends
  // it too.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  kv_StopDdeServer();
  return static_cast<int>(msg.wParam);
}
