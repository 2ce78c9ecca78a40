// The Text and Options menus of every menu bar: each item is carried out or opens its dialog box; the direct
// commands change what they name, with their undo steps.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "axes/serial_dates.h"
#include "dialog_driver.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "menucommands/menu_update.h"
#include "frame_fixture.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"

namespace {

// Sends menu commands to a running frame with document 1 as the target and judges them by the
// dialogs that open, the document's fields, the Undo item's text and the layer's log. One test
// sweeps the items found in the menus themselves, table-driven tests pair a command with the
// dialog or change expected of it, and the rest fill in a dialog and press its buttons. The log
// keeps growing, so tests note its length before a command and read only what follows. The fixture
// turns undo on for each test and puts the former global setting back afterwards.
class TextOptionsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    allow_undo_ = g_AllowUndo;
    g_AllowUndo = 1;
    Doc().NumCurves = 2;
  }
  void TearDown() override {
    g_AllowUndo = allow_undo_;
    FrameTest::TearDown();
  }
  static PlotDocument &Doc() { return *kv_Document(1); }
  // What the layer's log received since the mark.
  std::string LogSince(size_t mark) const { return LayerLog().substr(mark); }
  int allow_undo_ = 0;
};

// The command ids of the pop-up and of every pop-up inside it.
void CollectIds(HMENU menu, std::vector<UINT> &ids) {
  for (int k = 0; k < GetMenuItemCount(menu); ++k) {
    // A pop-up has no command of its own, so its items are collected in its place, to any depth.
    if (HMENU sub = GetSubMenu(menu, k); sub != nullptr) {
      CollectIds(sub, ids);
      continue;
    }
    const UINT id = GetMenuItemID(menu, k);
    // GetMenuItemID gives 0 for a separator and -1 for an item without an id; neither can be sent
    // as a command.
    if (id != 0 && id != static_cast<UINT>(-1)) ids.push_back(id);
  }
}

// Captions are compared whole, ampersand included, so a renamed menu drops out of the list. The
// caller's check for more than five ids keeps an empty list from passing as a successful sweep.
std::vector<UINT> TextAndOptionsIds(HMENU bar) {
  std::vector<UINT> ids;
  for (int k = 0; k < GetMenuItemCount(bar); ++k) {
    char text[32] = "";
    GetMenuStringA(bar, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
    if (std::strcmp(text, "&Text") == 0 || std::strcmp(text, "&Options") == 0) CollectIds(GetSubMenu(bar, k), ids);
  }
  return ids;
}

// Esc: LEGEND3 has no Cancel button.
void Escape(DialogControls &d) { SendMessageA(d.window(), WM_COMMAND, IDCANCEL, 0); }

TEST_F(TextOptionsTest, EveryTextAndOptionsItemOfEveryMenuIsCarriedOut) {
  struct Bar {
    int menu;
    int32_t kind;
  };
  for (const Bar &bar : {Bar{kMenuXY, kKindXY}, Bar{kMenuContour, kKindGrid}, Bar{kMenuScatter, kKindXYZSets},
                         Bar{kMenuOneD, kKindOneD}, Bar{kMenuFourD, kKindXYZV}, Bar{kMenuScatter4D, kKindXYZVSets}}) {
    const std::vector<UINT> ids = TextAndOptionsIds(kv_FrameMenus().Menus[bar.menu]);
    ASSERT_GT(ids.size(), 5u) << bar.menu;
    for (const UINT id : ids) {
      SCOPED_TRACE(std::to_string(bar.menu) + ": " + std::to_string(id));
      // Kind and scale are set again for every item, since the command before may have changed
      // them.
      Doc().DocumentKind = bar.kind;
      Doc().ScaleType = 5;  // a scale with its own options, never the one a scale command asks for first
      const size_t mark = LayerLog().size();
      DialogDriver driver;  // the text dialogs cancelled, every other answered with its default button
      for (const char *name : {"TITLES", "LEGEND", "LEGEND1D", "LEGEND3", "KORVEXFONT", "NOTE", "LABELPOINTS2"})
        driver.When(name, Escape);
      Command(id);
      // Messages the command posted are handled before the log is read, so a refusal that comes
      // late is still seen.
      Pump();
      const std::string log = LogSince(mark);
      char unhandled[64];
      // This must match the frame's log line word for word. The test passes when the text is
      // absent, so a change of wording on one side alone would let it pass without checking
      // anything.
      std::snprintf(unhandled, sizeof unhandled, "Frame command %u is not carried out", id);
      EXPECT_EQ(log.find(unhandled), std::string::npos) << log;
    }
  }
}

// A row that leaves out the scale runs with scale type 1, the linear one. The name serves only to
// identify the row in a failure.
struct DialogCase {
  const char *name;
  int32_t kind;
  UINT id;
  const char *dialog;
  uint8_t scale = 1;
};

// The same command can lead to different dialogs. IDM_SCALEOPTIONS opens POLAROPTIONS at scale 8
// but TRIPARTITEUNITS at scale 5, and IDM_EXTENTS opens MANUALSCALE, MSCALETRI or MSCALE3D
// depending on scale and kind.
TEST_F(TextOptionsTest, CommandsOpenTheDialogOfTheDocumentsKindAndScale) {
  const std::vector<DialogCase> cases = {
      {"titles", kKindXY, IDM_TITLES, "TITLES"},
      {"new custom axis label", kKindXY, 4200, "XLABEL"},
      {"symbols of curves", kKindXY, IDM_SYMBOLS, "SYMBOLS"},
      {"symbols of data sets", kKindXYZSets, IDM_SYMBOLS, "SYMBOLS3"},
      {"symbols of XYZV sets", kKindXYZVSets, IDM_SYMBOLS, "SYMBOLS3"},
      {"a title area", kKindXY, 4204, "TITLES"},
      {"XY legend", kKindXY, IDM_LEGEND, "LEGEND"},
      {"one-dimensional legend", kKindOneD, IDM_LEGEND, "LEGEND1D"},
      {"legend of data sets", kKindXYZSets, IDM_LEGEND, "LEGEND3"},
      {"legend of XYZV sets", kKindXYZVSets, IDM_LEGEND, "LEGEND3"},
      {"fonts", kKindXY, IDM_FONTS, "KORVEXFONT"},
      {"notes", kKindXY, IDM_NOTE, "NOTE"},
      {"point labels", kKindXY, IDM_LABELPOINTS, "LABELPOINTS2"},
      {"polar options", kKindXY, IDM_SCALEOPTIONS, "POLAROPTIONS", 8},
      {"probability options", kKindXY, IDM_SCALEOPTIONS, "PROBFLAGS", 11},
      {"extents", kKindXY, IDM_EXTENTS, "MANUALSCALE"},
      {"tick marks", kKindXY, IDM_TICKMARKS, "TICKMARKS"},
      {"number formats", kKindOneD, IDM_NUMBERFORMATS, "NUMBERFORMATS"},
      {"tripartite units", kKindXY, IDM_SCALEOPTIONS, "TRIPARTITEUNITS", 5},
      {"triangle options", kKindXY, IDM_SCALEOPTIONS, "TRIANGLEFLAGS", 14},
      {"extents of a triangle plot", kKindXY, IDM_EXTENTS, "MSCALETRI", 14},
      {"contour options", kKindGrid, IDM_CONTOUROPTIONS, "CONTOUR"},
      {"contour options of scattered points", kKindScattered, IDM_CONTOUROPTIONS, "CONTOUR"},
      {"scatter options", kKindXYZSets, IDM_CONTOUROPTIONS, "SCATTER"},
      {"4D scatter options", kKindXYZVSets, IDM_CONTOUROPTIONS, "SCATTER"},
      {"3D extents of a grid", kKindGrid, IDM_EXTENTS, "MSCALE3D"},
      {"3D extents of data sets", kKindXYZSets, IDM_EXTENTS, "MSCALE3D"},
  };
  for (const DialogCase &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().DocumentKind = c.kind;
    Doc().ScaleType = c.scale;
    std::string focused;
    DialogDriver driver;
    driver.When(c.dialog, [&focused](DialogControls &d) {
      // The focus has to be read while the dialog is still up. If none of these controls has it,
      // the string stays empty; only command 4204 is held to a particular field, 147.
      for (int id = 144; id <= 152; ++id)
        if (d.HasFocus(id)) focused = std::to_string(id);
      Escape(d);
    });
    Command(c.id);
    // Comparing the whole list also catches a second dialog opening after the expected one; the 0
    // is the result of leaving with Esc.
    EXPECT_EQ(driver.Results(), std::vector<std::string>{std::string(c.dialog) + " 0"});
    if (c.id == 4204) { EXPECT_EQ(focused, "147"); }
  }
}

TEST_F(TextOptionsTest, TitlesOkMarksTheDocumentAndUndoesAsOneStep) {
  Doc().Changed = 0;
  DialogDriver driver;
  driver.When("TITLES", [](DialogControls &d) {
    d.SetText(144, "Pressure");
    d.Press(IDOK);
  });
  Command(IDM_TITLES);
  // The length is given, so exactly the eight letters of "Pressure" are compared and no terminator
  // is needed after them.
  EXPECT_EQ(std::string(Doc().Title1, 8), "Pressure");
  EXPECT_EQ(Doc().Changed, 1);
  EXPECT_EQ(MenuText(IDM_UNDO), "&Undo Titles\tCtrl+Z");
  Command(IDM_UNDO);
  EXPECT_NE(std::string(Doc().Title1, 8), "Pressure");
}

TEST_F(TextOptionsTest, ExtentsOkBecomesWhatZoomBackReturnsTo) {
  Doc().DocumentKind = kKindXY;
  Doc().ScaleType = 1;
  // Starts at 0 because the last check expects 0 again after the undo.
  Doc().ManualScaleFlags = 0;
  Doc().Settled.ExtentYLow[1] = 0;
  Doc().Settled.ExtentYHigh[1] = 5;
  Doc().TickMethod = 0;
  Doc().UserSize = 0;
  Doc().Changed = 0;
  DialogDriver driver;
  driver.When("MANUALSCALE", [](DialogControls &d) {
    d.Check(300, true);
    d.SetText(144, "2");
    d.SetText(145, "7");
    d.Press(IDOK);
  });
  Command(IDM_EXTENTS);
  EXPECT_EQ(Doc().WorkingXLow, 2);
  EXPECT_EQ(Doc().WorkingXHigh, 7);
  EXPECT_EQ(Doc().Changed, 1);
  EXPECT_EQ(MenuText(IDM_UNDO), "&Undo Extents/Intervals/Size\tCtrl+Z");
  Command(IDM_UNDO);
  EXPECT_EQ(Doc().ManualScaleFlags, 0);
}

// The largest size asked is the work area; the window may get less, and the fields then show what it got.
TEST_F(TextOptionsTest, ClientAreaSizesTheDocumentWindowWithinItsLimits) {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  struct Case {
    const char *width, *height;
    LONG client_width, client_height;
    bool exact;
  };
  // A request for 50 x 50 is raised to 120 x 120, 300 x 200 is taken as it is, and 99999 is held
  // to the work area, where only bounds can be checked.
  for (const Case &c : {Case{"50", "50", 120, 120, true}, Case{"300", "200", 300, 200, true},
                        Case{"99999", "99999", area.right - area.left, area.bottom - area.top, false}}) {
    SCOPED_TRACE(c.width);
    RECT client{};
    DialogDriver driver;
    driver.When("CLIENTAREA", [&](DialogControls &d) {
      d.SetText(144, c.width);
      d.SetText(145, c.height);
      d.Press(16);
      // Read after button 16 and before OK, so the fields are compared with the size the window
      // really got. A client rectangle starts at 0,0, which makes right and bottom its width and
      // height.
      GetClientRect(g_DocumentWindows[1], &client);
      EXPECT_EQ(d.Text(144), std::to_string(client.right));
      EXPECT_EQ(d.Text(145), std::to_string(client.bottom));
      d.Press(IDOK);
    });
    Command(IDM_CLIENTAREA);
    EXPECT_EQ(driver.Results(), std::vector<std::string>{"CLIENTAREA 1"});
    if (c.exact) {
      EXPECT_EQ(client.right, c.client_width);
      EXPECT_EQ(client.bottom, c.client_height);
    } else {
      // The case before left the window 300 wide, so a larger width shows that it grew. This ties
      // the check to the order of the cases.
      EXPECT_GT(client.right, 300);
      EXPECT_LE(client.right, c.client_width);
      EXPECT_LE(client.bottom, c.client_height);
    }
  }
}

// The before function prepares the document, and after tests it once the command has run. Commands
// that find nothing to change expect no undo entry and no changed mark; the print caption expects
// neither although its field does change.
struct DirectCase {
  const char *name;
  std::function<void(PlotDocument &)> before;
  UINT id;
  std::function<bool(const PlotDocument &)> after;
  int undo_entries;
  int32_t changed;
};

TEST_F(TextOptionsTest, DirectCommandsChangeWhatTheyNameWithTheirUndoSteps) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Date holds a serial day number and 0 stands for no date, so the command turns 0 into today's
  // number and 500 back into 0.
  const int32_t today = kv_DateToSerial(now.wMonth, now.wDay, now.wYear);
  const std::vector<DirectCase> cases = {
      {"date on", [](PlotDocument &d) { d.Date = 0; }, IDM_DATE,
       [today](const PlotDocument &d) { return d.Date == today; }, 1, 1},
      {"date off", [](PlotDocument &d) { d.Date = 500; }, IDM_DATE, [](const PlotDocument &d) { return d.Date == 0; },
       1, 1},
      {"print caption", [](PlotDocument &d) { d.Caption = 0; }, IDM_PRINTCAPTION,
       [](const PlotDocument &d) { return d.Caption == 1; }, 0, 0},
      {"log ticks unchanged still a step", [](PlotDocument &d) { d.LogTicks = 1; }, IDM_LOGTICKS_FIVES,
       [](const PlotDocument &d) { return d.LogTicks == 1; }, 1, 1},
      {"same scale type", [](PlotDocument &d) { d.ScaleType = 4; }, IDM_SCALE_LOGLOG,
       [](const PlotDocument &d) { return d.ScaleType == kLogLogScale; }, 0, 0},
      {"new scale type", [](PlotDocument &d) { d.ScaleType = 1; }, IDM_SCALE_LINLOG,
       [](const PlotDocument &d) { return d.ScaleType == kLinearLogScale; }, 1, 1},
      {"dot graph", [](PlotDocument &d) { d.DocumentKind = kKindOneD, d.stat_plottype = 0; }, IDM_DOTGRAPH,
       [](const PlotDocument &d) { return d.stat_plottype == 1; }, 1, 1},
      {"same plot type", [](PlotDocument &d) { d.DocumentKind = kKindOneD, d.stat_plottype = 1; }, IDM_DOTGRAPH,
       [](const PlotDocument &d) { return d.stat_plottype == 1; }, 0, 0},
      {"scatter plot",
       [](PlotDocument &d) {
         d.LineType[1] = 1, d.SymbolType[1] = 0, d.LineType[2] = 3, d.SymbolType[2] = 0;
         d.OutlineSymbols = 0;
       },
       4275,
       [](const PlotDocument &d) {
         // Both curves lose their lines and, having no symbol, get 288. Entry 100 lies beyond the
         // two curves in use, so the symbol must reach unused entries too.
         return d.LineType[1] == 0 && d.LineType[2] == 0 && d.SymbolType[1] == 288 && d.SymbolType[2] == 288 &&
                d.SymbolType[100] == 288 && d.OutlineSymbols == 1;
       },
       1, 1},
      {"scatter plot keeps symbols", [](PlotDocument &d) { d.SymbolType[2] = 5, d.OutlineSymbols = 0; }, 4275,
       [](const PlotDocument &d) { return d.SymbolType[2] == 5 && d.SymbolType[1] == 288 && d.OutlineSymbols == 0; }, 1,
       1},
      {"scale options of a linear plot", [](PlotDocument &d) { d.ScaleType = 1; }, IDM_SCALEOPTIONS,
       [](const PlotDocument &d) { return d.ScaleType == kLinearScale; }, 0, 0},
  };
  for (const DirectCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The expected undo counts are absolute, so entries left by earlier cases must go first.
    kv_UndoPurgeFiles(1);
    Doc().DocumentKind = kKindXY;
    // Runs after the kind is set, so that the dot graph rows can replace XY by the one-dimensional
    // kind. Other fields carry over from row to row: SymbolType[1] is already 288 when the row
    // that keeps symbols begins.
    c.before(Doc());
    // Cleared after the preparation, so that a mark found later comes from the command.
    Doc().Changed = 0;
    const size_t mark = LayerLog().size();
    Command(c.id);
    Pump();
    EXPECT_TRUE(c.after(Doc()));
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, c.undo_entries);
    EXPECT_EQ(Doc().Changed, c.changed);
    // Searched without an id, so a refusal of any command in this stretch of the log fails the
    // case.
    EXPECT_EQ(LogSince(mark).find("is not carried out"), std::string::npos);
  }
}

}  // namespace
