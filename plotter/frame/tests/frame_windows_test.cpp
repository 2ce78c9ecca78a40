// The frame's document windows as a user meets them: the maximised document's close button, the title that names
// the active document, what is shown once a document window has gone, and scroll bars only where there is
// something to scroll.
#include <string>

#include "documents/document_table.h"
#include "support/command_ids.h"
#include "frame/frame_window.h"
#include "frame_fixture.h"
#include "support/frame_windows.h"

namespace {

using FrameWindowsTest = FrameTest;

std::string Title(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

TEST_F(FrameWindowsTest, TheMaximisedDocumentsCloseButtonClosesItAndTheNextTakesItsPlace) {
  ASSERT_TRUE(IsZoomed(g_DocumentWindows[1]));
  const std::string first = Title(frame_);
  EXPECT_EQ(first, "Korvex Ondo - [Plot1]");
  ASSERT_EQ(SendMessageA(frame_, kFrameNewDocument, 0, 1), 2);
  Pump();
  ASSERT_TRUE(IsZoomed(g_DocumentWindows[2]));
  EXPECT_EQ(Title(frame_), "Korvex Ondo - [Plot2]");
  // The close button of the maximised document sits in the frame's menu bar and sends its system command.
  SendMessageA(frame_, WM_COMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_EQ(g_DocumentWindows[2], nullptr);
  EXPECT_TRUE(IsZoomed(g_DocumentWindows[1]));
  EXPECT_EQ(Title(frame_), first);
  EXPECT_TRUE(IsWindowVisible(g_DocumentWindows[1]));
  EXPECT_EQ(LayerLog().find("Frame command"), std::string::npos);  // a system command is no missing handler
}

// The document area has no scroll bar while its documents lie inside it, maximised or cascaded; a document moved
// partly past its right edge brings the horizontal one.
TEST_F(FrameWindowsTest, TheDocumentAreaShowsScrollBarsOnlyWithSomethingToScroll) {
  const auto bars = [] {
    return static_cast<DWORD>(GetWindowLongA(g_MdiClient, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL);
  };
  EXPECT_EQ(bars(), 0u);
  SendMessageA(g_MdiClient, WM_MDICASCADE, 0, 0);
  Pump();
  EXPECT_EQ(bars(), 0u);
  RECT area{};
  GetClientRect(g_MdiClient, &area);
  SetWindowPos(g_DocumentWindows[1], nullptr, area.right - 50, 0, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(bars(), static_cast<DWORD>(WS_HSCROLL));
}

}  // namespace
