#include "frame/subsystems.h"

#include "dde/topic_handles.h"
#include "documents/document_hooks.h"
#include "drawing/plot_bitmap.h"
#include "output/pictures.h"
#include "text/notes.h"

void kv_ConnectSubsystems() {
  g_DocumentHooks.DeleteNotes = kv_DeleteAllNotes;
  g_DocumentHooks.FreePlotBitmap = kv_FreePlotBitmap;
  g_DocumentHooks.DeletePictures = kv_DeleteDocumentPictures;
  g_DocumentHooks.FreeTopics = kv_FreeDocumentTopics;
}
