/*
 * Starts the program's frame inside the test process before each test and takes it down
 * afterwards. SetUp prepares the surroundings first, then lets BeforeStart add to them, starts the
 * frame and waits for the first document's window. Message boxes go to a hook that records them
 * and returns the answer the test has chosen, so no box waits for a user. The remaining helpers
 * serve messages, fill document 1 and read back menus and pixels.
 */
#include "frame_fixture.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "menucommands/menu_update.h"
#include "frame/program.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/window_calls.h"

void FrameTest::SetUp() {
  ProgramTest::SetUp();
  const std::string run = home_ + "/run";
  mkdir(run.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  // Set before the frame starts, so a box raised during the start is recorded and answered as
  // well.
  winport_set_message_box_hook(&FrameTest::Answer, this);
  BeforeStart();
  HACCEL keys = nullptr;
  frame_ = kv_StartFrame(GetModuleHandleA(nullptr), SW_SHOW, keys);
  ASSERT_NE(frame_, nullptr);
  ASSERT_TRUE(PumpUntil([] { return kv_WindowExists(g_DocumentWindows[1]); }));
}

HWND FrameTest::MakeOutputWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "FrameTestOutput";
  // Registration fails from the second call in a process on, because the class already exists; the
  // window is then made from the existing class.
  RegisterClassA(&wc);
  return CreateWindowExA(0, "FrameTestOutput", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                         nullptr);
}

void FrameTest::ChangeDocument1(const std::string &file) {
  PlotDocument &doc = *kv_Document(1);
  doc.NumCurves = 1;
  doc.NumPoints[1] = 2;
  // The point comes first and the curve second, both counted from 1: the curve runs from (0, 1) to
  // (1, 3).
  kv_X(doc, 1, 1) = 0.0;
  kv_Y(doc, 1, 1) = 1.0;
  kv_X(doc, 2, 1) = 1.0;
  kv_Y(doc, 2, 1) = 3.0;
  doc.Changed = 1;
  std::memset(doc.FileName, ' ', sizeof doc.FileName);
  // The copy includes the terminating null, so the name may be at most one character shorter than
  // the field.
  std::memcpy(doc.FileName, file.c_str(), file.size() + 1);
}

void FrameTest::TearDown() {
  // A test may already have closed the frame; kv_StopFrame is called in either case.
  if (kv_WindowExists(frame_)) DestroyWindow(frame_);
  Pump();
  kv_StopFrame();
  if (!program_folder_.empty()) {
    kv_FreeHtmlHelp();
    ChangeSetup([this](ProgramSetup &setup) {
      std::snprintf(setup.ProgramFolder, sizeof setup.ProgramFolder, "%s", program_folder_.c_str());
    });
  }
  ProgramTest::TearDown();
}

void FrameTest::InstallHelp() {
  // Only the first call keeps the folder; a second would otherwise store the help folder as the
  // one TearDown puts back.
  if (program_folder_.empty()) program_folder_ = kv_Setup().ProgramFolder;
  kv_FreeHtmlHelp();
  ChangeSetup([](ProgramSetup &setup) {
    std::snprintf(setup.ProgramFolder, sizeof setup.ProgramFolder, "%s", TEST_HELP_FOLDER);
  });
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
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32 milliseconds.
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

std::string FrameTest::MenuText(UINT id) {
  char text[256] = "";
  GetMenuStringA(kv_FrameMenus().CurrentMenu, id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

bool FrameTest::MenuEnabled(UINT id) {
  // For an item the menu lacks, GetMenuState returns 0xFFFFFFFF, which has the grayed bit set, so
  // a missing item counts as disabled.
  return (GetMenuState(kv_FrameMenus().CurrentMenu, id, MF_BYCOMMAND) & MF_GRAYED) == 0;
}

void FrameTest::OfferClipboardText(const char *text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  if (text != nullptr) {
    const size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    // The clipboard owns the block once it is set, so it is not freed here.
    SetClipboardData(CF_TEXT, block);
  }
  CloseClipboard();
}

std::vector<uint32_t> FrameTest::WindowPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = client.right;
  // A negative height makes the bitmap top-down, so the first pixel copied is the top left one.
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  HDC source = GetDC(window);
  HBITMAP copy = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(source);
  HGDIOBJ old = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
  // GDI may hold drawing calls back; the flush completes the copy before the bits are read
  // directly.
  GdiFlush();
  const auto *p = static_cast<const uint32_t *>(bits);
  std::vector<uint32_t> pixels(p, p + static_cast<size_t>(client.right) * client.bottom);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(copy);
  ReleaseDC(window, source);
  return pixels;
}

size_t FrameTest::PixelDifferences(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b) {
  size_t n = 0;
  // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked out.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}
