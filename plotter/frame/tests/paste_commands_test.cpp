// The frame's Paste, XY paste and link commands, and the redraw of a linked document, through the frame window.
#include <cstring>
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "framebase/document_windows.h"
#include "frame/frame_window.h"
#include "frame_fixture.h"
#include "support/frame_windows.h"
#include "support/window_calls.h"

namespace {

class PasteCommandsTest : public FrameTest {
 protected:
  static int OpenDocuments() {
    int count = 0;
    for (int n = 1; n <= kMaxDocuments; ++n) count += kv_WindowExists(g_DocumentWindows[n]) ? 1 : 0;
    return count;
  }
  void Command(UINT id) {
    SendMessageA(frame_, WM_COMMAND, id, 0);
    Pump();
  }
  static HWND ActiveWindow() { return reinterpret_cast<HWND>(SendMessageA(g_MdiClient, WM_MDIGETACTIVE, 0, 0)); }
};

TEST_F(PasteCommandsTest, CtrlVPastesIntoCurvesCheckedAgainstTheScale) {
  PlotDocument &doc = *kv_Document(1);
  doc.ScaleType = 2;  // logarithmic Y
  doc.Changed = 0;
  OfferClipboardText("X,Y\r\n1,1\r\n2,-1\r\n");
  Command(IDM_PASTE);
  ASSERT_EQ(doc.NumCurves, 1);
  EXPECT_EQ(kv_Y(doc, 2, 1), -1.0);
  EXPECT_EQ(doc.ScaleType, 1);
  EXPECT_EQ(doc.Changed, 1);
  EXPECT_EQ(boxes_, std::vector<std::string>{"You cannot plot negative values on a log scale."});
}

TEST_F(PasteCommandsTest, KindsWithoutAPasteOfTheirOwnAreLeftAlone) {
  OfferClipboardText("1,2\r\n2,3\r\n");
  for (int kind : {kKindScattered, kKindOneD, kKindXYZSets, kKindXYZV, kKindXYZVSets}) {
    kv_Document(1)->DocumentKind = kind;
    Command(IDM_PASTE);
    EXPECT_EQ(kv_Document(1)->NumCurves, 0) << kind;
    EXPECT_EQ(OpenDocuments(), 1) << kind;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PasteCommandsTest, AFailedPasteOrLinkClosesTheDocumentItOpened) {
  // The active document is not an XY document: the paste opens one, and closes it again when nothing came.
  kv_Document(1)->DocumentKind = kKindGrid;
  kv_Document(1)->NumCurves = 1;
  OfferClipboardText(nullptr);
  Command(IDM_PASTECURVES);
  EXPECT_EQ(OpenDocuments(), 1);
  EXPECT_EQ(boxes_, std::vector<std::string>{"No text is available from clipboard."});
  // With no document active the link command opens one; without a link source nothing is linked.
  SendMessageA(g_MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(g_DocumentWindows[1]), 0);
  Pump();
  ASSERT_EQ(OpenDocuments(), 0);
  Command(IDM_PASTELINK);
  EXPECT_EQ(OpenDocuments(), 0);
}

TEST_F(PasteCommandsTest, ALinkedDocumentIsRedrawnAndTheActiveOneStays) {
  const int second = static_cast<int>(SendMessageA(frame_, kFrameNewDocument, 0, 0));
  ASSERT_EQ(second, 2);
  Pump();
  ASSERT_EQ(ActiveWindow(), g_DocumentWindows[2]);
  ValidateRect(g_DocumentWindows[1], nullptr);
  PostMessageA(frame_, kFrameRedrawDocument, 1, 0);
  // Watch the first document's window become invalid before its paint is served.
  MSG msg;
  bool redrawn = false;
  const DWORD start = GetTickCount();
  while (!redrawn && GetTickCount() - start < 5000) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
    DispatchMessageA(&msg);
    redrawn = GetUpdateRect(g_DocumentWindows[1], nullptr, FALSE) != 0;
  }
  EXPECT_TRUE(redrawn);
  Pump();
  EXPECT_EQ(ActiveWindow(), g_DocumentWindows[2]);
  EXPECT_EQ(kv_GetActiveDocument(), 2);
  // A number that names no open document (the message can come from another process) changes nothing.
  for (const WPARAM none : {WPARAM{3}, WPARAM{0}, WPARAM{1000}, static_cast<WPARAM>(-5)}) {
    SendMessageA(frame_, kFrameRedrawDocument, none, 0);
    EXPECT_EQ(g_ActiveDocument, 2) << static_cast<intptr_t>(none);
    EXPECT_EQ(ActiveWindow(), g_DocumentWindows[2]);
  }
}

}  // namespace
