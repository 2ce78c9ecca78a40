// The sixteen scale types of XY documents (named in documents/scale_type_names.h): their menu names and the commands
// of the scale menu.
#ifndef KORVEX_AXES_SCALE_TYPES_H
#define KORVEX_AXES_SCALE_TYPES_H

#include "documents/scale_type_names.h"
#include "support/command_ids.h"

inline namespace kv_axes {

constexpr int kScaleTypeCount = kMercatorScale;
// The scale menu's command of scale type t is kScaleCommandBase + t.
constexpr int kScaleCommandBase = IDM_SCALE_FIRST - 1;

// The scale type a stored value acts as: values outside 1..16 act as 1.
int kv_EffectiveScaleType(int type);
// The name of scale type 1..16; empty text for any other value.
const char *kv_ScaleTypeName(int type);
// The scale type of a scale-menu command 4216..4231; 1 for any other command.
int kv_ScaleTypeFromCommand(int command);

}  // namespace kv_axes

#endif
