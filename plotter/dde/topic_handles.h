// The two DDE topic string handles of each document: its caption topic and its "Doc<%d>" topic.
#ifndef KORVEX_DDE_TOPIC_HANDLES_H
#define KORVEX_DDE_TOPIC_HANDLES_H

inline namespace kv_dde {

// Frees both topic handles of document n with the DDE layer and marks them absent. A handle the layer refuses is
// logged.
void kv_FreeDocumentTopics(int n);

}  // namespace kv_dde

#endif
