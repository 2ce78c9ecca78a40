// The DDE link source: the service, topic and item (and the registered document class) of the link that the next
// hot link is made to. The Paste command takes it from the clipboard, the command language sets it.
#ifndef KORVEX_DDE_LINK_SOURCE_H
#define KORVEX_DDE_LINK_SOURCE_H

constexpr int kLinkNameSize = 256;

extern char g_LinkService[kLinkNameSize];  // NUL-terminated; empty: no link source
extern char g_LinkTopic[kLinkNameSize];
extern char g_LinkItem[kLinkNameSize];
extern char g_LinkClass[kLinkNameSize];

// The link source from the clipboard's "Link" data: three NUL-terminated names (service, topic, item). The
// service is left empty when the data hold fewer than three names or a name of more than 255 characters.
void kv_TakeLinkSource(const char *data, unsigned long size);

#endif
