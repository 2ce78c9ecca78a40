// The sixteen on/off options of the General options, in their bit order (option i is bit 2^(i-1)): SavePrompt,
// AllowUndo, Maximized, 3DSquareExtents, ForceTriSymbols, AntiAliasSymbols, StartNoSymbols, RecalcExtents,
// AdjustExtents, PopupPoints, SequentialTime, AutoReadPrefs, DayMonthYear, DisableMouseWheelZoom, ClickZoom,
// DisableMButtonHide.
#ifndef KORVEX_PREFERENCES_GENERAL_OPTIONS_H
#define KORVEX_PREFERENCES_GENERAL_OPTIONS_H

#include <array>
#include <cstdint>

inline namespace kv_preferences {

constexpr int kGeneralOptions = 16;
constexpr int kAntiAliasOption = 6;  // "AntiAliasSymbols"

// Where the program keeps each option; [0] is option 1.
std::array<int32_t *, kGeneralOptions> kv_GeneralOptions();

}  // namespace kv_preferences

#endif
