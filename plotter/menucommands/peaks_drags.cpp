#include "menucommands/peaks_drags.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "axes/scale_transforms.h"
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "framebase/configuration.h"
#include "mouse/mouse_state.h"
#include "mouse/plot_resize.h"
#include "statistics/peaks_dialog.h"
#include "statistics/statistics_report.h"
#include "framebase/frame_state.h"
#include "support/cursor_confinement.h"
#include "support/program_setup.h"
#include "support/status_bar.h"
#include "support/window_utils.h"

inline namespace kv_menucommands {

namespace {

LONG Nearest(double v) { return static_cast<LONG>(std::lround(v)); }

RECT PlotArea(const PlotDocument &doc) {
  return {Nearest(doc.Drawn.PlotRect[0]), Nearest(std::min(doc.Drawn.PlotRect[1], doc.Drawn.PlotRect[3])),
          Nearest(doc.Drawn.PlotRect[2]), Nearest(std::max(doc.Drawn.PlotRect[1], doc.Drawn.PlotRect[3]))};
}

POINT ClientOrigin(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return origin;
}

// One marking drag on a document window: the pointer confined to the plot area until the mark is made, the prompt
// in the status bar, a device context to draw in R2_NOT, and everything put back when it ends.
class Marking {
 public:
  Marking(const PlotDocument &doc, HWND window, const char *prompt, HCURSOR cursor)
      : window_(window),
        origin_(ClientOrigin(window)),
        area_(PlotArea(doc)),
        confinement_(
            {area_.left + origin_.x, area_.top + origin_.y, area_.right + origin_.x, area_.bottom + origin_.y}) {
    kv_Cursors().CurrentCursor = cursor;
    SetCursor(cursor);
    kv_Mouse().Tracking = 1;
    kv_ShowStatusMessage(prompt);
    dc_ = GetDC(window);
  }
  ~Marking() {
    if (dc_ != nullptr) Release();
    confinement_.End();
    kv_Cursors().CurrentCursor = kv_Cursors().ArrowCursor;
    SetCursor(kv_Cursors().ArrowCursor);
    kv_Mouse().Tracking = 0;
  }
  Marking(const Marking &) = delete;
  Marking &operator=(const Marking &) = delete;

  static bool FrameInFront() { return GetForegroundWindow() == g_FrameWindow; }
  // The second press of a double click is a press too.
  static bool Press(const MSG &msg) { return msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK; }
  static bool Escape(const MSG &msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && (msg.lParam & 0x80000000) == 0;
  }
  // The message's screen point in the window's logical coordinates.
  POINT Logical(const MSG &msg) const {
    POINT p = msg.pt;
    ScreenToClient(window_, &p);
    DPtoLP(dc_, &p, 1);
    return p;
  }
  // The message's screen point less the client origin.
  POINT Position(const MSG &msg) const { return {msg.pt.x - origin_.x, msg.pt.y - origin_.y}; }
  void StartDrawing() {
    previousMode_ = SetROP2(dc_, R2_NOT);
    drawing_ = true;
  }
  // The drawing is over: the prompt goes, the context is given back (what is drawn stays on the screen).
  void Release() {
    kv_ShowStatusString(0);
    if (drawing_) SetROP2(dc_, previousMode_);
    ReleaseDC(window_, dc_);
    dc_ = nullptr;
    drawing_ = false;
  }
  void Line(POINT a, POINT b) const {
    MoveToEx(dc_, a.x, a.y, nullptr);
    LineTo(dc_, b.x, b.y);
  }

  HWND window_;
  HDC dc_ = nullptr;
  POINT origin_;
  RECT area_;  // the plot area in client pixels
  CursorConfinement confinement_;

 private:
  int previousMode_ = R2_COPYPEN;
  bool drawing_ = false;
};

// The message loop of the box: every message of the frame and its windows is taken and none is handled.
bool NextFrameMessage(MSG &msg) { return kv_NextTrackingMessage(msg, g_FrameWindow) && Marking::FrameInFront(); }

// The rubber band of the box: the outline from the anchor to the corner, drawn twice to erase it.
struct Band {
  const Marking &m;
  POINT anchor{}, corner{};
  bool shown = false;
  void Toggle() {
    const POINT outline[] = {{corner.x, anchor.y}, anchor, {anchor.x, corner.y}, corner, {corner.x, anchor.y}};
    MoveToEx(m.dc_, outline[0].x, outline[0].y, nullptr);
    for (int i = 1; i < 5; ++i) LineTo(m.dc_, outline[i].x, outline[i].y);
    shown = !shown;
  }
  void Erase() {
    if (shown) Toggle();
  }
};

// Marks the box; false when it was given up. start and end: the press and the release less the client origin.
bool MarkBox(Marking &m, POINT &start, POINT &end) {
  MSG msg;
  do {
    if (!NextFrameMessage(msg) || Marking::Escape(msg)) return false;
  } while (!Marking::Press(msg));
  Band band{m};
  band.anchor = m.Logical(msg);
  start = m.Position(msg);
  m.StartDrawing();
  while (NextFrameMessage(msg)) {
    if (Marking::Escape(msg)) {
      band.Erase();
      return false;
    }
    if (msg.message == WM_MOUSEMOVE) {
      band.Erase();
      band.corner = m.Logical(msg);
      band.Toggle();
    } else if (msg.message == WM_LBUTTONUP) {
      band.Erase();
      m.Release();
      end = m.Position(msg);
      return true;
    }
  }
  return false;  // another program came to the front: the band stays until the window is painted
}

// The lines of the range: where the press went down and where the pointer is.
struct RangeLines {
  Marking &m;
  bool vertical;    // the X axis runs up the plot: the lines run across it
  int pressed = 0;  // 0 before the press, 1 after it, 2 once the line at the anchor is drawn
  LONG anchor = 0, current = 0;
  bool moving = false;  // the line at current is drawn

  LONG Along(POINT p) const {
    return vertical ? std::clamp(p.y, m.area_.top, m.area_.bottom) : std::clamp(p.x, m.area_.left, m.area_.right);
  }
  void Draw(LONG at) const {
    const RECT &a = m.area_;
    if (vertical)
      m.Line({a.left, at}, {a.right - 1, at});
    else
      m.Line({at, a.top}, {at, a.bottom - 1});
  }
  // Takes the moves until the release; false when another program came to the front.
  bool Follow(LONG &start, LONG &end) {
    MSG msg;
    m.StartDrawing();
    while (kv_NextTrackingMessage(msg)) {
      if (!Marking::FrameInFront()) return false;
      if (Marking::Press(msg) && pressed == 0) {
        pressed = 1;
        anchor = start = Along(m.Logical(msg));
      } else if (msg.message == WM_MOUSEMOVE) {
        if (pressed == 1) {
          Draw(anchor);
          pressed = 2;
        }
        if (moving) Draw(current);
        current = Along(m.Logical(msg));
        Draw(current);
        moving = true;
      } else if (msg.message == WM_LBUTTONUP) {
        m.Release();
        end = Along(m.Logical(msg));
        return true;
      } else {
        m.confinement_.Dispatch(msg);
      }
    }
    return false;
  }
  // After the report: the lines drawn are drawn once more, which removes them.
  void Remove() {
    if (!moving) return;
    m.dc_ = GetDC(m.window_);
    m.StartDrawing();
    Draw(anchor);
    if (pressed == 2) Draw(current);
    m.Release();
  }
};

// Waits for the press, or a move, that starts the range; false when another program came to the front.
bool WaitForRange(RangeLines &lines, LONG &start) {
  MSG msg;
  while (kv_NextTrackingMessage(msg)) {
    if (!Marking::FrameInFront()) return false;
    if (Marking::Press(msg) || msg.message == WM_MOUSEMOVE) {
      lines.pressed = Marking::Press(msg) ? 1 : 0;
      lines.anchor = start = lines.Along(lines.m.Logical(msg));
      return true;
    }
    lines.m.confinement_.Dispatch(msg);
  }
  return false;
}

}  // namespace

void kv_StatisticsInRange() {
  if (kv_CheckMousePresent(g_FrameWindow) == 0) return;
  g_PeaksDialogRect = {0, 0, 0, 0};
  const int n = g_ActiveDocument;
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->DocumentKind != kKindXY || !IsWindow(g_DocumentWindows[n])) return;
  const bool vertical = doc->Drawn.AxesSwapped != 0;
  Marking m(*doc, g_DocumentWindows[n], "Click and drag to define range in X",
            LoadCursorA(nullptr, vertical ? IDC_SIZENS : IDC_SIZEWE));
  RangeLines lines{m, vertical};
  LONG start = 0, end = 0;
  if (!WaitForRange(lines, start) || !lines.Follow(start, end)) return;
  m.confinement_.End();  // the report takes the pointer anywhere
  if (start != end) {
    const double xa = kv_PlotToDataX(n, start - 1), xb = kv_PlotToDataX(n, end + 1);
    const bool ascending = doc->Settled.ExtentXLow <= doc->Settled.ExtentXHigh;
    const double lo = ascending ? std::min(xa, xb) : std::max(xa, xb),
                 hi = ascending ? std::max(xa, xb) : std::min(xa, xb);
    kv_ShowPeaksReport(g_FrameWindow, n,
                       [n, lo, hi](std::string &r) { return kv_RangeStatisticsReport(n, lo, hi, r); });
  }
  lines.Remove();
}

void kv_StatisticsInBox() {
  if (kv_CheckMousePresent(g_FrameWindow) == 0) return;
  g_PeaksDialogRect = {0, 0, 0, 0};
  const int n = g_ActiveDocument;
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->Settled.View3D != 0 || !IsWindow(g_DocumentWindows[n])) return;
  const int kind = doc->DocumentKind;
  if (!kv_KindTraits(kind).contourMap) return;
  HCURSOR plus = LoadCursorA(kv_Setup().Instance, "PLUS9");
  if (plus == nullptr) winport_log("The cursor resource PLUS9 is missing; the box is marked under the arrow");
  Marking m(*doc, g_DocumentWindows[n], "Click and drag to define a box",
            plus != nullptr ? plus : kv_Cursors().ArrowCursor);
  POINT start{}, end{};
  if (!MarkBox(m, start, end) || start.x == end.x || start.y == end.y) return;
  m.confinement_.End();  // the report takes the pointer anywhere
  double x1 = kv_PlotToDataX(n, start.x), x2 = kv_PlotToDataX(n, end.x);
  double y1 = kv_PlotToDataY(n, 1, start.y), y2 = kv_PlotToDataY(n, 1, end.y);
  if (doc->ScaleFactorX < 0)
    x1 = doc->Settled.ExtentXHigh + doc->Settled.ExtentXLow - x1,
    x2 = doc->Settled.ExtentXHigh + doc->Settled.ExtentXLow - x2;
  if (doc->ScaleFactorY < 0)
    y1 = doc->Settled.ExtentYHigh[1] + doc->Settled.ExtentYLow[1] - y1,
    y2 = doc->Settled.ExtentYHigh[1] + doc->Settled.ExtentYLow[1] - y2;
  kv_ShowPeaksReport(g_FrameWindow, n, [=](std::string &r) {
    return kv_BoxStatisticsReport(n, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), r);
  });
}

}  // namespace kv_menucommands
