/*
 * Gathers the addresses of the on/off options, which live partly in g_Preferences and partly in
 * separate globals, so that a caller can read or set an option by its index.
 */
#include "preferences/general_options.h"

#include "axes/date_text.h"
#include "preferences/preference_values.h"
#include "support/preferences.h"

inline namespace kv_preferences {

std::array<int32_t *, kGeneralOptions> kv_GeneralOptions() {
  ProgramPreferences &p = g_Preferences;
  // AntiAliasSymbols must stay at [5], because kAntiAliasOption is 6 and counts from 1.
  return {&p.SavePrompt,        &g_AllowUndo,      &g_Maximized,     &g_3DSquareExtents,       &p.ForceTriSymbols,
          &p.AntiAliasSymbols,  &p.StartNoSymbols, &g_RecalcExtents, &p.AdjustExtents,         &p.PopupPoints,
          &p.SequentialTime,    &p.AutoReadPrefs,  &g_DayMonthYear,  &p.DisableMouseWheelZoom, &p.ClickZoom,
          &p.DisableMButtonHide};
}

}  // namespace kv_preferences
