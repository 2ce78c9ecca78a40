// The data block of a frame for a data handle, and the bytes a received block gives the receiver's handle.
#pragma once

#include "dde/data_handles.h"

namespace wp::dde {

// The bytes that carry `data` in `format`; picture objects are written out (kObject joins `flags`). Null when the
// data cannot travel: a picture format without a codec, or a handle that names no object.
SharedBytes outgoingBytes(const DataObject &data, UINT format, uint32_t &flags);
// Called once the data has been queued: the layer deletes a picture it sent unless the handle is app-owned.
void releaseSentObject(const DataObject &data, UINT format);
// The bytes a received block gives: a picture object is recreated and its handle put in four bytes (0 when the
// bytes describe none).
SharedBytes incomingBytes(const SharedBytes &wire, UINT format, uint32_t flags);

}  // namespace wp::dde
