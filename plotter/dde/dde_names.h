// The DDE server's vocabulary: the service, topic and item string handles, the registered clipboard formats, and
// the lookups that turn a transaction's string handles into a topic, an item, a document or a curve.
#ifndef KORVEX_DDE_DDE_NAMES_H
#define KORVEX_DDE_DDE_NAMES_H

#include <cstdint>

#include <winport.h>

inline namespace kv_dde {

constexpr int kDdeTopics = 66;  // 1 "System", 2 "XYPlot", 3..34 caption topics, 35..66 number topics
constexpr int kDdeFixedItems = 28;
constexpr int kDdeCurveItems = 100;
constexpr int kClipboardFormats = 13;

// The fixed items, numbered as their handles are created and searched.
enum DdeItem : int {
  kItemTopics = 1,
  kItemSysItems,
  kItemFormats,
  kItemTopicItemList,
  kItemHelp,
  kItemStatus,
  kItemNumberOfCurves,
  kItemNumberOfPoints,
  kItemPicture,
  kItemNumberOfDocuments,
  kItemNumUsedDocuments,
  kItemDocumentNumber,
  kItemLastNewCaption,
  kItemListPeaks,
  kItemPlotMetrics,
  kItemPlotMetricsEx,
  kItemMaxCurves,
  kItemMaxPoints,
  kItemZFromXY,
  kItemBitmap,
  kItemLastNewDocNum,
  kItemActiveDocument,
  kItemDocumentType,
  kItemYFromX,
  kItemVersion,
  kItemLastCurveFit,
  kItemDecimalSymbol,
  kItemLastRefusal  // what the command that failed in the conversation's latest run said
};
extern const char *const kDdeFixedItemNames[kDdeFixedItems + 1];  // [1..28]

// The registered formats, numbered in their order of registration.
enum ClipboardFormat : int {
  kFormatKorvex = 1,
  kFormatKorvexW,
  kFormatKorvex8,
  kFormatAddData,
  kFormatAddData8,
  kFormatBorders,
  kFormatBiff4,
  kFormatBiff5,
  kFormatLink,
  kFormatObjectLink,
  kFormatXlTable,
  kFormatHtml,
  kFormatBinary
};
extern const char *const kClipboardFormatNames[kClipboardFormats + 1];  // [1..13]

// The server's state: its handles, the registered formats and what it is serving.
struct DdeServerState {
  DWORD Instance = 0;          // DdeInitializeA; 0 before the server starts
  uint32_t ServiceHandle = 0;  // "KORVEX"; 0 before the names are made
  // [1] "System", [2] "XYPlot", [n + 2] caption and [n + 34] number topic of document n (1..32); 0 absent
  uint32_t TopicHandles[kDdeTopics + 1] = {};
  uint32_t ItemHandles[kDdeFixedItems + 1] = {};        // [1..28]
  uint32_t CurveItems[kDdeCurveItems + 1] = {};         // [1..100] "Curve001".."Curve100"
  UINT ClipboardFormatIds[kClipboardFormats + 1] = {};  // [1..13]; 0 not registered
  DWORD LastRepaintTick = 0;                            // GetTickCount of the last connect
  int32_t Busy = 0;                                     // 1 while the server serves an execute or a poke
  int32_t AddDataActive = 0;  // 1 after an accepted poke of added points; a conversation's end lowers it
};

// The state of the program's one server.
DdeServerState &kv_Dde();

// Registers the formats of the table, in order, into kv_Dde().ClipboardFormatIds.
void kv_RegisterClipboardFormats();

// Makes the string handles with the program's DDE instance, in this order: the service, "System", "XYPlot" (topic
// entries 3..66 marked absent), the 27 fixed items, the 100 curve items. False, with a log line, when the layer
// refuses one; the handles made so far stay and kv_DdeFreeNames frees them.
bool kv_DdeCreateNames();
// Frees every handle of the names and of the present document topics and marks them absent.
void kv_DdeFreeNames();

// The server's own handle of the topic of that name (case-insensitive), entries 1..66 in order; 0 none.
uint32_t kv_DdeFindTopicHandle(HSZ topic);
// The server's own handle of the item: the fixed items, then curve items 1..32, by name; then a name "Curve"
// followed by digits only whose value is 1..100 gives that curve item; 0 none.
uint32_t kv_DdeFindItemHandle(HSZ item);
// The document 1..32 whose caption or number topic is that very handle; 0 none.
int kv_DdeTopicDocument(HSZ topic);
// Document of the conversation's slot; 0 when the conversation has none.
int kv_DdeConversationDocument(HCONV conversation);
// The curve number an item names: "Curve" and digits (no upper bound), else the curve item of that handle; 0 none.
int kv_DdeItemCurve(HSZ item);

}  // namespace kv_dde

#endif
