// The shared small dialogs driven headless: EDIT_REAL's prompt, reading and range; REALLIMITS with numbers, dates
// and plot clicks; READONLY's Copy and sizing.
#include <cstring>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/shared_dialogs.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "support/help.h"

namespace {

using SharedDialogTest = DocumentTest;

struct EditRealCase {
  const char *prompt;               // nullptr: no prompt argument
  // The range holds only when min is below max, its bounds included: 1 and 10 pass in 1..10 and 12
  // does not. Equal or reversed bounds switch the check off, as 1e6 with 10..10 and -4 with 10..1
  // show.
  double start, min, max;           // the value shown, the range
  std::vector<const char *> typed;  // texts tried with OK in turn
  INT_PTR result;
  double value;  // the value afterwards
  const char *caption, *label, *shown;
  std::vector<std::string> boxes;
};

TEST_F(SharedDialogTest, EditRealSplitsItsPromptReadsTheValueAndKeepsItInRange) {
  // The last backslash parts the caption from the label, and the caption keeps only what follows
  // the backslash before it: a, b and c in a row give caption b and label c. Without a backslash
  // the whole prompt is the label under the default caption; without a prompt the label stays "&X
  // value:". "0x123" is refused, not read as hexadecimal.
  const std::vector<EditRealCase> cases = {
      {"Interpolate\\&X value:", 2.5, 0, 0, {"7.25"}, 1, 7.25, "Interpolate", "&X value:", "2.5", {}},
      {"Only a prompt", 1, 0, 0, {"-3e2"}, 1, -300, "Korvex", "Only a prompt", "1", {}},
      {nullptr, 0, 0, 0, {"4"}, 1, 4, "Korvex", "&X value:", "0", {}},
      {"a\\b\\c", 0, 0, 0, {"1"}, 1, 1, "b", "c", "0", {}},
      {"R", 5, 1, 10, {"10"}, 1, 10, "Korvex", "R", "5", {}},
      {"R", 5, 1, 10, {"1"}, 1, 1, "Korvex", "R", "5", {}},
      {"R", 5, 1, 10, {"12", "3"}, 1, 3, "Korvex", "R", "5", {"Value must be in the range\r 1 ... 10"}},
      {"R", 5, 10, 10, {"1e6"}, 1, 1e6, "Korvex", "R", "5", {}},
      {"R", 5, 10, 1, {"-4"}, 1, -4, "Korvex", "R", "5", {}},
      {"R", 5, 0, 0, {"0x123", "6"}, 1, 6, "Korvex", "R", "5", {}},
      {"R", 5, 0, 0, {"0x123"}, 0, 5, "Korvex", "R", "5", {}},
  };
  for (const EditRealCase &c : cases) {
    SCOPED_TRACE(c.prompt != nullptr ? c.prompt : "(none)");
    EditRealArgs args{c.prompt, c.start, c.min, c.max};
    boxes_.clear();
    beeps_ = 0;
    std::string caption, label, shown;
    DialogDriver driver;
    driver.When("EDIT_REAL", [&](DialogControls &d) {
      caption = d.Caption();
      label = d.Text(IDC_SHARED_PROMPT);
      shown = d.Text(IDC_SHARED_TEXT);
      for (const char *text : c.typed) {
        if (d.Ended()) break;  // a text after the dialog ended is never typed
        d.SetText(IDC_SHARED_TEXT, text);
        d.Press(IDOK);
      }
      if (!d.Ended()) d.Press(IDCANCEL);
    });
    EXPECT_EQ(kv_EditReal(nullptr, args), c.result);
    EXPECT_DOUBLE_EQ(args.Value, c.value);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(boxes_, c.boxes);
    EXPECT_EQ(g_HelpContext, 0);
  }
}

TEST_F(SharedDialogTest, AnUnreadableValueBeepsAndSelectsTheField) {
  std::string focus;
  DialogDriver driver;
  driver.When("EDIT_REAL", [&focus](DialogControls &d) {
    d.SetText(IDC_SHARED_TEXT, "0x12345");
    // The focus is moved away first, so finding it on the field afterwards is the work of the
    // refusal.
    d.Focus(IDOK);
    d.Press(IDOK);
    focus = d.HasFocus(IDC_SHARED_TEXT) ? "field" : "elsewhere";
    d.Press(IDCANCEL);
  });
  EditRealArgs args{"R"};
  EXPECT_EQ(kv_EditReal(nullptr, args), 0);
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(focus, "field");
  // An unreadable text beeps without a box; the box is for a number outside the range.
  EXPECT_TRUE(boxes_.empty());
}

struct LimitsCase {
  const char *name;
  int32_t x_format;
  double low, high;  // the pair before
  const char *shown_low, *shown_high;
  const char *typed_low, *typed_high;  // nullptr: left as shown
  INT_PTR result;
  double new_low, new_high;
};

TEST_F(SharedDialogTest, RealLimitsShowsAndReadsNumbersOrDates) {
  // Dates count days with 1/1/1900 as 1 and include a 29 February 1900, so 3/1/1900 at noon is
  // 61.5. In the rounded case 45000.4 shows as 3/15/2023 and 45001.6 as 3/17/2023, and OK returns
  // 45000 and 45002 although nothing was typed. A low limit above the high one, 9 and 3, is kept
  // in that order.
  const std::vector<LimitsCase> cases = {
      {"numbers", 0, 0.5, 123456789, "0.5", "1.234568e+008", "-2", "7.125", 1, -2, 7.125},
      {"numbers kept unordered", 0, 1, 2, "1", "2", "9", "3", 1, 9, 3},
      {"dates rounded to whole days", 6, 45000.4, 45001.6, "3/15/2023", "3/17/2023", nullptr, nullptr, 1, 45000, 45002},
      {"dates typed", 13, 1, 2, nullptr, nullptr, "1/2/1900", "3/1/1900 12:00", 1, 2, 61.5},
      {"an unreadable date keeps the dialog open", 6, 45000, 45001, "3/15/2023", "3/16/2023", "soon", nullptr, 0, 45000,
       45001},
  };
  for (const LimitsCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the dialog opens: the X number format of document 1 decides whether the limits
    // are numbers, as with 0, or dates, as with 6 and 13.
    g_DocTable[1]->NumberFormatX = c.x_format;
    RealLimitsArgs limits{"Baseline", c.low, c.high, 1};
    std::string low, high;
    DialogDriver driver;
    driver.When("REALLIMITS", [&](DialogControls &d) {
      low = d.Text(IDC_SHARED_TEXT);
      high = d.Text(IDC_SHARED_UPPER);
      if (c.typed_low != nullptr) d.SetText(IDC_SHARED_TEXT, c.typed_low);
      if (c.typed_high != nullptr) d.SetText(IDC_SHARED_UPPER, c.typed_high);
      d.Press(IDOK);
      if (!d.Ended()) d.Press(IDCANCEL);
    });
    EXPECT_EQ(kv_EditRealLimits(nullptr, limits), c.result);
    if (c.shown_low != nullptr) { EXPECT_EQ(low, c.shown_low); }
    if (c.shown_high != nullptr) { EXPECT_EQ(high, c.shown_high); }
    EXPECT_DOUBLE_EQ(limits.Low, c.new_low);
    EXPECT_DOUBLE_EQ(limits.High, c.new_high);
    EXPECT_TRUE(boxes_.empty());
  }
}

TEST_F(SharedDialogTest, PlotClicksFillTheFocusedLimitAndMoveOn) {
  RealLimitsArgs limits{"Baseline limits of the third curve, long", 0, 0, 1};
  std::vector<std::string> seen;
  DialogDriver driver;
  driver.When("REALLIMITS", [&seen](DialogControls &d) {
    seen.push_back(d.Caption());
    d.Focus(IDOK);
    d.ClickPlot(9, 1);  // neither field has the focus: nothing changes
    seen.push_back(d.Text(IDC_SHARED_TEXT) + " " + d.Text(IDC_SHARED_UPPER));
    d.Focus(IDC_SHARED_TEXT);
    // The x of the click is what is taken: 1.25 goes into the low limit and the focus moves to the
    // upper one, which the next click fills with 3.5.
    d.ClickPlot(1.25, 0);
    seen.push_back(d.HasFocus(IDC_SHARED_UPPER) ? "upper focused" : "upper not focused");
    d.ClickPlot(3.5, 0);
    d.Press(IDOK);
  });
  EXPECT_EQ(kv_EditRealLimits(nullptr, limits), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Baseline limits of the third curve, long", "0 0", "upper focused"}));
  EXPECT_DOUBLE_EQ(limits.Low, 1.25);
  EXPECT_DOUBLE_EQ(limits.High, 3.5);
}

TEST_F(SharedDialogTest, NumericLimitsTakeOnlyWhatANumberNeeds) {
  std::string typed;
  DialogDriver driver;
  driver.When("REALLIMITS", [&typed](DialogControls &d) {
    d.SetText(IDC_SHARED_TEXT, "");
    // Of the ten keys the leading e, the comma, the x and the capital E are dropped. What is left,
    // 15-e+3, is still no number, so the filter does not replace the reading done at OK.
    d.Type(IDC_SHARED_TEXT, "e1,5x-e+E3");
    typed = d.Text(IDC_SHARED_TEXT);
    d.Press(IDCANCEL);
  });
  RealLimitsArgs limits;
  EXPECT_EQ(kv_EditRealLimits(nullptr, limits), 0);
  EXPECT_EQ(typed, "15-e+3");
}

// The clipboard keeps ownership of the data, so the text is copied into the string before the
// unlock and the close, and the handle is not freed. A clipboard that cannot be opened gives
// "(closed)", which no expected text equals.
std::string Clipboard() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(closed)";
  if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
    text = static_cast<const char *>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

TEST_F(SharedDialogTest, ReadOnlyCopiesTheSelectionOrTheWholeText) {
  std::string text = "Mean = 2\r\nMedian = 3\r\n";
  // The 7000 lines and the two above make 75912 characters, so the selection 70000..70010 lies
  // beyond 65535.
  for (int i = 0; i < 7000; ++i) text += "Line " + std::to_string(i) + "\r\n";  // past 16-bit positions
  ReadOnlyTextArgs args{};
  // Caption is a fixed field filled up with blanks and without a closing NUL here; the dialog is
  // expected to show it without the trailing blanks.
  std::memset(args.Caption, ' ', sizeof args.Caption);
  std::memcpy(args.Caption, "Statistics", 10);
  args.Length = static_cast<int32_t>(text.size());
  args.Text = text.c_str();
  struct Case {
    int start, end;
    std::string copied;
  };
  const std::vector<Case> cases = {
      {0, 0, text}, {0, 8, "Mean = 2"}, {10, 16, "Median"}, {70000, 70010, text.substr(70000, 10)}, {5, 5, text}};
  std::vector<std::string> copied;
  std::string caption;
  DialogDriver driver;
  driver.When("READONLY", [&](DialogControls &d) {
    caption = d.Caption();
    for (const Case &c : cases) {
      SendMessageA(d.Item(IDC_SHARED_TEXT), EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
      d.Press(IDC_SHARED_COPY);
      copied.push_back(Clipboard());
    }
    d.Press(IDOK);
  });
  EXPECT_EQ(kv_ShowReadOnlyText(nullptr, args), 1);
  EXPECT_EQ(caption, "Statistics");
  ASSERT_EQ(copied.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(copied[i], cases[i].copied) << i;
}

TEST_F(SharedDialogTest, ReadOnlyWidensButKeepsItsHeightAndNeverNarrows) {
  ReadOnlyTextArgs args{};
  std::memset(args.Caption, ' ', sizeof args.Caption);
  args.Text = "text";
  args.Length = 4;
  struct Case {
    WPARAM edge;
    int dx_left, dx_right, dy_top, dy_bottom;  // the drag, from the opening rectangle
    int want_left, want_right, want_top, want_bottom;
  };
  // Offsets are taken from the opening rectangle, not from the previous case. 40 to the right is
  // kept; 40 to the left, or 30 on the left edge, would narrow the window and is undone; a changed
  // top or bottom goes back to where it was.
  const std::vector<Case> cases = {
      {WMSZ_RIGHT, 0, 40, 0, 0, 0, 40, 0, 0},    {WMSZ_RIGHT, 0, -40, 0, 0, 0, 0, 0, 0},
      {WMSZ_LEFT, 30, 0, 0, 0, 0, 0, 0, 0},      {WMSZ_BOTTOM, 0, 0, 0, 25, 0, 0, 0, 0},
      {WMSZ_TOPLEFT, 20, 0, -30, 0, 0, 0, 0, 0}, {WMSZ_BOTTOMRIGHT, 0, 60, 0, -20, 0, 60, 0, 0},
  };
  std::vector<std::string> problems;
  int edit_growth = -1;
  DialogDriver driver;
  driver.When("READONLY", [&](DialogControls &d) {
    RECT open{};
    GetWindowRect(d.window(), &open);
    for (const Case &c : cases) {
      RECT r{open.left + c.dx_left, open.top + c.dy_top, open.right + c.dx_right, open.bottom + c.dy_bottom};
      // WM_SIZING passes the proposed rectangle by pointer and the dialog corrects it in place, so
      // r holds the answer after the call.
      SendMessageA(d.window(), WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&r));
      const RECT want{open.left + c.want_left, open.top + c.want_top, open.right + c.want_right,
                      open.bottom + c.want_bottom};
      if (std::memcmp(&r, &want, sizeof r) != 0) problems.push_back("edge " + std::to_string(c.edge));
    }
    RECT before{}, after{};
    GetClientRect(d.Item(IDC_SHARED_TEXT), &before);
    SetWindowPos(d.window(), nullptr, 0, 0, open.right - open.left + 50, open.bottom - open.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(d.Item(IDC_SHARED_TEXT), &after);
    // Packs both growths into one number: 50 wider and no higher gives 50000, while one pixel of
    // height would make it 50001.
    edit_growth = (after.right - before.right) * 1000 + (after.bottom - before.bottom);
    d.Press(IDOK);
  });
  kv_ShowReadOnlyText(nullptr, args);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(edit_growth, 50 * 1000);
}

}  // namespace
