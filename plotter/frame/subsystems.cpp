#include "frame/subsystems.h"

#include "dde/document_caption.h"
#include "dde/topic_handles.h"
#include "documents/document_hooks.h"
#include "documents/document_request.h"
#include "drawing/plot_bitmap.h"
#include "frame/document_windows.h"
#include "frame/menu_update.h"
#include "frame/refresh.h"
#include "output/pictures.h"
#include "painter/plot_renderers.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "text/notes.h"
#include "xyplot/xy_plot.h"

void kv_ConnectSubsystems() {
  g_DocumentHooks.DeleteNotes = kv_DeleteAllNotes;
  g_DocumentHooks.FreePlotBitmap = kv_FreePlotBitmap;
  g_DocumentHooks.DeletePictures = kv_DeleteDocumentPictures;
  g_DocumentHooks.FreeTopics = kv_FreeDocumentTopics;
  g_DocumentHooks.SetCaption = kv_SetDocumentCaption;
  g_CreateDocumentWindowRoutine = kv_MakeDocumentWindow;
  g_UpdateMenusRoutine = kv_UpdateFrameMenus;
  g_RefreshDocumentRoutine = kv_RefreshDocumentWindow;
  g_PlotRenderers.XYPlot = kv_DrawXYPlot;
}
