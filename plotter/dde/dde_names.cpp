#include "dde/dde_names.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "commands/conversation_slots.h"
#include "dde/topic_handles.h"
#include "documents/plot_document.h"

const char *const kDdeFixedItemNames[kDdeFixedItems + 1] = {
    nullptr,          "Topics",         "SysItems",       "Formats",       "TopicItemList",     "Help",
    "Status",         "NumberOfCurves", "NumberOfPoints", "Picture",       "NumberOfDocuments", "NumUsedDocuments",
    "DocumentNumber", "LastNewCaption", "ListPeaks",      "PlotMetrics",   "PlotMetricsEx",     "MaxCurves",
    "MaxPoints",      "ZFromXY",        "Bitmap",         "LastNewDocNum", "ActiveDocument",    "DocumentType",
    "YFromX",         "Version",        "LastCurveFit",   "DecimalSymbol"};

const char *const kClipboardFormatNames[kClipboardFormats + 1] = {
    nullptr, "KORVEX", "KORVEXW", "KORVEX8",    "KORVEXADDDATA", "KORVEXADDDATA8", "KORVEXBORDERS",
    "Biff4", "Biff5",  "Link",    "ObjectLink", "XlTable",       "HTML",           "Binary"};

UINT g_ClipboardFormatIds[kClipboardFormats + 1] = {};
uint32_t g_DdeServiceHandle = 0;
uint32_t g_DdeItemHandles[kDdeFixedItems + 1] = {};
uint32_t g_DdeCurveItems[kDdeCurveItems + 1] = {};
DWORD g_LastRepaintTick = 0;

namespace {

HSZ Hsz(uint32_t handle) { return kv_HandleFrom<HSZ>(handle); }

bool Make(uint32_t &handle, const char *name) {
  handle = HandleToUlong(DdeCreateStringHandleA(g_DdeInstance, name, 0));
  if (handle != 0) return true;
  winport_log("kv_DdeCreateNames: no string handle for \"%s\" (DDE error 0x%X)", name, DdeGetLastError(g_DdeInstance));
  return false;
}

void Free(uint32_t &handle) {
  if (handle != 0) DdeFreeStringHandle(g_DdeInstance, Hsz(handle));
  handle = 0;
}

bool Matches(uint32_t own, HSZ other) { return own != 0 && DdeCmpStringHandles(Hsz(own), other) == 0; }

// The item's name, at most 255 characters; empty when the layer knows no such handle.
void ItemName(HSZ item, char (&name)[256]) {
  name[0] = '\0';
  if (item != nullptr) DdeQueryStringA(g_DdeInstance, item, name, sizeof name, CP_WINANSI);
}

// The value of the digits after "Curve" (case-sensitive), saturated at INT_MAX; -1 when the name is of another form.
long CurveDigits(const char *name) {
  if (std::strncmp(name, "Curve", 5) != 0 || name[5] == '\0') return -1;
  long value = 0;
  for (const char *p = name + 5; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return -1;
    value = value > (INT_MAX - 9) / 10 ? INT_MAX : value * 10 + (*p - '0');
  }
  return value;
}

}  // namespace

void kv_RegisterClipboardFormats() {
  for (int i = 1; i <= kClipboardFormats; ++i)
    g_ClipboardFormatIds[i] = RegisterClipboardFormatA(kClipboardFormatNames[i]);
}

bool kv_DdeCreateNames() {
  if (!Make(g_DdeServiceHandle, "KORVEX") || !Make(g_DdeTopicHandles[1], "System") ||
      !Make(g_DdeTopicHandles[2], "XYPlot"))
    return false;
  for (int e = 3; e <= kDdeTopics; ++e) g_DdeTopicHandles[e] = 0;
  for (int i = 1; i <= kDdeFixedItems; ++i)
    if (!Make(g_DdeItemHandles[i], kDdeFixedItemNames[i])) return false;
  for (int k = 1; k <= kDdeCurveItems; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "Curve%03d", k);
    if (!Make(g_DdeCurveItems[k], name)) return false;
  }
  return true;
}

void kv_DdeFreeNames() {
  for (int i = 1; i <= kDdeFixedItems; ++i) Free(g_DdeItemHandles[i]);
  for (int n = 1; n <= kMaxDocuments; ++n) kv_FreeDocumentTopics(n);
  for (int k = 1; k <= kDdeCurveItems; ++k) Free(g_DdeCurveItems[k]);
  Free(g_DdeTopicHandles[1]);
  Free(g_DdeTopicHandles[2]);
  Free(g_DdeServiceHandle);
}

uint32_t kv_DdeFindTopicHandle(HSZ topic) {
  if (topic == nullptr) return 0;
  for (int e = 1; e <= kDdeTopics; ++e)
    if (Matches(g_DdeTopicHandles[e], topic)) return g_DdeTopicHandles[e];
  return 0;
}

uint32_t kv_DdeFindItemHandle(HSZ item) {
  if (item == nullptr) return 0;
  for (int i = 1; i <= kDdeFixedItems; ++i)
    if (Matches(g_DdeItemHandles[i], item)) return g_DdeItemHandles[i];
  for (int k = 1; k <= kMaxDocuments; ++k)
    if (Matches(g_DdeCurveItems[k], item)) return g_DdeCurveItems[k];
  char name[256];
  ItemName(item, name);
  const long n = CurveDigits(name);
  return n >= 1 && n <= kDdeCurveItems ? g_DdeCurveItems[n] : 0;
}

int kv_DdeTopicDocument(HSZ topic) {
  const uint32_t value = HandleToUlong(topic);
  if (value == 0) return 0;
  for (int e = 3; e <= 34; ++e)
    if (g_DdeTopicHandles[e] == value) return e - 2;
  for (int e = 35; e <= kDdeTopics; ++e)
    if (g_DdeTopicHandles[e] == value) return e - 34;
  return 0;
}

int kv_DdeConversationDocument(HCONV conversation) {
  const int slot = kv_FindConversationSlot(HandleToUlong(conversation));
  return slot == 0 ? 0 : g_ConversationSlots[slot].Document;
}

int kv_DdeItemCurve(HSZ item) {
  char name[256];
  ItemName(item, name);
  const long n = CurveDigits(name);
  if (n >= 0) return static_cast<int>(n);
  const uint32_t value = HandleToUlong(item);
  for (int k = 1; value != 0 && k <= kDdeCurveItems; ++k)
    if (g_DdeCurveItems[k] == value) return k;
  return 0;
}
