// Hot links to other programs: the program, as a DDE client, fetches a range of data from another program's
// service, topic and item into the active document and keeps it following the range through an advise loop.
#ifndef KORVEX_DDE_HOT_LINKS_H
#define KORVEX_DDE_HOT_LINKS_H

#include <winport.h>

inline namespace kv_dde {

// LinkKindFlags: how the linked text is read. 0 XY curves; 1 three or four values; 4 data sets; 8 four values.
enum LinkKindFlags : int {
  kLinkCurves = 0,
  kLinkNodes = 1,
  kLinkSets = 4,
  kLinkFourValues = 8,
};

// The flags a document of the kind is linked with: 3 and 4 nodes, 7 node sets, 8 four values, 9 sets of four
// values, any other kind curves.
int kv_LinkKindFlags(int kind);

// Makes a hot link from the link source (kv_LinkSource()) into the active document: connects to the service (starting
// its registered program after the user agrees when it does not run), requests the item in "HTML" or CF_TEXT, reads it
// into the document and starts the advise loop. 2 linked; 1 the data were read but the other program refused the advise
// loop; 0 nothing linked (after its message).
int kv_PasteLink(int kind_flags);

// Puts the link source at the head of the recent links (the preferences' [Links]), dropping an equal entry and
// the 21st.
void kv_RememberRecentLink();

// The conversation of a hot link has ended: the link is removed, and the document's caption loses its "(Link)"
// when it was the document's last link.
void kv_DdeDisconnectLink(HCONV conversation);

// New data on a hot link (XTYP_ADVDATA): replaces the linked values of the link's document and repaints it, with
// one full refresh a second at most. DDE_FACK, or 0 when the data are not for a link or not in CF_TEXT or "HTML".
HDDEDATA kv_HotLinkData(UINT format, HCONV conversation, HDDEDATA data);

}  // namespace kv_dde

#endif
