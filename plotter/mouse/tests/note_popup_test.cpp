// The pop-up of a button-activated note shows the note in its own document's note colour, whichever document is
// active.
#include "mouse/note_popup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "text/note_chain.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// Ink of the colour, full or blended with the white ground at the edges of the letters: its own channel full and
// the other two at most half.
bool Reddish(COLORREF c) { return GetRValue(c) == 255 && GetGValue(c) < 128 && GetBValue(c) < 128; }
bool Bluish(COLORREF c) { return GetBValue(c) == 255 && GetRValue(c) < 128 && GetGValue(c) < 128; }

class NotePopupTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    WNDCLASSA note{};
    note.lpfnWndProc = kv_NoteWndProc;
    note.cbWndExtra = 8;
    note.lpszClassName = "KORVEXNOTE";
    RegisterClassA(&note);
    owner_ =
        CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    if (popup_ != nullptr) DestroyWindow(popup_);
    DestroyWindow(owner_);
    UnregisterClassA("KORVEXNOTE", nullptr);
    DocumentTest::TearDown();
  }
  // Pixels of the pop-up the test holds.
  int Pixels(bool (*ink)(COLORREF)) {
    RECT r{};
    GetClientRect(popup_, &r);
    HDC dc = GetDC(popup_);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += ink(GetPixel(dc, x, y));
    ReleaseDC(popup_, dc);
    return n;
  }
  HWND owner_ = nullptr, popup_ = nullptr;
};

TEST_F(NotePopupTest, TheTextTakesTheNoteColourOfItsOwnDocument) {
  g_DocTable[1]->NumCurves = 1;  // document 1 is in use, so the next one opens in slot 2
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  g_DocTable[1]->FontColor[kFontNote] = static_cast<int32_t>(kBlue);
  g_DocTable[2]->FontColor[kFontNote] = static_cast<int32_t>(kRed);
  uint32_t handle = 0;
  int count = 0;
  ASSERT_GT(kv_AddNote(2, handle, count), 0);
  NoteRecord &note = *kv_NoteAt(handle);
  std::strcpy(note.Text, "Hello there");
  note.Flags |= kNoteHasText;

  popup_ = kv_OpenNotePopup(owner_, 2, handle);
  ASSERT_NE(popup_, nullptr);
  UpdateWindow(popup_);
  EXPECT_GT(Pixels(Reddish), 0);
  EXPECT_EQ(Pixels(Bluish), 0);
}

}  // namespace
