// Reading the tool sections of the preferences file: equations, data processing, print layout, view, tips,
// plug-ins and debugging.
#include <algorithm>
#include <cstring>

#include "files/font_line.h"
#include "preferences/preference_reading.h"
#include "support/number_text.h"

inline namespace kv_preferences {

namespace {

// The index is the list number. The writer has a table of its own, and names and order must agree
// in both, or entries come back in another list or not at all.
const char *const kListNames[kEquationLists] = {"YofX", "ZofXY", "XofX", "YofY", "ZofZ", "YofXY"};

// Reads YofX01, YofX02 and so on, and stops at the first key that is missing. A gap in the
// numbering therefore ends the list, while a key with an empty value does not.
void ReadList(SettingsSource &s, int list, EquationSettings &e) {
  const char *name = kListNames[list];
  for (int entry = 1; entry <= kEquationEntries; ++entry)
    if (!kv_ReadTextField(s, kv_FormatC("%s%02d", name, entry), e.Lists[list][entry], 256)) break;
  // A file that holds just the unnumbered key, such as YofX, still fills the first entry. Once
  // YofX01 has given text, the plain key is not looked at.
  if (e.Lists[list][1][0] == '\0') kv_ReadTextField(s, name, e.Lists[list][1], 256);
}

void ReadEquations(PreferenceReading &r) {
  SettingsSource &s = r.source;
  EquationSettings &e = r.prefs.Equations;
  s.Section("Equations");
  ReadList(s, 0, e);
  s.List("YofXLimits", {In(e.YofXLimits[0]), In(e.YofXLimits[1]), In(e.YofXLimits[2])});
  kv_ReadTextField(s, "XofT", e.XofT, sizeof e.XofT);
  kv_ReadTextField(s, "YofT", e.YofT, sizeof e.YofT);
  s.List("FofTLimits", {In(e.FofTLimits[0]), In(e.FofTLimits[1]), In(e.FofTLimits[2])});
  ReadList(s, 1, e);
  std::vector<ListField> limits;
  for (double &limit : e.ZofXYLimits) limits.push_back(In(limit));
  s.List("ZofXYLimits", limits);
  for (int list = 2; list < kEquationLists; ++list) ReadList(s, list, e);
  s.List("YofXYLimits", {In(e.YofXYLimits[0]), In(e.YofXYLimits[1]), In(e.YofXYLimits[2])});
  s.List("YofXYXSrc", {In(e.YofXYXSrc[0]), In(e.YofXYXSrc[1])});
  kv_ReadTextField(s, "XYZXofT", e.XYZXofT, sizeof e.XYZXofT);
  kv_ReadTextField(s, "XYZYofT", e.XYZYofT, sizeof e.XYZYofT);
  kv_ReadTextField(s, "XYZZofT", e.XYZZofT, sizeof e.XYZZofT);
  s.List("FXYZ_Of_TLimits", {In(e.FXYZOfTLimits[0]), In(e.FXYZOfTLimits[1]), In(e.FXYZOfTLimits[2])});
  e.AngularDegrees = s.Int("AngularDegrees", 0);
  e.ExpandConstants = s.Int("ExpandConstants", 0);
  for (int k = 0; k < kEquationConstants; ++k) {
    const std::string key = kv_FormatC("Constant%d", k);
    // A missing constant becomes 0 and the loop goes on; a damaged one ends the loop and leaves
    // the later constants as they stood.
    const ListRead read = s.List(key, {In(e.Constants[k])});
    if (read == ListRead::Missing) e.Constants[k] = 0;
    if (read == ListRead::Damaged) break;
  }
  e.SmoothWindow = kv_LeadingReal(s, "SmoothWindow").value_or(20);
  e.EqInterval = kv_LeadingReal(s, "EqInterval").value_or(0);
  // A number outside 1 to 4 moves to the nearer end: 0 gives 1 and 9 gives 4.
  e.EqIntervalMethod = std::clamp(s.Int("EqIntervalMethod", 1), 1, 4);
  // Mode and numbers are zeroed first, so a file without XYZ_to_XY gives zeros and not the
  // settings held before.
  e.XYZToXYMode = 0;
  std::fill(std::begin(e.XYZToXY), std::end(e.XYZToXY), 0.0);
  std::vector<ListField> xyz{In(e.XYZToXYMode)};
  for (double &value : e.XYZToXY) xyz.push_back(In(value));
  s.List("XYZ_to_XY", xyz);
  for (auto *plane : {&e.BestFitPlane, &e.UserPlane}) {
    const char *key = plane == &e.BestFitPlane ? "BestFitPlane" : "UserPlane";
    if (s.List(key, {In((*plane)[0]), In((*plane)[1]), In((*plane)[2])}) == ListRead::Missing)
      std::fill(std::begin(*plane), std::end(*plane), 0.0);
  }
}

}  // namespace

void kv_ReadToolPreferences(PreferenceReading &r) {
  SettingsSource &s = r.source;
  ProgramPreferences &p = r.prefs;
  ReadEquations(r);

  s.Section("Data Processing");
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    const std::string key = kv_FormatC("Font%d", slot);
    // The writer leaves out symbol fonts but keeps the slot numbers, so an absent slot is skipped
    // and does not end the loop. A line that cannot be read does end it.
    if (!s.Has(key)) continue;
    LOGFONTA work{};
    if (!kv_ReadFontLine(s, key, work)) break;
    if (work.lfHeight > 0) kv_CopyLogFont(work, p.DataProcessingFonts[slot]);
  }
  r.doc.KORVEXLabels = s.Int("KORVEXLabels", 1) != 0 ? 1 : 0;
  p.FFTOption = std::clamp(s.Int("FFTOption", 1), 0, 7);

  s.Section("View");
  p.PlaybackRate = kv_LeadingReal(s, "PlaybackRate").value_or(1.0);
  // kv_LeadingReal turns text without a leading number into 0, so this catches such text as well
  // as zero and negative rates.
  if (p.PlaybackRate <= 0) p.PlaybackRate = 1.0;

  s.Section("Tips");
  p.NextTip = s.Int("NextTip", 0);
  p.StartupTips = s.Int("StartupTips", 1);
  p.MaxTips = s.Int("MaxTips", 0);

  s.Section("Plugins");
  p.ExportImageW = s.Int("ImageW", 0);
  p.ExportImageH = s.Int("ImageH", 0);
  s.List("ImageOptions", {In(p.ImageOptions[0]), In(p.ImageOptions[1]), In(p.ImageOptions[2]), In(p.ImageOptions[3])});
  p.CropBitmaps = s.Int("CropBitmaps", 1);

  s.Section("Debugging");
  p.UseKORVEXClipping = s.Int("UseKORVEXClipping", 0);
}

}  // namespace kv_preferences
