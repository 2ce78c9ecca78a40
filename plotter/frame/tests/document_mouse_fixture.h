// Document 1 of the frame started in this process as a drawn XY plot of one curve, and the mouse driven over its
// window by injected input.
#ifndef KORVEX_FRAME_TESTS_DOCUMENT_MOUSE_FIXTURE_H
#define KORVEX_FRAME_TESTS_DOCUMENT_MOUSE_FIXTURE_H

#include <cstring>

#include "axes/scale_transforms.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "frame_fixture.h"
#include "support/document_refresh.h"

class DocumentMouseTest : public FrameTest {
 public:
  static inline POINT drag_to_{0, 0};  // screen point a hand drag ends at
  static inline bool drag_done_ = false;
  using FrameTest::WindowPixels;

 protected:
  void SetUp() override {
    FrameTest::SetUp();
    window_ = g_DocumentWindows[1];
    PlotDocument &doc = *kv_Document(1);
    doc.DocumentKind = kKindXY;
    int result = 0;
    kv_AllocateCurves(1, 1, 32, result);
    ASSERT_EQ(result, 1);
    Plotted();
    doc.LineType[1] = 1;
    doc.YCutoff = 0;  // a new document takes document 1's settings, which an earlier test may have left
    std::strcpy(doc.Legend[1], "First curve");
    SetForegroundWindow(frame_);
    Draw();
  }
  void Draw() {
    kv_RefreshDocument(1);
    ASSERT_TRUE(PumpUntil([] { return kv_Document(1)->Settled.PlotBitmap != 0; }));
    Pump();
  }
  PlotDocument &Doc() const { return *kv_Document(1); }
  // The XY document's curve: five points.
  void Plotted() const {
    PlotDocument &doc = Doc();
    doc.DocumentKind = kKindXY;
    const double x[] = {0, 10, 20, 30, 40}, y[] = {0, 40, 10, 30, 20};
    doc.NumCurves = 1;
    doc.NumPoints[1] = 5;
    for (int i = 1; i <= 5; ++i) kv_X(doc, i, 1) = x[i - 1], kv_Y(doc, i, 1) = y[i - 1];
  }
  // A client point of the document window, where the pointer goes.
  void MoveTo(POINT client) {
    ClientToScreen(window_, &client);
    winport_inject_mouse_move(client.x, client.y, 0);
  }
  void Button(bool down) { winport_inject_mouse_button(WINPORT_BUTTON_LEFT, down, 0); }
  // Two clicks at the client point within the double-click time, then the messages served.
  void DoubleClick(POINT client) {
    MoveTo(client);
    for (int k = 0; k < 2; ++k) Button(true), Button(false);
    Pump();
  }
  // A drag queued whole, for a loop that reads each message's own point.
  void Drag(POINT from, POINT to) {
    MoveTo(from);
    Button(true);
    MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(to);
    Button(false);
  }
  // A drag as a hand makes it: the press served first, the moves and the release coming later (from a timer, so
  // that a drag loop the press starts sees them).
  void HandDrag(POINT from, POINT to) {
    MoveTo(from);
    Pump();
    Button(true);
    drag_to_ = to;
    ClientToScreen(window_, &drag_to_);
    drag_done_ = false;
    SetTimer(nullptr, 0, 50, FinishDrag);
    ASSERT_TRUE(PumpUntil([] { return drag_done_; }));
    Pump();
  }
  static void CALLBACK FinishDrag(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    winport_inject_mouse_move(drag_to_.x, drag_to_.y, 0);
    winport_inject_mouse_button(WINPORT_BUTTON_LEFT, FALSE, 0);
    drag_done_ = true;
  }
  // A right click at the client point whose menu is left by `downs` arrow presses and Return (Escape when 0).
  void RightClickChoose(POINT at, int downs) {
    Sleep(GetDoubleClickTime() + 20);  // a click, not the second of a double-click
    MoveTo(at);
    Pump();
    winport_inject_mouse_button(WINPORT_BUTTON_RIGHT, TRUE, 0);
    for (int k = 0; k < downs; ++k) {
      winport_inject_key(VK_DOWN, TRUE, 0);
      winport_inject_key(VK_DOWN, FALSE, 0);
    }
    const UINT last = downs > 0 ? VK_RETURN : VK_ESCAPE;
    winport_inject_key(last, TRUE, 0);
    winport_inject_key(last, FALSE, 0);
    winport_inject_mouse_button(WINPORT_BUTTON_RIGHT, FALSE, 0);
    Pump();
    Pump();
  }
  POINT Centre(const RECT &r) const { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  POINT Middle() const {
    const RECT &a = Doc().Drawn.PlotArea;
    return {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
  }
  double DataX(POINT p) const { return kv_PlotToDataX(1, p.x); }
  double DataY(POINT p) const { return kv_PlotToDataY(1, 1, p.y); }

  HWND window_ = nullptr;
};

#endif
