// Data handles. A handle's bytes are shared with the frames that send them, so the layer can free a handle once
// queued while the bytes stream on.
#pragma once

#include "dde/byte_buffer.h"
#include "winport/ddeml.h"

namespace wp::dde {

struct DataObject {
  DWORD instance = 0;
  SharedBytes bytes;
  UINT format = 0;
  bool appOwned = false;
};

HDDEDATA addData(DataObject object);
DataObject *findData(HDDEDATA h);
// Frees a live handle; false when it is not one.
bool freeData(HDDEDATA h);
// Frees the handles an instance created or received.
void freeInstanceData(DWORD instance);

// A handle the layer hands a callback (none without bytes): freed when the callback has returned, unless the
// program freed it already.
class LentData {
 public:
  LentData(DWORD instance, SharedBytes bytes, UINT format);
  ~LentData() { freeData(h_); }
  LentData(const LentData &) = delete;
  LentData &operator=(const LentData &) = delete;
  HDDEDATA get() const { return h_; }

 private:
  HDDEDATA h_;
};

}  // namespace wp::dde
