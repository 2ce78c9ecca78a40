// Every command a person can reach goes through the frame's own dispatch to a handler: the items of the six menu
// bars, of the document window's context menus in every place that opens one, and the toolbar's buttons. None ends
// in a log line that its handler is not built or that it is not carried out.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "dialog_driver.h"
#include "document_mouse_fixture.h"
#include "support/command_ids.h"
#include "menucommands/menu_update.h"
#include "toolbar/toolbar.h"
#include "popup_menu_watch.h"
#include "pictures/image_library.h"
#include "heldpictures/held_pictures.h"
#include "support/help.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/window_calls.h"
#include "text/note_chain.h"
#include "undo/undo.h"
#include "files/picture_files.h"

namespace {

bool Closes(UINT id) { return id == IDM_CLOSE || id == IDM_EXIT; }

class CommandSweepTest : public DocumentMouseTest {
 protected:
  // The desktop's opener does nothing, and files the commands write land in the test's home.
  void BeforeStart() override {
    const char *path = std::getenv("PATH");
    saved_path_ = path == nullptr ? "" : path;
    const std::string bin = home_ + "/bin";
    mkdir(bin.c_str(), 0755);
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nexit 0\n";
    chmod((bin + "/xdg-open").c_str(), 0755);
    setenv("PATH", bin.c_str(), 1);
    char folder[PATH_MAX] = "";
    if (getcwd(folder, sizeof folder) != nullptr) saved_folder_ = folder;
    ASSERT_EQ(chdir(home_.c_str()), 0);
  }
  void TearDown() override {
    PlotDocument *doc = kv_Document(1);
    if (doc != nullptr) {
      kv_DeleteDocumentPictures(*doc);
      doc->NumPlacedImages = 0;
      doc->GridData = nullptr;
    }
    kv_UndoPurgeFiles(1);
    DocumentMouseTest::TearDown();
    setenv("PATH", saved_path_.c_str(), 1);
    if (!saved_folder_.empty()) { EXPECT_EQ(chdir(saved_folder_.c_str()), 0); }
  }

  // Carries out the command as its item sends it (a press and a release queued first for the commands that wait
  // for them on the plot; help mode left again after the help button) and fails on a line that leaves it undone.
  void Run(UINT id) {
    SCOPED_TRACE(id);
    const size_t mark = LayerLog().size();
    if (id == IDM_ZOOMIN || id == IDM_PEAKSINRANGE) Click();
    {
      DialogDriver driver;  // every dialog answered with its default button
      Command(id);
      Pump();
    }
    if (g_HelpMode != 0) Command(IDM_CONTEXTHELP);
    ExpectCarriedOut(mark);
  }
  // A click in the middle of the plot queued for a command that waits for one.
  void Click() {
    Sleep(GetDoubleClickTime() + 20);  // apart from the click before
    MoveTo(Middle());
    Button(true);
    Button(false);
  }
  void ExpectCarriedOut(size_t mark) const {
    const std::string log = LayerLog().substr(mark);
    EXPECT_EQ(log.find("not built"), std::string::npos) << log;
    EXPECT_EQ(log.find("not carried out"), std::string::npos) << log;
  }

  // The ids of the menu a right click at the client point opens (the menu then closed without a choice).
  std::vector<UINT> ContextMenuAt(POINT at) {
    PopupMenuWatch watch(frame_);
    RightClickChoose(at, 0);
    return watch.Ids();
  }

  // Document 1 as the fixture drew it, of the kind and scale given, with a label on its third point, a note, a
  // custom label on the X axis and a picture, all drawn.
  void Annotated(int32_t kind, uint8_t scale, int32_t view3d) {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindXY;
    d.ScaleType = scale;
    d.Settled.View3D = 0;
    d.LegendFlags = 0;
    d.Caption = 1;
    std::strcpy(d.Title1, "Title");
    kv_GrowPointLabels(1);
    kv_InitPointLabel(d.LabelData[0]);
    std::memcpy(d.LabelData[0].Template, "Peak", 4);
    d.LabelData[0].Curve = 1, d.LabelData[0].Point = 3;
    d.NumPointLabels = 1;
    if (kv_FindNote(1, 1) == 0) {
      uint32_t note = 0;
      int count = 0;
      ASSERT_NE(kv_AddNote(1, note, count), 0);
      NoteRecord &record = *kv_NoteAt(note);
      std::strcpy(record.Text, "A note");
      record.Flags = kNoteHasText;
      record.PosX = 0.6, record.PosY = 0.8;
    }
    std::snprintf(d.AxisTextLabels[1].Text, sizeof d.AxisTextLabels[1].Text, "Mark");
    d.AxisTextLabels[1].Axis = 0;
    d.AxisTextLabels[1].Value = (d.Settled.ExtentXLow + d.Settled.ExtentXHigh) / 2;
    d.NumAxisTextLabels = 1;
    PlacedImage &p = d.Settled.PlacedImages[1];
    if (p.ImageHandle == 0) {
      const std::string path = home_ + "/picture.png";
      FIBITMAP *bitmap = FreeImage_Allocate(8, 8, 24);
      FreeImage_Save(FIF_PNG, bitmap, path.c_str());
      FreeImage_Unload(bitmap);
      p = PlacedImage{};
      std::snprintf(p.ImagePath, sizeof p.ImagePath, "%s", path.c_str());
      kv_GetDIB_(nullptr, p.ImageHandle, p.ImagePath);
      p.Opacity = 255;
      p.ImageX = p.ImageY = 0.1;
      p.ImageWidth = p.ImageHeight = 0.2;
      d.NumPlacedImages = 1;
    }
    Draw();
    d.DocumentKind = kind;
    d.Settled.View3D = view3d;
  }

  // The commands of the menu opened at the client point, each carried out; `mark` is an item that tells the menu.
  void RunContextMenu(const char *place, POINT at, UINT mark) {
    SCOPED_TRACE(place);
    const std::vector<UINT> ids = ContextMenuAt(at);
    ASSERT_NE(std::find(ids.begin(), ids.end(), mark), ids.end());
    for (UINT id : ids) Run(id);
  }

  std::string saved_path_, saved_folder_;
};

bool Drawn(const RECT &r) { return r.right > r.left && r.bottom > r.top; }

TEST_F(CommandSweepTest, EveryItemOfTheSixMenuBarsIsCarriedOut) {
  std::vector<double> grid = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Bar {
    int menu;
    int32_t kind;
  };
  std::vector<UINT> closing;
  for (const Bar &bar :
       {Bar{kMenuXY, kKindXY}, Bar{kMenuContour, kKindGrid}, Bar{kMenuOneD, kKindOneD}, Bar{kMenuScatter, kKindXYZSets},
        Bar{kMenuFourD, kKindXYZV}, Bar{kMenuScatter4D, kKindXYZVSets}}) {
    SCOPED_TRACE(bar.menu);
    std::vector<MenuItem> items;
    CollectMenuItems(kv_FrameMenus().Menus[bar.menu], items);
    std::vector<UINT> ids;
    for (const MenuItem &item : items) ids.push_back(item.id);
    ASSERT_GT(ids.size(), 20u);
    for (UINT id : ids) {
      if (Closes(id)) {
        closing.push_back(id);
        continue;
      }
      PlotDocument &d = Doc();
      d.DocumentKind = bar.kind;
      if (bar.kind == kKindGrid) {
        d.GridNx = d.GridNy = 2;
        d.GridXMin = d.GridYMin = 0;
        d.GridXMax = d.GridYMax = 40;
        d.GridData = grid.data();
      }
      Run(id);
    }
    Doc().GridData = nullptr;
    Doc().DocumentKind = kKindXY;
  }
  // Last, the items that close the document and the program.
  for (UINT id : {IDM_CLOSE, IDM_EXIT}) {
    ASSERT_NE(std::find(closing.begin(), closing.end(), id), closing.end()) << id;
    const size_t mark = LayerLog().size();
    Command(id);
    Pump();
    ExpectCarriedOut(mark);
  }
  EXPECT_FALSE(kv_WindowExists(frame_));
}

TEST_F(CommandSweepTest, EveryItemOfTheContextMenusIsCarriedOut) {
  const auto xy = [this](uint8_t scale) { Annotated(kKindXY, scale, 0); };
  xy(1);
  RunContextMenu("legend", Centre(Doc().Drawn.LegendBox), 4370);
  xy(2);
  RunContextMenu("plot area of a log plot", Middle(), 4216);
  for (int axis : {0, 1}) {
    xy(1);
    const RECT &r = Doc().Drawn.AxisHitRects[axis];
    ASSERT_TRUE(Drawn(r)) << axis;
    // A quarter along the axis: the custom label stands at the middle of the X axis.
    const POINT quarter{r.left + (r.right - r.left) / 4, r.top + (r.bottom - r.top) / 4};
    RunContextMenu(axis == 0 ? "X axis" : "Y axis", quarter, 4409);
  }
  xy(1);
  ASSERT_TRUE(Drawn(Doc().Drawn.LayoutRect[1]));
  RunContextMenu("title", Centre(Doc().Drawn.LayoutRect[1]), 4201);
  xy(1);
  ASSERT_TRUE(Drawn(Doc().Drawn.LayoutRect[0]));
  RunContextMenu("caption", Centre(Doc().Drawn.LayoutRect[0]), IDM_PRINTCAPTION);
  xy(1);
  RunContextMenu("point label", Centre(kv_DrawnLabelBox(Doc(), 0)), 4401);
  xy(1);
  RunContextMenu("note", Centre(kv_DrawnNoteBox(Doc(), kv_FindNote(1, 1))), 4389);
  xy(1);
  ASSERT_TRUE(Drawn(Doc().Drawn.AxisLabelHitRects[1]));
  RunContextMenu("custom axis label", Centre(Doc().Drawn.AxisLabelHitRects[1]), 4407);
  xy(1);
  ASSERT_TRUE(Drawn(Doc().Settled.PlacedImages[1].ScreenRect));
  RunContextMenu("picture", Centre(Doc().Settled.PlacedImages[1].ScreenRect), 4539);

  // Documents of the other kinds (the XY drawing's places kept): the legend's menu of a contour plot, the Z axis
  // of a flat one, and the menu of each kind around the plot.
  Annotated(kKindGrid, 1, 0);
  RunContextMenu("legend of a contour plot", Centre(Doc().Drawn.LegendBox), 4535);
  Annotated(kKindGrid, 1, 0);
  Doc().Drawn.AxisHitRects[2] = RECT{1, 1, 9, 9};
  RunContextMenu("Z axis of a contour plot", {4, 4}, 4507);
  const struct {
    const char *place;
    int32_t kind, view3d;
    UINT mark;
  } kinds[] = {{"one-dimensional", kKindOneD, 0, 4257},
               {"grid in 3D", kKindGrid, 1, 4528},
               {"points in 3D", kKindScattered, 1, 4530},
               {"XYZ data sets", kKindXYZSets, 0, 4237},
               {"XYZV points", kKindXYZV, 0, 4252}};
  for (const auto &k : kinds) {
    Annotated(k.kind, 1, k.view3d);
    RunContextMenu(k.place, {1, 1}, k.mark);
  }
}

TEST_F(CommandSweepTest, EveryToolbarButtonIsCarriedOut) {
  kv_UpdateMenus();
  int clicked = 0;
  for (int n = 1; n <= kToolButtons; ++n) {
    SCOPED_TRACE(n);
    HWND button = kv_ToolbarWindows().ToolButtons[n].Window;
    ASSERT_NE(button, nullptr);
    if (!IsWindowEnabled(button)) continue;
    const size_t mark = LayerLog().size();
    if (kv_ToolbarWindows().ToolButtons[n].Command == IDM_ZOOMIN ||
        kv_ToolbarWindows().ToolButtons[n].Command == IDM_PEAKSINRANGE)
      Click();
    {
      DialogDriver driver;
      SendMessageA(button, BM_CLICK, 0, 0);
      Pump();
    }
    if (g_HelpMode != 0) Command(IDM_CONTEXTHELP);
    ExpectCarriedOut(mark);
    ++clicked;
    if (Doc().NumCurves < 1) Plotted();  // Erase took the curve away
    kv_UpdateMenus();
  }
  EXPECT_EQ(clicked, kToolButtons);  // a document with data: every button is enabled
}

}  // namespace
