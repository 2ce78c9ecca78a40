// The two DDE topic string handles of each document: its caption topic and its "Doc<%d>" topic.
#ifndef KORVEX_DDE_TOPIC_HANDLES_H
#define KORVEX_DDE_TOPIC_HANDLES_H

#include <cstdint>

#include <winport.h>

// The program's DDE instance (DdeInitializeA); 0 before the server starts.
extern DWORD g_DdeInstance;

// [n + 2] caption topic, [n + 34] number topic of document n (1..32); 0 absent.
extern uint32_t g_DdeTopicHandles[67];

// Frees both topic handles of document n with the DDE layer and marks them absent. A handle the layer refuses is
// logged.
void kv_FreeDocumentTopics(int n);

#endif
