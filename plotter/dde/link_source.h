// The DDE link source: the service, topic and item (and the registered document class) of the link that the next
// hot link is made to. The Paste command takes it from the clipboard, the command language sets it.
#ifndef KORVEX_DDE_LINK_SOURCE_H
#define KORVEX_DDE_LINK_SOURCE_H

inline namespace kv_dde {

constexpr int kLinkNameSize = 256;

struct LinkSource {
  char Service[kLinkNameSize] = {};  // NUL-terminated; empty: no link source
  char Topic[kLinkNameSize] = {};
  char Item[kLinkNameSize] = {};
  char Class[kLinkNameSize] = {};
};

// The link source in force.
LinkSource &kv_LinkSource();

// The link source from the clipboard's "Link" data: three NUL-terminated names (service, topic, item). The
// service is left empty when the data hold fewer than three names or a name of more than 255 characters.
void kv_TakeLinkSource(const char *data, unsigned long size);

}  // namespace kv_dde

#endif
