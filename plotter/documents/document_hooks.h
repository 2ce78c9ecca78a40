// The parts of setting up and releasing a document that belong to the subsystems above the documents: its note chain,
// its pictures, its DDE topics, its caption and the default settings laid over it. Each of those subsystems is reached
// only through the function it registers here at start-up (kv_ConnectSubsystems), never by an include from the
// documents.
#ifndef KORVEX_DOCUMENTS_DOCUMENT_HOOKS_H
#define KORVEX_DOCUMENTS_DOCUMENT_HOOKS_H

#include "documents/plot_document.h"

inline namespace kv_documents {

struct DocumentHooks {
  void (*DeleteNotes)(int n) = nullptr;                             // the note chain and the notes' windows
  void (*DeletePictures)(PlotDocument &doc) = nullptr;              // the background and the placed pictures
  void (*FreeTopics)(int n) = nullptr;                              // the two DDE topic string handles
  void (*SetCaption)(int n, const char *name) = nullptr;            // the caption and its DDE topics
  int (*ReadSettingsFile)(int n, const char *file_name) = nullptr;  // lays a settings file over the document
  void (*BlocksResized)(int n) = nullptr;  // the status bar's size field; nullptr without a frame, which shows none
};

// The registered parts. A part that is not registered is logged as left out when it is needed.
extern DocumentHooks g_DocumentHooks;

}  // namespace kv_documents

#endif
