// Holds back the window directory's list while a piece of work runs for another process: the list is written once,
// when the outermost batch ends or when the thread waits for input in the meantime. Work whose window changes
// cancel out (a window disabled and enabled again) then writes nothing.
#pragma once

namespace wp::user {

class PublishBatch {
 public:
  PublishBatch();
  ~PublishBatch();
  PublishBatch(const PublishBatch &) = delete;
  PublishBatch &operator=(const PublishBatch &) = delete;
};

// Writes the list now when a batch held a change back.
void publishHeldWindows();

}  // namespace wp::user
