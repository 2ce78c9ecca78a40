// The NOTE and NOTEARROWS dialogs driven headless: each control to its note field, the list, adding and removing,
// plot clicks into the location and leader fields, OK's tidying and Cancel's undo.
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "axes/length_units.h"
#include "dialog_driver.h"
#include "dialog_layout.h"
#include "dialogs/plot_pick.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "notedialogs/note_dialog.h"
#include "notedialogs/note_dialog_ids.h"
#include "support/program_setup.h"
#include "support/preferences.h"
#include "text/key_notes.h"
#include "text/note_chain.h"
#include "text/notes.h"
#include "undo/undo.h"

namespace {

// Works on document 1, an XY-like plot whose axes run from 0 to 10 and from 0 to 100, which gives
// round numbers for plot clicks: the point 5, 50 is 0.5, 0.5 in plot space. The helpers build
// notes directly in the chain, without the dialog, so a test starts from a known set.
class NoteDialogTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterColorPickerClasses();
    // Without undo switched on, the tests that step back after OK would have nothing to undo.
    g_AllowUndo = 1;
    // The arrow dimension test expects lengths shown with an inch mark.
    g_LengthUnit = kLengthInches;
    PlotDocument &d = Doc();
    d.NumCurves = 1;
    d.ScaleType = 1;
    d.bkColor = d.bkPlotColor = -1;
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 100;
  }
  void TearDown() override {
    kv_DeleteAllNotes(1);
    kv_UndoPurgeFiles(1);
    DocumentTest::TearDown();
  }

  static PlotDocument &Doc() { return *g_DocTable[1]; }
  // The text is copied without a bound, so it must fit the note's field. A failed ASSERT here
  // leaves this helper but not the test that called it. Empty text leaves the flags as kv_AddNote
  // made them.
  static void AddNote(const char *text) {
    uint32_t handle = 0;
    int count = 0;
    ASSERT_NE(kv_AddNote(1, handle, count), 0);
    NoteRecord *note = kv_NoteAt(handle);
    std::strcpy(note->Text, text);
    if (text[0] != '\0') note->Flags = kNoteHasText;
  }
  // Counts from 1 and dereferences at once, so the note must exist.
  static NoteRecord &Note(int k) { return *kv_NoteAt(kv_FindNote(1, k)); }
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    kv_ForEachNote(Doc(), [&](NoteRecord &note, uint32_t) { texts.emplace_back(note.Text); });
    return texts;
  }
  static INT_PTR Open(int note = 0) { return kv_OpenNoteDialog(1, nullptr, note); }
};

// One edit made in the open dialog and the condition the stored note must meet after OK.
struct FieldCase {
  const char *name;
  std::function<void(DialogControls &)> steps;
  std::function<bool(const NoteRecord &)> holds;
};

// Each case changes one thing in the first of two notes, presses OK, checks the record, then
// undoes it. The flags are compared whole, so a control that also disturbed another bit would fail
// its case.
TEST_F(NoteDialogTest, EachControlReachesItsNoteFieldAndUndoPutsTheNoteBack) {
  const std::vector<FieldCase> cases = {
      {"text", [](DialogControls &d) { d.SetText(IDC_NOTE_TEXT, "Two\r\nlines"); },
       [](const NoteRecord &n) { return std::string(n.Text) == "Two\r\nlines" && n.Flags == kNoteHasText; }},
      {"emptied text", [](DialogControls &d) { d.SetText(IDC_NOTE_TEXT, ""); },
       [](const NoteRecord &n) { return n.Text[0] == '\0' && n.Flags == 0; }},
      {"frame", [](DialogControls &d) { d.Check(IDC_NOTE_FRAME, true); },
       [](const NoteRecord &n) { return n.Flags == (kNoteHasText | kNoteFramed); }},
      {"opaque", [](DialogControls &d) { d.Check(IDC_NOTE_OPAQUE, true); },
       [](const NoteRecord &n) { return n.Flags == (kNoteHasText | kNoteOpaque); }},
      {"hidden", [](DialogControls &d) { d.Check(IDC_NOTE_HIDE, true); },
       [](const NoteRecord &n) { return n.Flags == (kNoteHasText | kNoteHidden); }},
      {"vertical", [](DialogControls &d) { d.Check(IDC_NOTE_VERTICAL, true); },
       [](const NoteRecord &n) { return n.Flags == (kNoteHasText | kNoteVertical); }},
      {"button", [](DialogControls &d) { d.Check(IDC_NOTE_BUTTON, true); },
       [](const NoteRecord &n) { return n.Flags == (kNoteHasText | kNoteButton); }},
      {"centred", [](DialogControls &d) { d.Check(IDC_NOTE_ALIGN_CENTRE, true); },
       [](const NoteRecord &n) { return n.Flags == (kNoteHasText | kNoteCentred); }},
      {"right-aligned", [](DialogControls &d) { d.Check(IDC_NOTE_ALIGN_RIGHT, true); },
       [](const NoteRecord &n) { return n.Flags == (kNoteHasText | kNoteRightAligned); }},
      {"anchor centre bottom",
       [](DialogControls &d) {
         // Centre is 1 and bottom is 8, hence the anchor 9 below; the two choices belong to
         // separate groups, so the second does not undo the first.
         d.Check(IDC_NOTE_ANCHOR_CENTRE, true);
         d.Check(IDC_NOTE_ANCHOR_BOTTOM, true);
       },
       [](const NoteRecord &n) { return n.Anchor == 9; }},
      {"anchor right middle",
       [](DialogControls &d) {
         d.Check(IDC_NOTE_ANCHOR_RIGHT, true);
         d.Check(IDC_NOTE_ANCHOR_MIDDLE, true);
       },
       [](const NoteRecord &n) { return n.Anchor == 6; }},
      {"data-space location",
       [](DialogControls &d) {
         // The Y field is given a formula, and 12 is expected back, so the stored number is the
         // result and not the typed text.
         d.Check(IDC_NOTE_DATA_SPACE, true);
         d.SetText(IDC_NOTE_X, "2.5");
         d.SetText(IDC_NOTE_Y, "=3*4");
       },
       [](const NoteRecord &n) { return n.PosX == 2.5 && n.PosY == 12 && n.Flags == (kNoteHasText | kNoteDataSpace); }},
      {"leader",
       [](DialogControls &d) {
         // The box must be checked for the target to be stored at all; the next case types a
         // target without it and expects the old 0.
         d.Check(IDC_NOTE_ARROW, true);
         d.SetText(IDC_NOTE_ARROW_X, "3");
         d.SetText(IDC_NOTE_ARROW_Y, "-4");
       },
       [](const NoteRecord &n) { return n.ArrowX == 3 && n.ArrowY == -4 && n.Flags == (kNoteHasText | kNoteArrow); }},
      {"leader target kept while unchecked", [](DialogControls &d) { d.SetText(IDC_NOTE_ARROW_X, "3"); },
       [](const NoteRecord &n) { return n.ArrowX == 0 && n.Flags == kNoteHasText; }},
      {"caption and tab stops",
       [](DialogControls &d) {
         d.SetText(IDC_NOTE_CAPTION, "Go");
         d.SetText(IDC_NOTE_TABS, "12");
       },
       [](const NoteRecord &n) { return std::strcmp(n.ButtonText, "Go") == 0 && n.TabStops == 12; }},
  };
  for (const FieldCase &c : cases) {
    SCOPED_TRACE(c.name);
    kv_DeleteAllNotes(1);
    AddNote("Before");
    AddNote("Other");
    // Throws away undo steps from the setup and the previous case, so that the step undone below
    // is the one the dialog made.
    kv_UndoPurgeFiles(1);
    DialogDriver driver;
    driver.When("NOTE", [&](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open(), 1);
    // Clearing the text makes OK drop the note, which leaves "Other" renumbered as 1. There is
    // then no first note to hand to the case's condition, so the survivor is checked instead.
    const bool emptied = Doc().NumNotes == 1;
    if (emptied) {
      EXPECT_EQ(Texts(), (std::vector<std::string>{"Other"}));
      EXPECT_EQ(Note(1).Number, 1);
    } else {
      EXPECT_TRUE(c.holds(Note(1)));
    }
    EXPECT_EQ(Doc().Changed, 1);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Note\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Before", "Other"}));
    EXPECT_EQ(Note(1).Flags, kNoteHasText);
    EXPECT_EQ(Note(1).Anchor, 0);
  }
}

// Parameters 0 and 6 name no note among the five and must fall back to the first; 2 and 5 select
// list index 1 and 4.
TEST_F(NoteDialogTest, OpensOnTheAskedNoteAndListsTheFirstLines) {
  // The texts cover the forms of a list entry: no text, short text, a line break, and 30
  // characters that are cut to 28 plus dots.
  for (const char *text : {"", "Short", "line one\r\nline two", "abcdefghijklmnopqrstuvwxyz0123", "x"}) AddNote(text);
  struct Case {
    int parameter;
    const char *shown;
  };
  for (const Case &c : {Case{0, ""}, Case{2, "Short"}, Case{5, "x"}, Case{6, ""}}) {
    SCOPED_TRACE(c.parameter);
    std::vector<std::string> entries;
    std::string shown;
    // Neither an index nor the list box's error value of -1, so a handler that never ran cannot
    // pass as a right answer.
    int chosen = -2;
    DialogDriver driver;
    driver.When("NOTE", [&](DialogControls &d) {
      entries = d.Entries(IDC_NOTE_LIST);
      shown = d.Text(IDC_NOTE_TEXT);
      chosen = d.Chosen(IDC_NOTE_LIST);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(Open(c.parameter), 0);
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Note 1", "Short", "line one...", "abcdefghijklmnopqrstuvwxyz01...", "x"}));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(chosen, c.parameter >= 1 && c.parameter <= 5 ? c.parameter - 1 : 0);
  }
}

TEST_F(NoteDialogTest, WithoutNotesOnlyTheListAndTheDocumentWideControlsAreUsableAndAddFocusesTheText) {
  std::vector<int> enabled, disabled;
  DialogDriver driver;
  driver.When("NOTE", [&](DialogControls &d) {
    for (int id : {IDC_NOTE_LIST, IDC_NOTE_ADD, IDC_NOTE_VERTICAL, IDC_NOTE_SNAP, IDC_NOTE_ARROWS, IDC_NOTE_FONT, IDOK,
                   IDCANCEL, 999})
      if (d.Enabled(id)) enabled.push_back(id);
    for (int id : {IDC_NOTE_TEXT, IDC_NOTE_REMOVE, IDC_NOTE_X, IDC_NOTE_ARROW, IDC_NOTE_FRAME, 19, IDC_NOTE_BACKGROUND,
                   IDC_NOTE_ANCHOR_LEFT, IDC_NOTE_DATA_SPACE})
      if (!d.Enabled(id)) disabled.push_back(id);
    // From here on the dialog has a note, and the controls found disabled above must come alive.
    d.Press(IDC_NOTE_ADD);
    EXPECT_TRUE(d.Enabled(IDC_NOTE_TEXT));
    EXPECT_TRUE(d.Enabled(IDC_NOTE_REMOVE));
    EXPECT_TRUE(d.Enabled(IDC_NOTE_VERTICAL));
    // The keyboard is in the new note's text, so what is typed at once is its text.
    EXPECT_EQ(GetFocus(), GetDlgItem(d.window(), IDC_NOTE_TEXT));
    // The new note's top-left corner is the plot's top-left corner: plot space 0, 0, anchored left and top.
    EXPECT_EQ(d.Text(IDC_NOTE_X), "0");
    EXPECT_EQ(d.Text(IDC_NOTE_Y), "0");
    EXPECT_TRUE(d.Checked(IDC_NOTE_PLOT_SPACE));
    EXPECT_TRUE(d.Checked(IDC_NOTE_ANCHOR_LEFT));
    EXPECT_TRUE(d.Checked(IDC_NOTE_ANCHOR_TOP));
    // A note left empty would be dropped at OK, and the checks below would have nothing to look
    // at.
    d.SetText(IDC_NOTE_TEXT, "New");
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(), 1);
  // Both lists above name nine controls, so the full count means that none was in the wrong state.
  EXPECT_EQ(enabled.size(), 9u);
  EXPECT_EQ(disabled.size(), 9u);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"New"}));
  // No caption was typed; "Note" is the one a new note starts with.
  EXPECT_STREQ(Note(1).ButtonText, "Note");
  EXPECT_EQ(kv_PackedValue(Note(1).PosX), 0.0);
  EXPECT_EQ(kv_PackedValue(Note(1).PosY), 0.0);
  EXPECT_EQ(Note(1).Anchor, 0);
  EXPECT_EQ(Note(1).Flags & kNoteDataSpace, 0);
}

// A new note stands at the corner of the plot, first in the order top left, top right, bottom left, bottom right,
// whose quarter of the plot shares the least with the legend the window shows, anchored at that corner; with the
// legend hidden, or over the whole plot, at the top left.
TEST_F(NoteDialogTest, ANewNoteStandsAtACornerTheLegendLeavesFree) {
  constexpr int kLeft = IDC_NOTE_ANCHOR_LEFT, kRight = IDC_NOTE_ANCHOR_RIGHT, kTop = IDC_NOTE_ANCHOR_TOP,
                kBottom = IDC_NOTE_ANCHOR_BOTTOM;
  const struct Case {
    const char *name;
    RECT legend;
    int32_t legendFlags;
    const char *x, *y;
    int horizontal, vertical;  // the anchor's radio buttons
  } cases[] = {
      {"legend at the top left", {110, 110, 250, 180}, 1, "1", "0", kRight, kTop},
      {"legend at the top right", {350, 110, 490, 180}, 1, "0", "0", kLeft, kTop},
      {"legend across the top", {110, 110, 490, 180}, 1, "0", "1", kLeft, kBottom},
      {"legend down the left side", {110, 110, 250, 390}, 1, "1", "0", kRight, kTop},
      {"legend over all but the bottom right", {110, 110, 490, 240}, 1, "0", "1", kLeft, kBottom},
      {"legend in every quarter, least in the bottom ones", {110, 110, 490, 270}, 1, "0", "1", kLeft, kBottom},
      {"legend over the whole plot", {100, 100, 500, 400}, 1, "0", "0", kLeft, kTop},
      {"hidden legend", {110, 110, 250, 180}, 1 | 4, "0", "0", kLeft, kTop},
      {"no legend drawn", {0, 0, 0, 0}, 1, "0", "0", kLeft, kTop},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    kv_DeleteAllNotes(1);
    PlotDocument &doc = Doc();
    // The plot spans 100 to 500 across and 100 to 400 down, with the bottom edge in element 1 and
    // the top in element 3. Its quarters meet at 300, 250. The legend from 110, 110 to 490, 270
    // covers 190 x 140 of each top quarter but 190 x 20 of each bottom one, so the bottom left is
    // expected, being the earlier of two equals.
    doc.Drawn.PlotRect[0] = 100, doc.Drawn.PlotRect[1] = 400, doc.Drawn.PlotRect[2] = 500, doc.Drawn.PlotRect[3] = 100;
    doc.Drawn.LegendBox = c.legend;
    doc.LegendFlags = c.legendFlags;
    std::string x, y;
    bool horizontal = false, vertical = false;
    DialogDriver driver;
    driver.When("NOTE", [&](DialogControls &d) {
      d.Press(IDC_NOTE_ADD);
      x = d.Text(IDC_NOTE_X), y = d.Text(IDC_NOTE_Y);
      horizontal = d.Checked(c.horizontal), vertical = d.Checked(c.vertical);
      d.SetText(IDC_NOTE_TEXT, "New");
      d.Press(IDOK);
    });
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_TRUE(horizontal);
    EXPECT_TRUE(vertical);
    // Rebuilds the stored anchor from the button ids, which must be consecutive in each group:
    // right and top give 2, left and bottom give 2 shifted by two bits, which is 8.
    const int anchor = (c.horizontal - IDC_NOTE_ANCHOR_LEFT) | (c.vertical - IDC_NOTE_ANCHOR_TOP) << 2;
    EXPECT_EQ(Note(1).Anchor, anchor);
  }
}

// The selection from 2 to 5 is "abc", which button 19 wraps in a group with a bold code. The caret
// then stands at 2 with nothing selected, so the next style button has nothing to wrap: it beeps
// and leaves the text as it is.
TEST_F(NoteDialogTest, StyleButtonsWrapTheSelectionAndBeepWithoutOne) {
  AddNote("x abc y");
  std::string text, selection;
  DialogDriver driver;
  driver.When("NOTE", [&](DialogControls &d) {
    SendMessageA(d.Item(IDC_NOTE_TEXT), EM_SETSEL, 2, 5);
    d.Press(19);
    text = d.Text(IDC_NOTE_TEXT);
    DWORD s = 0, e = 0;
    SendMessageA(d.Item(IDC_NOTE_TEXT), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    selection = std::to_string(s) + ".." + std::to_string(e);
    d.Press(20);
    d.Press(IDOK);
  });
  beeps_ = 0;
  EXPECT_EQ(Open(), 1);
  EXPECT_EQ(text, "x {\\babc} y");
  EXPECT_EQ(selection, "2..2");
  EXPECT_EQ(beeps_, 1);
  EXPECT_STREQ(Note(1).Text, "x {\\babc} y");
}

// The first and last inked column of each inked row of an icon drawn on white.
std::vector<std::pair<int, int>> InkedRows(HICON icon) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, 16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Starts from white so that black pixels can come from the icon alone. Should the drawing fail,
  // no rows are returned and the caller's minimum of two rows fails.
  PatBlt(dc, 0, 0, 16, 16, WHITENESS);
  std::vector<std::pair<int, int>> rows;
  if (DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL))
    for (int y = 0; y < 16; ++y) {
      // A first of -1 marks a row without ink, which is left out of the result; otherwise it is
      // set once while last follows the rightmost black pixel.
      int first = -1, last = -1;
      for (int x = 0; x < 16; ++x)
        if (GetPixel(dc, x, y) == RGB(0, 0, 0)) last = x, first = first < 0 ? x : first;
      if (first >= 0) rows.emplace_back(first, last);
    }
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return rows;
}

TEST_F(NoteDialogTest, AlignmentButtonsShowIconsOfLinesAlignedTheirWay) {
  AddNote("Aligned");
  struct Case {
    int id;
    std::function<int(std::pair<int, int>)> edge;  // what every line of the icon shares
  };
  // Lines that share a centre have the same sum of first and last column: columns 2 to 13 and 4 to
  // 11 both give 15. Using the sum avoids halves.
  const std::vector<Case> cases = {
      {IDC_NOTE_ALIGN_LEFT, [](std::pair<int, int> r) { return r.first; }},
      {IDC_NOTE_ALIGN_CENTRE, [](std::pair<int, int> r) { return r.first + r.second; }},
      {IDC_NOTE_ALIGN_RIGHT, [](std::pair<int, int> r) { return r.second; }},
  };
  std::vector<std::vector<std::pair<int, int>>> inked(cases.size());
  std::vector<LONG> styles(cases.size());
  // The instance is shared program state, so it is kept here and put back before the first
  // assertion that could end the test early.
  const HINSTANCE instance = kv_Setup().Instance;
  ChangeSetup(
      [&](ProgramSetup &s) { s.Instance = GetModuleHandleA(nullptr); });  // the program's resources, as at start
  DialogDriver driver;
  driver.When("NOTE", [&](DialogControls &d) {
    for (size_t k = 0; k < cases.size(); ++k) {
      HWND button = d.Item(cases[k].id);
      // Read while the dialog is open, since the buttons are gone once it has closed.
      inked[k] = InkedRows(reinterpret_cast<HICON>(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0)));
      styles[k] = GetWindowLongA(button, GWL_STYLE);
    }
    d.Press(IDCANCEL);
  });
  Open();
  ChangeSetup([&](ProgramSetup &s) { s.Instance = instance; });
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].id);
    EXPECT_NE(styles[k] & BS_ICON, 0);
    ASSERT_GE(inked[k].size(), 2u);
    // One shared edge alone would also fit lines of equal length, which look aligned in all three
    // ways; at least two widths are needed to tell the alignments apart.
    std::set<int> edges, widths;
    for (const auto &row : inked[k]) edges.insert(cases[k].edge(row)), widths.insert(row.second - row.first);
    EXPECT_EQ(edges.size(), 1u);
    EXPECT_GE(widths.size(), 2u);
  }
}

// Which pixels of a 16 x 16 icon drawn on white are not white.
std::vector<bool> Inked(HICON icon) {
  std::vector<bool> inked;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen and not with the memory context, which holds a monochrome
  // bitmap at first and would give a bitmap without colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 16, 16, WHITENESS);
  // Yields 256 entries, or none when the icon is missing or cannot be drawn, so the caller can
  // tell a failure from a blank picture.
  if (icon != nullptr && DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL))
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) inked.push_back((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return inked;
}

// The eight text-style buttons show pictures, each its own.
TEST_F(NoteDialogTest, TextStyleButtonsShowPicturesOfTheirOwn) {
  AddNote("Styled");
  std::vector<std::vector<bool>> pictures;
  const HINSTANCE instance = kv_Setup().Instance;
  ChangeSetup([&](ProgramSetup &s) { s.Instance = GetModuleHandleA(nullptr); });
  // The log goes on from earlier tests, so the search below starts at this point and finds
  // messages of this opening alone.
  const size_t mark = LayerLog().size();
  DialogDriver driver;
  driver.When("NOTE", [&](DialogControls &d) {
    for (int id = 16; id <= 23; ++id)
      pictures.push_back(Inked(reinterpret_cast<HICON>(SendMessageA(d.Item(id), BM_GETIMAGE, IMAGE_ICON, 0))));
    d.Press(IDCANCEL);
  });
  Open();
  ChangeSetup([&](ProgramSetup &s) { s.Instance = instance; });
  EXPECT_EQ(LayerLog().find("text-format icons", mark), std::string::npos);
  ASSERT_EQ(pictures.size(), 8u);
  for (size_t k = 0; k < pictures.size(); ++k) {
    SCOPED_TRACE(16 + k);
    ASSERT_EQ(pictures[k].size(), 256u);
    EXPECT_GE(std::count(pictures[k].begin(), pictures[k].end(), true), 10);
    // Compares each picture with those before it, which covers every pair once; the message names
    // the other button's id.
    for (size_t j = 0; j < k; ++j) EXPECT_NE(pictures[k], pictures[j]) << 16 + j;
  }
}

// The values pass through the limits 1 and 255: 300 becomes 255, 0 and -5 become 1, and 20 stays.
// The corrected number must be visible in the field as well as stored.
TEST_F(NoteDialogTest, TabStopsAreClampedWhenTheFieldLosesTheFocus) {
  AddNote("Tabs");
  struct Case {
    const char *typed, *shown;
    int32_t stored;
  };
  for (const Case &c : {Case{"0", "1", 1}, Case{"300", "255", 255}, Case{"-5", "1", 1}, Case{"20", "20", 20}}) {
    SCOPED_TRACE(c.typed);
    std::string shown;
    DialogDriver driver;
    driver.When("NOTE", [&](DialogControls &d) {
      // The clamping happens when the focus leaves, so the field must hold it first and then lose
      // it to another control.
      d.Focus(IDC_NOTE_TABS);
      d.SetText(IDC_NOTE_TABS, c.typed);
      d.Focus(IDC_NOTE_CAPTION);
      shown = d.Text(IDC_NOTE_TABS);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Note(1).TabStops, c.stored);
  }
}

struct PickCase {
  const char *name;
  int focus;
  bool data_space, arrow;
  double x, y;
  const char *field_x, *field_y;  // the texts of the focused pair afterwards
  int beeps;
};

// Plot space counts from the top-left corner in fractions rounded to two decimals. The point
// 1.234, 87.6 gives 0.1234 across and (100 - 87.6) / 100 = 0.124 down, both shown as 0.12. A point
// at 11 lies beyond the axis and changes nothing, without a beep; a beep is expected when the
// focused control cannot take a point.
TEST_F(NoteDialogTest, PlotClicksFillTheFocusedLocationOrLeaderFields) {
  AddNote("Picked");
  const std::vector<PickCase> cases = {
      {"plot space, top-left corner", IDC_NOTE_X, false, false, 0, 100, "0", "0", 0},
      {"plot space, centre", IDC_NOTE_Y, false, false, 5, 50, "0.5", "0.5", 0},
      {"plot space, rounded", IDC_NOTE_X, false, false, 1.234, 87.6, "0.12", "0.12", 0},
      {"plot space, outside the extents", IDC_NOTE_X, false, false, 11, 50, "0", "0", 0},
      {"data space", IDC_NOTE_X, true, false, 1.5, 42, "1.5", "42", 0},
      {"leader", IDC_NOTE_ARROW_Y, false, true, 7, 8, "7", "8", 0},
      {"leader unchecked", IDC_NOTE_ARROW_X, false, false, 7, 8, "0", "0", 1},
      {"caption focused", IDC_NOTE_CAPTION, false, true, 7, 8, "Note", "Note", 1},
  };
  for (const PickCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::string x, y;
    DialogDriver driver;
    driver.When("NOTE", [&](DialogControls &d) {
      d.Check(c.data_space ? IDC_NOTE_DATA_SPACE : IDC_NOTE_PLOT_SPACE, true);
      d.Check(IDC_NOTE_ARROW, c.arrow);
      d.Focus(c.focus);
      d.ClickPlot(c.x, c.y);
      const bool leader = c.focus == IDC_NOTE_ARROW_X || c.focus == IDC_NOTE_ARROW_Y;
      // The Y field's id follows the X field's in both pairs, so first + 1 reads the partner. The
      // caption has no partner and is read twice, which is why its case expects the same text for
      // both.
      const int first = c.focus == IDC_NOTE_CAPTION ? IDC_NOTE_CAPTION : leader ? IDC_NOTE_ARROW_X : IDC_NOTE_X;
      x = d.Text(first);
      y = d.Text(first == IDC_NOTE_CAPTION ? first : first + 1);
      // Cancelling leaves the stored note unchanged, so the cases do not build on one another.
      d.Press(IDCANCEL);
    });
    beeps_ = 0;
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(x, c.field_x);
    EXPECT_EQ(y, c.field_y);
    EXPECT_EQ(beeps_, c.beeps);
  }
}

// Removing "two" shows "one", the note before it. "one" has none before it, so its removal shows
// "three", now the first. With the last one gone the text is empty and disabled.
TEST_F(NoteDialogTest, RemovingMakesTheNoteBeforeItCurrent) {
  for (const char *text : {"one", "two", "three"}) AddNote(text);
  std::vector<std::string> shown;
  DialogDriver driver;
  driver.When("NOTE", [&](DialogControls &d) {
    d.Choose(IDC_NOTE_LIST, 1);
    d.Press(IDC_NOTE_REMOVE);
    shown.push_back(d.Text(IDC_NOTE_TEXT));
    d.Press(IDC_NOTE_REMOVE);
    shown.push_back(d.Text(IDC_NOTE_TEXT));
    d.Press(IDC_NOTE_REMOVE);
    shown.push_back(d.Text(IDC_NOTE_TEXT));
    shown.push_back(d.Enabled(IDC_NOTE_TEXT) ? "enabled" : "disabled");
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "three", "", "disabled"}));
  EXPECT_EQ(Doc().NumNotes, 0);
  EXPECT_EQ(Doc().FirstNote, 0u);
}

// Both captions are emptied, but choosing the second note stores the first one as it stands. OK
// fills in "Note" for the second, which is in the controls at that moment.
TEST_F(NoteDialogTest, AnEmptyCaptionBecomesNoteOnlyForTheNoteShownAtOk) {
  AddNote("first");
  AddNote("second");
  DialogDriver driver;
  driver.When("NOTE", [&](DialogControls &d) {
    d.SetText(IDC_NOTE_CAPTION, "");
    d.Choose(IDC_NOTE_LIST, 1);
    d.SetText(IDC_NOTE_CAPTION, "");
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(), 1);
  EXPECT_STREQ(Note(1).ButtonText, "");
  EXPECT_STREQ(Note(2).ButtonText, "Note");
}

TEST_F(NoteDialogTest, CancelPutsBackTheNotesAndTheColourKeySwitch) {
  AddNote("kept");
  AddNote("key");
  // The link turns the second note into a generated one, so its text field must be locked and its
  // removal must also clear the 0x20 switch.
  Note(2).CurveLink = 1;
  Doc().VectorPlotOptions = 0x20;
  std::vector<std::string> seen;
  DialogDriver driver;
  driver.When("NOTE", [&](DialogControls &d) {
    d.Choose(IDC_NOTE_LIST, 1);
    seen.push_back(d.Text(IDC_NOTE_TEXT_LABEL));
    seen.push_back(d.Enabled(IDC_NOTE_TEXT) ? "enabled" : "disabled");
    d.Press(IDC_NOTE_REMOVE);
    seen.push_back(std::to_string(g_DocTable[1]->VectorPlotOptions));
    d.Press(IDC_NOTE_ADD);
    d.Press(IDC_NOTE_ADD);
    // Two notes are added to the one left after the removal, which makes 3; Cancel must undo these
    // changes and the switch together.
    seen.push_back(std::to_string(g_DocTable[1]->NumNotes));
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"&Note: (Disabled for automatically-generated notes.)", "disabled", "0", "3"}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"kept", "key"}));
  EXPECT_EQ(Note(2).CurveLink, 1);
  EXPECT_EQ(Doc().VectorPlotOptions, 0x20);
}

// The colour key of a vector curve, edited in the dialog: moved and framed, it stays the curve's key note where it
// was put (its text is the drawing's, never an empty note to tidy away); removed, the key is switched off and is not
// made again.
TEST_F(NoteDialogTest, TheColourKeyIsEditedAsANoteAndStaysTheKey) {
  PlotDocument &d = Doc();
  d.NumCurves = 3;
  // The three curves are tied together here: curve 2 supplies the angles and curve 3 the
  // magnitudes of vector curve 1, which is what the key note is made for.
  d.Vectors[1].AngleCurve = 2, d.Vectors[1].MagnitudeCurve = 3;
  d.HoldsVectorAngles[2] = d.HoldsVectorMagnitudes[3] = 1;
  d.VectorPlotOptions = 0x20;
  kv_KeepVectorKeyNotes(1);
  ASSERT_EQ(d.NumNotes, 1);
  {
    DialogDriver driver;
    driver.When("NOTE", [](DialogControls &c) {
      c.Check(IDC_NOTE_FRAME, true);
      c.SetText(IDC_NOTE_X, "0.7");
      c.SetText(IDC_NOTE_Y, "0.2");
      c.Press(IDOK);
    });
    EXPECT_EQ(Open(), 1);
  }
  // Runs the upkeep again after the edit: it must recognise the note as the key, neither adding a
  // second one nor moving it back.
  kv_KeepVectorKeyNotes(1);
  ASSERT_EQ(Doc().NumNotes, 1);
  EXPECT_EQ(Note(1).CurveLink, 1);
  EXPECT_EQ(kv_PackedValue(Note(1).PosX), 0.7);
  EXPECT_EQ(kv_PackedValue(Note(1).PosY), 0.2);
  EXPECT_EQ(Note(1).Flags & (kNoteHasText | kNoteFramed), kNoteHasText | kNoteFramed);

  {
    DialogDriver driver;
    driver.When("NOTE", [](DialogControls &c) {
      c.Press(IDC_NOTE_REMOVE);
      c.Press(IDOK);
    });
    EXPECT_EQ(Open(), 1);
  }
  // With the switch off the upkeep has to leave the document without a key, or the removal would
  // not last.
  kv_KeepVectorKeyNotes(1);
  EXPECT_EQ(Doc().NumNotes, 0);
  EXPECT_EQ(Doc().VectorPlotOptions & 0x20, 0);
}

// The cases run in order on one document, the third relying on the heads omitted by the second.
// Sizes are stored in thousandths of an inch: 0.2 becomes 200, and 7.2pt is a tenth of an inch, so
// 100. Omitted heads are stored as -1, and an emptied line width as 0.
TEST_F(NoteDialogTest, ArrowDimensionsReachTheDocumentOnlyThroughOk) {
  AddNote("arrow");
  // Heads of 0 stand for the default sizes, which the first case expects to see as 0.15 and 0.075
  // inches.
  Doc().NoteArrowHeadHeight = 0, Doc().NoteArrowHeadWidth = 0, Doc().NoteArrowLineWidth = 10;
  struct Case {
    const char *name;
    std::function<void(DialogControls &)> arrows;
    int note_button;
    int32_t height, width, line;
  };
  const std::vector<Case> cases = {
      {"defaults shown, new sizes",
       [](DialogControls &d) {
         EXPECT_FALSE(d.Checked(IDC_ARROWS_OMIT));
         EXPECT_EQ(d.Text(IDC_ARROWS_HEIGHT), "0.15\"");
         EXPECT_EQ(d.Text(IDC_ARROWS_WIDTH), "0.075\"");
         d.SetText(IDC_ARROWS_HEIGHT, "0.2");
         d.SetText(IDC_ARROWS_WIDTH, "7.2pt");
         d.SetText(IDC_ARROWS_LINE, "");
         d.Press(IDOK);
       },
       IDOK, 200, 100, 0},
      {"omitted heads",
       [](DialogControls &d) {
         d.Check(IDC_ARROWS_OMIT, true);
         EXPECT_FALSE(d.Enabled(IDC_ARROWS_HEIGHT));
         d.Press(IDOK);
       },
       IDOK, -1, -1, 0},
      {"reopened after omitting",
       [](DialogControls &d) {
         EXPECT_TRUE(d.Checked(IDC_ARROWS_OMIT));
         EXPECT_FALSE(d.Enabled(IDC_ARROWS_WIDTH));
         EXPECT_EQ(d.Text(IDC_ARROWS_HEIGHT), "0.15\"");
         EXPECT_EQ(d.Text(IDC_ARROWS_WIDTH), "0.075\"");
         // NOTEARROWS accepts this width, but NOTE is then cancelled, so the document must still
         // hold 0.
         d.SetText(IDC_ARROWS_LINE, "0.05");
         d.Press(IDOK);
       },
       IDCANCEL, -1, -1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DialogDriver driver;
    // Pressing the arrows button runs the inner dialog to its end through the second handler, and
    // then NOTE itself is closed.
    driver.When("NOTE", [&](DialogControls &d) {
      d.Press(IDC_NOTE_ARROWS);
      d.Press(c.note_button);
    });
    driver.When("NOTEARROWS", c.arrows);
    Open();
    EXPECT_EQ(Doc().NoteArrowHeadHeight, c.height);
    EXPECT_EQ(Doc().NoteArrowHeadWidth, c.width);
    EXPECT_EQ(Doc().NoteArrowLineWidth, c.line);
  }
}

// A note font chosen with "Font >>" (italic here) is the document's after OK, whether or not a note is shown;
// Cancel leaves the font as it was.
TEST_F(NoteDialogTest, TheNoteFontChosenIsKeptOnOk) {
  struct Case {
    const char *name;
    bool with_note;
    int button;
    bool italic;
  };
  const std::vector<Case> cases = {
      {"no note, OK", false, IDOK, true},
      {"a note, OK", true, IDOK, true},
      {"no note, Cancel", false, IDCANCEL, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    kv_DeleteAllNotes(1);
    if (c.with_note) AddNote("Peak");
    // Clears the italic setting that an earlier case may have left, so the result comes from this
    // case's choice.
    Doc().FontSlot[7].lfItalic = 0;
    DialogDriver driver;
    driver.When("NOTE", [&c](DialogControls &d) {
      d.Press(IDC_NOTE_FONT);
      d.Press(c.button);
    });
    driver.When("", [](DialogControls &font) {            // the system font dialog, made in memory
      // Selecting an entry by message does not notify the parent, so the font dialog is told of
      // the change by the command sent next.
      SendMessageA(font.Item(cmb2), CB_SETCURSEL, 1, 0);  // Italic
      SendMessageA(font.window(), WM_COMMAND, MAKEWPARAM(cmb2, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(font.Item(cmb2)));
      font.Press(IDOK);
    });
    Open(c.with_note ? 1 : 0);
    EXPECT_EQ(Doc().FontSlot[7].lfItalic != 0, c.italic);
  }
}

}  // namespace

namespace {

// The dialog as it opens over an XY plot and over a 3D one (with its Z fields), without and with a note: every text
// fits its control and no control lies over another.
TEST_F(NoteDialogTest, TextsFitAndNoControlLiesOverAnother) {
  for (const int32_t kind : {kKindXY, kKindScattered}) {
    for (const bool with_note : {false, true}) {
      SCOPED_TRACE(std::to_string(kind) + (with_note ? " with a note" : " without notes"));
      Doc().DocumentKind = kind;
      kv_DeleteAllNotes(1);
      if (with_note) AddNote("Peak");
      // Starts with a fault, so that a dialog which never opened fails the comparison with an
      // empty list.
      std::vector<std::string> faults{"not opened"};
      DialogDriver driver;
      driver.When("NOTE", [&faults](DialogControls &d) {
        faults = LayoutFaults(d.window());
        d.Press(IDCANCEL);
      });
      Open(with_note ? 1 : 0);
      EXPECT_EQ(faults, std::vector<std::string>{});
    }
  }
}

}  // namespace
