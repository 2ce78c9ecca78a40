/*
 * Turns the DDE server's names into string handles, keeps them as 32-bit values in the state
 * behind kv_Dde(), with 0 for an absent one, and resolves a client's handles to topics, items,
 * documents and curves. Making and freeing need the live DDE instance, so both happen between
 * DdeInitializeA and DdeUninitialize. The find functions compare strings and return the server's
 * own handle; kv_DdeTopicDocument compares handle values, so it matches only such a handle.
 */
#include "dde/dde_names.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "commands/conversation_slots.h"
#include "dde/topic_handles.h"
#include "documents/plot_document.h"

inline namespace kv_dde {

// The position is the DdeItem number, so table and enum must keep the same order; index 0 is
// unused.
const char *const kDdeFixedItemNames[kDdeFixedItems + 1] = {
    nullptr,          "Topics",         "SysItems",       "Formats",       "TopicItemList",     "Help",
    "Status",         "NumberOfCurves", "NumberOfPoints", "Picture",       "NumberOfDocuments", "NumUsedDocuments",
    "DocumentNumber", "LastNewCaption", "ListPeaks",      "PlotMetrics",   "PlotMetricsEx",     "MaxCurves",
    "MaxPoints",      "ZFromXY",        "Bitmap",         "LastNewDocNum", "ActiveDocument",    "DocumentType",
    "YFromX",         "Version",        "LastCurveFit",   "DecimalSymbol", "LastRefusal"};

const char *const kClipboardFormatNames[kClipboardFormats + 1] = {
    nullptr, "KORVEX", "KORVEXW", "KORVEX8",    "KORVEXADDDATA", "KORVEXADDDATA8", "KORVEXBORDERS",
    "Biff4", "Biff5",  "Link",    "ObjectLink", "XlTable",       "HTML",           "Binary"};

DdeServerState &kv_Dde() {
  static DdeServerState server;
  return server;
}

namespace {

HSZ Hsz(uint32_t handle) { return kv_HandleFrom<HSZ>(handle); }

bool Make(uint32_t &handle, const char *name) {
  handle = HandleToUlong(DdeCreateStringHandleA(kv_Dde().Instance, name, 0));
  if (handle != 0) return true;
  winport_log("kv_DdeCreateNames: no string handle for \"%s\" (DDE error 0x%X)", name,
              DdeGetLastError(kv_Dde().Instance));
  return false;
}

// Clearing the entry marks it absent and keeps a second call from freeing the handle again.
void Free(uint32_t &handle) {
  if (handle != 0) DdeFreeStringHandle(kv_Dde().Instance, Hsz(handle));
  handle = 0;
}

// DdeCmpStringHandles ignores case; an absent entry never matches.
bool Matches(uint32_t own, HSZ other) { return own != 0 && DdeCmpStringHandles(Hsz(own), other) == 0; }

// The item's name, at most 255 characters; empty when the layer knows no such handle.
void ItemName(HSZ item, char (&name)[256]) {
  name[0] = '\0';
  if (item != nullptr) DdeQueryStringA(kv_Dde().Instance, item, name, sizeof name, CP_WINANSI);
}

// The value of the digits after "Curve" (case-sensitive), saturated at INT_MAX; -1 when the name is of another form.
long CurveDigits(const char *name) {
  if (std::strncmp(name, "Curve", 5) != 0 || name[5] == '\0') return -1;
  long value = 0;
  for (const char *p = name + 5; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return -1;
    // At most 214748363 is multiplied, which gives no more than 2147483639, so a 32-bit long
    // cannot overflow; once at INT_MAX the value stays there.
    value = value > (INT_MAX - 9) / 10 ? INT_MAX : value * 10 + (*p - '0');
  }
  return value;
}

}  // namespace

void kv_RegisterClipboardFormats() {
  for (int i = 1; i <= kClipboardFormats; ++i)
    kv_Dde().ClipboardFormatIds[i] = RegisterClipboardFormatA(kClipboardFormatNames[i]);
}

bool kv_DdeCreateNames() {
  if (!Make(kv_Dde().ServiceHandle, "KORVEX") || !Make(kv_Dde().TopicHandles[1], "System") ||
      !Make(kv_Dde().TopicHandles[2], "XYPlot"))
    return false;
  // Must run before document topics are made, since it overwrites these entries without freeing
  // them.
  for (int e = 3; e <= kDdeTopics; ++e) kv_Dde().TopicHandles[e] = 0;
  for (int i = 1; i <= kDdeFixedItems; ++i)
    if (!Make(kv_Dde().ItemHandles[i], kDdeFixedItemNames[i])) return false;
  for (int k = 1; k <= kDdeCurveItems; ++k) {
    char name[16];
    // Padded to three digits: 7 gives "Curve007", 100 gives "Curve100".
    std::snprintf(name, sizeof name, "Curve%03d", k);
    if (!Make(kv_Dde().CurveItems[k], name)) return false;
  }
  return true;
}

// Also clears up a half-made set after kv_DdeCreateNames stopped at a refusal, because Free skips
// zero entries.
void kv_DdeFreeNames() {
  for (int i = 1; i <= kDdeFixedItems; ++i) Free(kv_Dde().ItemHandles[i]);
  for (int n = 1; n <= kMaxDocuments; ++n) kv_FreeDocumentTopics(n);
  for (int k = 1; k <= kDdeCurveItems; ++k) Free(kv_Dde().CurveItems[k]);
  Free(kv_Dde().TopicHandles[1]);
  Free(kv_Dde().TopicHandles[2]);
  Free(kv_Dde().ServiceHandle);
}

uint32_t kv_DdeFindTopicHandle(HSZ topic) {
  if (topic == nullptr) return 0;
  for (int e = 1; e <= kDdeTopics; ++e)
    if (Matches(kv_Dde().TopicHandles[e], topic)) return kv_Dde().TopicHandles[e];
  return 0;
}

uint32_t kv_DdeFindItemHandle(HSZ item) {
  if (item == nullptr) return 0;
  for (int i = 1; i <= kDdeFixedItems; ++i)
    if (Matches(kv_Dde().ItemHandles[i], item)) return kv_Dde().ItemHandles[i];
  for (int k = 1; k <= kMaxDocuments; ++k)
    if (Matches(kv_Dde().CurveItems[k], item)) return kv_Dde().CurveItems[k];
  char name[256];
  ItemName(item, name);
  // "Curve7" is a different string from "Curve007", so only its digits lead to entry 7; 0 or a
  // value above 100 finds nothing.
  const long n = CurveDigits(name);
  return n >= 1 && n <= kDdeCurveItems ? kv_Dde().CurveItems[n] : 0;
}

int kv_DdeTopicDocument(HSZ topic) {
  const uint32_t value = HandleToUlong(topic);
  // A null handle would otherwise equal the first absent entry and name its document.
  if (value == 0) return 0;
  for (int e = 3; e <= 34; ++e)
    if (kv_Dde().TopicHandles[e] == value) return e - 2;
  // Both blocks lead to the same documents: entry 4 and entry 36 each give document 2.
  for (int e = 35; e <= kDdeTopics; ++e)
    if (kv_Dde().TopicHandles[e] == value) return e - 34;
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
  // "Curve250" gives 250, and "Curve0" gives 0 just like no curve, so the caller has to check the
  // range.
  if (n >= 0) return static_cast<int>(n);
  const uint32_t value = HandleToUlong(item);
  for (int k = 1; value != 0 && k <= kDdeCurveItems; ++k)
    if (kv_Dde().CurveItems[k] == value) return k;
  return 0;
}

}  // namespace kv_dde
