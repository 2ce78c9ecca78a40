#include "frame_fixture.h"

#include <sys/stat.h>

#include <cstdlib>

#include "documents/document_table.h"
#include "frame/program.h"
#include "support/frame_state.h"
#include "support/window_calls.h"

void FrameTest::SetUp() {
  ProgramTest::SetUp();
  const std::string run = home_ + "/run";
  mkdir(run.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  winport_set_message_box_hook(&FrameTest::Answer, this);
  BeforeStart();
  HACCEL keys = nullptr;
  frame_ = kv_StartFrame(GetModuleHandleA(nullptr), SW_SHOW, keys);
  ASSERT_NE(frame_, nullptr);
  ASSERT_TRUE(PumpUntil([] { return kv_WindowExists(g_DocumentWindows[1]); }));
}

void FrameTest::TearDown() {
  if (kv_WindowExists(frame_)) DestroyWindow(frame_);
  Pump();
  kv_StopFrame();
  ProgramTest::TearDown();
}

int FrameTest::Answer(const WINPORT_MESSAGEBOX *box, void *context) {
  auto *self = static_cast<FrameTest *>(context);
  self->boxes_.push_back(box->text);
  self->box_styles_.push_back(box->type);
  return self->box_answer_;
}

bool FrameTest::PumpUntil(const std::function<bool()> &condition, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > milliseconds) return false;
    Pump();
    Sleep(1);
  }
  return true;
}

void FrameTest::Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
