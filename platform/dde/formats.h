// Formats on the wire: standard formats by number, registered formats by name, mapped to the receiver's id.
#pragma once

#include "dde/wire.h"
#include "winport/types.h"

namespace wp::dde {

// False when a registered id has no name (it was never registered).
bool putFormat(MetaWriter &out, UINT format);
// False when the description is short or the name cannot be registered here.
bool getFormat(MetaReader &in, UINT &format);

}  // namespace wp::dde
