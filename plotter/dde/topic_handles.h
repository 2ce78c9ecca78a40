// The two DDE topic string handles of each document: its caption topic and its "Doc<%d>" topic.
#ifndef KORVEX_DDE_TOPIC_HANDLES_H
#define KORVEX_DDE_TOPIC_HANDLES_H

#include <cstdint>

// [n + 2] caption topic, [n + 34] number topic of document n (1..32); 0 absent.
extern uint32_t g_DdeTopicHandles[67];

// Frees both topic handles of document n and marks them absent.
void kv_FreeDocumentTopics(int n);

#endif
