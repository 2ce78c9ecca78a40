// Erasing, moving, copying and reordering curves on documents whose every per-curve field holds a value of its own,
// checking each field after each operation, and undo back to the same bytes.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "curveedit/curve_fields.h"
#include "curveedit/curveedit_ids.h"
#include "curveedit/erase_curves.h"
#include "curveedit/move_curves.h"
#include "curveedit/reorder_curves.h"
#include "dialog_driver.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/command_mode.h"
#include "support/program_setup.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

// The slots after the fifth give the swaps their spare. Curve c uses c points, so kPoints is more
// than the longest curve needs.
constexpr int kCurves = 5, kCapacity = 8, kPoints = 6;

// The value spells out its origin: point 2 of curve 3 in document 1 is 1032. Its y is -1032, so
// exchanged x and y arrays would show up too.
double XOf(int n, int c, int i) { return 1000.0 * n + 10.0 * c + i; }
double YOf(int n, int c, int i) { return -XOf(n, c, i); }

// Finds a field by its offset in the record, which lets the tests go through the field table
// without naming the members. The pointer leads into doc itself, so writing through it changes the
// document.
unsigned char *Bytes(PlotDocument &doc, const CurveField &field, int plane, int c) {
  return reinterpret_cast<unsigned char *>(&doc) + kv_CurveFieldOffset(field, plane, c);
}

template <size_t N>
void Put(char (&field)[N], const char *text) {
  // Fields are padded with blanks and get no terminating zero. The text must not be longer than N,
  // since memcpy does not check.
  std::memset(field, ' ', N);
  std::memcpy(field, text, std::strlen(text));
}

// Document n with arrays of kCapacity curves, kCurves of them in use; every per-curve field of every slot holds
// bytes that differ from field to field, slot to slot and document to document. Fields that name other curves or
// axes hold values that name none, so that each operation's own rules for them are tested apart.
void Fill(int n) {
  PlotDocument &d = *kv_Document(n);
  int status = 0;
  kv_AllocateCurves(n, kCapacity, kPoints, status);
  // In a helper an ASSERT leaves only the helper; the test that called Fill goes on, with the
  // failure recorded.
  ASSERT_EQ(status, 1);
  const auto fields = kv_CurveFields();
  // Slots up to kMaxCurves are filled, not just those in use, so a copy from a wrong slot brings
  // wrong bytes. The sum is cut to one byte: field 0, plane 0 of document 1 starts with 108 in
  // slot 1 and 115 in slot 2.
  for (size_t f = 0; f < fields.size(); ++f)
    for (int plane = 0; plane < fields[f].planes; ++plane)
      for (int c = 1; c <= kMaxCurves; ++c)
        for (size_t b = 0; b < fields[f].size; ++b)
          Bytes(d, fields[f], plane, c)[b] = static_cast<unsigned char>(n * 101 + c * 7 + f * 13 + plane * 5 + b);
  // The pattern leaves meaningless numbers in fields that count points or name curves and axes, so
  // these are set again here. Giving curve c exactly c points makes the count itself a sign of
  // which curve a slot holds.
  for (int c = 1; c <= kMaxCurves; ++c) {
    d.NumPoints[c] = c <= kCurves ? c : 0;
    d.AxisNum[c] = 1;
    d.OHLCRole[c] = 0;
    d.OHLCGroup[c].HighCurve = d.OHLCGroup[c].LowCurve = d.OHLCGroup[c].CloseCurve = 0;
    d.Bubbles[c].AmplitudeCurve = d.Vectors[c].AngleCurve = d.Vectors[c].MagnitudeCurve = 0;
    for (int dir = 0; dir < 2; ++dir) {
      d.ErrorBarMethod[dir][c] = 1;
      d.ErrorBarSourceCurves[dir][1][c] = d.ErrorBarSourceCurves[dir][2][c] = 0;
    }
  }
  // Values are written for the full kPoints of each curve, although curve c counts only its first
  // c points as in use.
  for (int c = 1; c <= kCurves; ++c)
    for (int i = 1; i <= kPoints; ++i) kv_X(d, i, c) = XOf(n, c, i), kv_Y(d, i, c) = YOf(n, c, i);
  d.NumCurves = kCurves;
  d.NumFillRegions = 0;
  d.YAxisType = 0;
  d.NumYAxes = 1;
  d.DocumentKind = kKindXY;
  d.FirstCurveShown = 1;
  d.LastCurveShown = kCurves;
  // One point label on each curve, on a point numbered after it.
  kv_GrowPointLabels(n);
  ASSERT_GE(d.PointLabelCapacity, kCurves);
  for (int c = 1; c <= kCurves; ++c) {
    // Labels are stored from index 0, curves from 1. Point 104 identifies the label that began on
    // curve 4 of document 1; ExpectCurve finds it by that number and then checks which curve it
    // names.
    d.LabelData[c - 1] = PointLabel{};
    d.LabelData[c - 1].Curve = c;
    d.LabelData[c - 1].Point = 100 * n + c;
  }
  d.NumPointLabels = kCurves;
}

// Slot `slot` of `after` holds curve `from` of `before`: its values, its point label and each field that travels;
// the fields that stay with the slot hold before's values of the slot (all of `from` when everything travels).
void ExpectCurve(PlotDocument &after, int slot, int n, PlotDocument &before, int from, bool all_travel) {
  SCOPED_TRACE("slot " + std::to_string(slot) + " from curve " + std::to_string(from));
  for (const CurveField &field : kv_CurveFields()) {
    // Drawing state is left out of the comparison, so an operation may keep it, copy it or reset
    // it.
    if (field.role == CurveFieldRole::kDrawingState) continue;
    // After curves 1 and 4 change places, slot 1 must match old curve 4 in the travelling fields
    // and old slot 1 in the others; with all_travel it must match old curve 4 in both.
    const int source = field.role == CurveFieldRole::kTravels || all_travel ? from : slot;
    for (int plane = 0; plane < field.planes; ++plane)
      EXPECT_EQ(std::memcmp(Bytes(after, field, plane, slot), Bytes(before, field, plane, source), field.size), 0)
          << field.name << " plane " << plane;
  }
  // Curve `from` was filled with that many points. The expected values come from the formulas, not
  // from the data blocks of before.
  for (int i = 1; i <= from; ++i) {
    EXPECT_EQ(kv_X(after, i, slot), XOf(n, from, i));
    EXPECT_EQ(kv_Y(after, i, slot), YOf(n, from, i));
  }
  int labels = 0;
  for (int l = 0; l < after.NumPointLabels; ++l)
    if (after.LabelData[l].Point == 100 * n + from) {
      EXPECT_EQ(after.LabelData[l].Curve, slot);
      ++labels;
    }
  // Exactly one, so that a lost label and a duplicated one both fail.
  EXPECT_EQ(labels, 1);
}

// The record's bytes, leaving out what a restore rightly changes: the data blocks' addresses and handles, and the
// hot-link marks of the curves it restores; and the picker's list, which the picker fills before the snapshot.
std::vector<unsigned char> RecordBytes(const PlotDocument &doc) {
  // Works on a copy, so the live document keeps its addresses and handles. The whole record is
  // compared, which means a member added to PlotDocument takes part without a change here, unless
  // a restore changes it rightly and it has to be cleared below.
  PlotDocument copy;
  kv_CopyRecord(copy, doc);
  copy.PickedCurves = PickedCurveList{};
  std::fill_n(copy.AdviseCurveChanged, kMaxCurves + 1, 0);
  copy.XData = copy.YData = nullptr;
  copy.LabelData = nullptr;
  copy.XDataHandle = copy.YDataHandle = copy.LabelDataHandle = 0;
  const auto *bytes = reinterpret_cast<const unsigned char *>(&copy);
  // The two pointers form a range, so the vector takes each byte between them.
  return {bytes, bytes + sizeof copy};
}

// Complements RecordBytes, which drops the addresses of the data: a test that wants the whole
// document back compares both. Only the points in use are gathered.
std::vector<double> Values(const PlotDocument &doc) {
  std::vector<double> values;
  for (int c = 1; c <= doc.NumCurves; ++c)
    for (int i = 1; i <= doc.NumPoints[c]; ++i) values.insert(values.end(), {kv_X(doc, i, c), kv_Y(doc, i, c)});
  return values;
}

// Starts each test with document 1 filled, undo on and command mode off, and keeps a copy of the
// record in before_ to compare with. A test that changes the document before the operation under
// test and still needs before_ has to copy it again.
class CurveEditTest : public DocumentTest {
 public:
  // Erase in command mode, taking the picked curves.
  void EraseInCommandMode(const std::vector<int> &curves) {
    // The picks are set before the erase because command mode shows no MULTIPICK box and takes
    // them from the document. The scope object lasts until the return, so the erase runs inside
    // it.
    Pick(1, curves);
    const CommandModeScope commands(1);
    kv_EraseCurves(1, nullptr);
  }

 protected:
  void SetUp() override {
    // The base class goes first, because Fill uses document 1 without checking that it exists.
    DocumentTest::SetUp();
    g_CommandMode = 0;
    g_AllowUndo = 1;
    Fill(1);
    before_ = Doc(1);
  }
  void TearDown() override {
    // Document 2 is included for the tests that move curves into it.
    for (int n = 1; n <= 2; ++n) kv_UndoPurgeFiles(n);
    g_CommandMode = 0;
    g_AllowUndo = 1;
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc(int n) { return *kv_Document(n); }
  void Pick(int n, const std::vector<int> &curves) {
    // The picked list counts from 1: {4, 2} becomes Curves[1] = 4 and Curves[2] = 2. The order is
    // kept, since it decides where moved curves land.
    PickedCurveList &picked = Doc(n).PickedCurves;
    picked.Count = static_cast<int>(curves.size());
    for (size_t i = 0; i < curves.size(); ++i) picked.Curves[i + 1] = curves[i];
  }
  int UndoEntries(int n) const { return kv_UndoHistory().UndoBooks[n].Count; }

  PlotDocument before_;
};

// One operation and the arrangement it must leave. The length of from is also the number of curves
// expected afterwards: {1, 3, 4, 5} says that four remain and slot 2 now holds old curve 3.
struct SlotCase {
  const char *name;
  std::function<void(CurveEditTest &)> change;
  std::vector<int> from;  // the curve of before in each slot afterwards
  bool all_travel;        // the settings that belong to a slot go with the curve too
  const char *undo_name;  // nullptr: no undo entry
};

// Runs each operation on a freshly filled document, checks every slot against the copy taken
// before it, then undoes it where an undo entry is expected and compares the record and the values
// with the start.
TEST_F(CurveEditTest, EveryPerCurveFieldGoesWithItsCurveAndUndoRestoresTheBytes) {
  const std::vector<SlotCase> cases = {
      {"move curve 3 up",
       [](CurveEditTest &) { EXPECT_EQ(kv_ReorderCurves(1, 3, -1), 1); },
       {1, 3, 2, 4, 5},
       false,
       "Move up"},
      {"swap curves 1 and 4",
       [](CurveEditTest &) { EXPECT_EQ(kv_ReorderCurves(1, 1, 3), 1); },
       {4, 2, 3, 1, 5},
       false,
       "Move down"},
      {"erase curve 2 picked in the dialog",
       [](CurveEditTest &) {
         DialogDriver driver;
         driver.When("MULTIPICK", [](DialogControls &d) {
           SendMessageA(d.Item(IDC_CURVE_LIST), LB_SETSEL, TRUE, 1);
           d.Press(IDOK);
         });
         kv_EraseCurves(1, nullptr);
       },
       {1, 3, 4, 5},
       false,
       "Erase"},
      {"erase 3 then 2",
       [](CurveEditTest &t) {
         // Together with the next case this shows that the numbers mean the curves as they were
         // before the call: if erasing 2 renumbered the picks still to come, {2, 3} would take old
         // curve 4.
         t.EraseInCommandMode({3, 2});
       },
       {1, 4, 5},
       false,
       nullptr},
      {"erase 2 then 3",
       [](CurveEditTest &t) {
         t.EraseInCommandMode({2, 3});
       },
       {1, 4, 5},
       false,
       nullptr},
      {"erase the last curve", [](CurveEditTest &t) { t.EraseInCommandMode({5}); }, {1, 2, 3, 4}, false, nullptr},
      {"put 3 and 1 first",
       [](CurveEditTest &) {
         // Here the fields that belong to a slot move with the curve as well, unlike in the swaps
         // above, and no undo entry is made.
         EXPECT_EQ(kv_PutCurvesInOrder(1, {3, 1}), 2);
       },
       {3, 1, 2, 4, 5},
       true,
       nullptr},
      {"move curve 4 to the top in the dialog",
       [](CurveEditTest &) {
         DialogDriver driver;
         driver.When("REORDER", [](DialogControls &d) {
           // Row 3 is curve 4. Moving it to the top shifts curves 1 to 3 down by one instead of
           // exchanging 4 with 1, as the expected order shows.
           d.Choose(IDC_CURVE_LIST, 3);
           d.Press(IDC_REORDER_TOP);
           d.Press(IDOK);
         });
         EXPECT_EQ(kv_ReorderCurves(1, 0, 0), 1);
       },
       {4, 1, 2, 3, 5},
       false,
       "Reorder curves"},
  };
  for (const SlotCase &c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp has filled the document once, but each earlier case has rearranged it, so document and
    // copy are renewed together.
    Fill(1);
    before_ = Doc(1);
    const std::vector<unsigned char> bytes = RecordBytes(Doc(1));
    const std::vector<double> values = Values(Doc(1));
    // Empties the history, so the count checked below belongs to this case alone.
    kv_UndoPurgeFiles(1);
    c.change(*this);
    // An ASSERT, because the loop below compares as many slots as from has entries and would
    // report misleading differences with another count.
    ASSERT_EQ(Doc(1).NumCurves, static_cast<int>(c.from.size()));
    for (size_t slot = 1; slot <= c.from.size(); ++slot)
      ExpectCurve(Doc(1), static_cast<int>(slot), 1, before_, c.from[slot - 1], c.all_travel);
    EXPECT_EQ(Doc(1).NumPointLabels, static_cast<int>(c.from.size()));
    EXPECT_EQ(UndoEntries(1), c.undo_name != nullptr ? 1 : 0);
    if (c.undo_name == nullptr) continue;
    bool enabled = false;
    // The menu text carries the name of the entry that the next undo takes back, so it tells which
    // snapshot the operation made.
    EXPECT_EQ(kv_UndoMenuText(1, enabled), std::string("&Undo ") + c.undo_name + "\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_EQ(RecordBytes(Doc(1)), bytes);
    EXPECT_EQ(Values(Doc(1)), values);
  }
}

}  // namespace

namespace {

// prepare adds the relations between curves that Fill leaves out, and check states what the erase
// must make of them. Curve numbers in check are those after the erase.
struct EraseCase {
  const char *name;
  std::function<void(PlotDocument &)> prepare;
  std::vector<int> erase;
  std::function<void(const PlotDocument &)> check;
};

TEST_F(CurveEditTest, ErasingBringsFillsErrorBarsGroupsAndAxesInLine) {
  auto fill = [](PlotDocument &d, int f, int first, int second) {
    d.FillRegions[f].FirstCurve = first;
    d.FillRegions[f].SecondCurve = second;
    Put(d.FillLabel[f][1], ("fill " + std::to_string(f)).c_str());
    // Keeps the count at the highest fill set, whatever order the fills are given in.
    d.NumFillRegions = std::max(d.NumFillRegions, f);
  };
  // Gathers the fills in use as pairs, so that their number, order and bounds are compared at
  // once.
  auto bounds = [](const PlotDocument &d) {
    std::vector<std::pair<int, int>> found;
    for (int f = 1; f <= d.NumFillRegions; ++f)
      found.emplace_back(d.FillRegions[f].FirstCurve, d.FillRegions[f].SecondCurve);
    return found;
  };
  const std::vector<EraseCase> cases = {
      {"fills across and from the erased curve",
       [&](PlotDocument &d) { fill(d, 1, 2, 4), fill(d, 2, 3, 5), fill(d, 3, 4, -1); },
       {3},
       [&](const PlotDocument &d) {
         // Erasing 3 removes fill 2, which starts there. Old curve 4 is now 3, so 2 to 4 becomes 2
         // to 3, and 4 to -1 becomes 3 to -1 and closes up into place 2 with its label. The
         // vacated place 3 must be cleared as well.
         EXPECT_EQ(bounds(d), (std::vector<std::pair<int, int>>{{2, 3}, {3, -1}}));
         EXPECT_EQ(std::string(d.FillLabel[2][1], 6), "fill 3");
         EXPECT_EQ(d.FillRegions[3].FirstCurve, 0);
         EXPECT_EQ(std::string(d.FillLabel[3][1], 6), "      ");
       }},
      {"a fill to the bottom boundary",
       [&](PlotDocument &d) { fill(d, 1, 4, -1); },
       {2},
       [&](const PlotDocument &d) {
         // Only the curve number moves down, from 4 to 3. The -1 stands for a boundary and must
         // not be renumbered.
         EXPECT_EQ(bounds(d), (std::vector<std::pair<int, int>>{{3, -1}}));
       }},
      {"error amounts of another curve",
       [](PlotDocument &d) {
         // Curve 1 takes amounts from curve 4 in direction 0 only. Erasing curve 4 must turn off
         // the bars of that direction and keep those of direction 1.
         d.HoldsErrorValues[4] = 1;
         d.ErrorBarType[0][1] = d.ErrorBarType[1][1] = 1;
         d.ErrorBarMethod[0][1] = 3;
         d.ErrorBarSourceCurves[0][2][1] = 4;
       },
       {4},
       [](const PlotDocument &d) {
         EXPECT_EQ(d.ErrorBarType[0][1], 0);
         EXPECT_EQ(d.ErrorBarType[1][1], 1);
       }},
      {"an ordinary curve leaves error bars alone",
       [](PlotDocument &d) {
         // The same relation, but curve 5 goes: the source of the amounts is still there, so the
         // bars stay.
         d.HoldsErrorValues[4] = 1;
         d.ErrorBarType[0][1] = 1;
         d.ErrorBarMethod[0][1] = 3;
         d.ErrorBarSourceCurves[0][1][1] = 4;
       },
       {5},
       [](const PlotDocument &d) { EXPECT_EQ(d.ErrorBarType[0][1], 1); }},
      {"the last curve on the main axis of two independent axes",
       [](PlotDocument &d) {
         // Curve 1 is alone on axis 1 and the others use axis 2. Once it is erased the second axis
         // takes the place of the first, title included, and the document falls back to one axis.
         d.YAxisType = 2;
         d.NumYAxes = 2;
         for (int c = 2; c <= kCurves; ++c) d.AxisNum[c] = 2;
         Put(d.YAxis[1], "Left");
         Put(d.YAxis[2], "Right");
       },
       {1},
       [](const PlotDocument &d) {
         EXPECT_EQ(std::string(d.YAxis[1], 5), "Right");
         EXPECT_EQ(d.YAxisType, 0);
         EXPECT_EQ(d.NumYAxes, 1);
         // Slots beyond the curves in use are checked too, so a curve added later does not start
         // on an axis that is gone.
         for (int c = 1; c <= kMaxCurves; ++c) EXPECT_EQ(d.AxisNum[c], 1) << c;
       }},
      {"a member of an open-high-low-close group",
       [](PlotDocument &d) {
         // Curve 1 heads a group with curves 2 to 4. Losing one member dissolves the whole group:
         // the roles and the curve numbers go to 0, while the flags of the head stay.
         d.OHLCRole[1] = 1;
         d.OHLCGroup[1] = OhlcSettings{2, 3, 4, 0x10, 0, 0, 0};
         d.OHLCRole[2] = d.OHLCRole[3] = d.OHLCRole[4] = 2;
       },
       {3},
       [](const PlotDocument &d) {
         for (int c = 1; c <= 4; ++c) EXPECT_EQ(d.OHLCRole[c], 0) << c;
         EXPECT_EQ(d.OHLCGroup[1].HighCurve + d.OHLCGroup[1].LowCurve + d.OHLCGroup[1].CloseCurve, 0);
         EXPECT_EQ(d.OHLCGroup[1].Flags, 0x10);
       }},
      {"entries of 0 or less are skipped",
       [](PlotDocument &) {},
       {0, -2, 2},
       [](const PlotDocument &d) { EXPECT_EQ(d.NumCurves, kCurves - 1); }},
  };
  for (const EraseCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fill(1);
    c.prepare(Doc(1));
    EraseInCommandMode(c.erase);
    c.check(Doc(1));
    // Checked for each case, since an erase must leave the document marked changed and its extents
    // state at 0, whatever relations it had to adjust.
    EXPECT_EQ(Doc(1).Changed, 1);
    EXPECT_EQ(Doc(1).ExtentsState, 0);
  }
}

TEST_F(CurveEditTest, TheOnlyCurveGoesWithoutAskingAndTheDocumentIsReset) {
  // With one curve left the picks do not matter: curve 4 is picked, which is not in use, and curve
  // 1 goes all the same. Changed starts at 1 so that the 0 expected below proves a reset.
  Doc(1).NumCurves = 1;
  Doc(1).Changed = 1;
  Pick(1, {4});
  {
    const CommandModeScope commands(1);
    kv_EraseCurves(1, nullptr);
  }
  EXPECT_EQ(Doc(1).NumCurves, 0);
  EXPECT_EQ(Doc(1).Changed, 0);
  EXPECT_STREQ(Doc(1).FileTitle, "Plot1");
  EXPECT_EQ(Doc(1).LineType[1], before_.LineType[1]);  // the slot keeps its settings
}

TEST_F(CurveEditTest, NothingToEraseOrACancelledPickChangesNothing) {
  // Two ways to end with nothing erased: a document without curves, and a pick box closed with
  // Cancel. RecordBytes leaves out the picked list, so filling that for the box does not count as
  // a change.
  for (int curves : {0, kCurves}) {
    SCOPED_TRACE(curves);
    Fill(1);
    Doc(1).NumCurves = curves;
    const std::vector<unsigned char> bytes = RecordBytes(Doc(1));
    DialogDriver driver;
    driver.When("MULTIPICK", [](DialogControls &d) { d.Press(IDCANCEL); });
    kv_EraseCurves(1, nullptr);
    EXPECT_EQ(RecordBytes(Doc(1)), bytes);
    EXPECT_EQ(UndoEntries(1), 0);
  }
}

TEST_F(CurveEditTest, ReorderingRefusesMovesPastTheEndsAndDocumentsWithoutRoom) {
  struct Case {
    int curve, delta, kind, capacity;
  };
  // The targets are places 0, 6 and 6, just outside 1 to 5, and curve 7 is itself not in use. The
  // grid case asks for 2 to 3, which is in range, so its refusal can come only from
  // kv_EnsureCurveRoom.
  for (const Case &c : std::vector<Case>{{1, -1, kKindXY, kCapacity},
                                         {5, 1, kKindXY, kCapacity},
                                         {2, 4, kKindXY, kCapacity},
                                         {2, 1, kKindGrid, kCapacity},
                                         {7, -1, kKindXY, kCapacity}}) {
    SCOPED_TRACE(std::to_string(c.curve) + " by " + std::to_string(c.delta));
    Fill(1);
    Doc(1).DocumentKind = c.kind;
    const std::vector<unsigned char> bytes = RecordBytes(Doc(1));
    EXPECT_EQ(kv_ReorderCurves(1, c.curve, c.delta), 0);
    EXPECT_EQ(RecordBytes(Doc(1)), bytes);
    // No entry either: a refusal has to come before the snapshot, or Undo would offer a step that
    // does nothing.
    EXPECT_EQ(UndoEntries(1), 0);
  }
}

TEST_F(CurveEditTest, TheCurveThatComesFirstIsDrawnOnTheMainAxis) {
  // Curve 4 alone uses axis 2. The swap brings it to slot 1, where it must change to axis 1, and
  // slot 4 receives curve 1, which was on axis 1 already.
  Doc(1).AxisNum[4] = 2;
  EXPECT_EQ(kv_ReorderCurves(1, 1, 3), 1);
  EXPECT_EQ(Doc(1).AxisNum[1], 1);
  EXPECT_EQ(Doc(1).AxisNum[4], 1);
}

TEST_F(CurveEditTest, CancelInTheReorderDialogUndoesItsMovesAndRedoBringsThemBack) {
  const std::vector<double> values = Values(Doc(1));
  DialogDriver driver;
  // These checks run while the dialog is open. No row is selected at first, so Up is off; on row 0
  // the upward buttons stay off and the downward ones come on.
  driver.When("REORDER", [](DialogControls &d) {
    EXPECT_EQ(d.Entries(IDC_CURVE_LIST).size(), static_cast<size_t>(kCurves));
    EXPECT_FALSE(d.Enabled(IDC_REORDER_UP));
    d.Choose(IDC_CURVE_LIST, 0);
    EXPECT_FALSE(d.Enabled(IDC_REORDER_TOP));
    EXPECT_TRUE(d.Enabled(IDC_REORDER_BOTTOM));
    // Three steps take curve 1 from row 0 to row 3, which is slot 4, and the selection must follow
    // it for the next press to move the same curve.
    for (int i = 0; i < 3; ++i) d.Press(IDC_REORDER_DOWN);
    EXPECT_EQ(d.Chosen(IDC_CURVE_LIST), 3);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(kv_ReorderCurves(1, 0, 0), 0);
  EXPECT_EQ(Values(Doc(1)), values);
  // Cancel works as an ordinary undo, so a redo brings the three moves back together: slot 4 then
  // starts with 1011, the first x of curve 1.
  kv_RedoStep(1);
  EXPECT_EQ(kv_X(Doc(1), 1, 4), XOf(1, 1, 1));
}

TEST_F(CurveEditTest, ReorderRowsNameTheCurveAndWhatItHolds) {
  Put(Doc(1).Legend[1], "Pressure");
  Put(Doc(1).Legend[2], "");
  Put(Doc(1).CurveLabel[2], "short");
  // Rows 3 to 5 have neither legend nor label, so they fall back to the curve number; row 2 has
  // only a label.
  for (int c = 3; c <= 5; ++c) Put(Doc(1).Legend[c], ""), Put(Doc(1).CurveLabel[c], "");
  // Fill left pattern bytes in these flags, which would give the rows remarks of their own, so
  // they are cleared before single ones are set.
  for (int c = 1; c <= kCurves; ++c) {
    Doc(1).CurveHidden[c] = Doc(1).HoldsErrorValues[c] = Doc(1).HoldsBubbleValues[c] = 0;
    Doc(1).HoldsVectorAngles[c] = Doc(1).HoldsVectorMagnitudes[c] = 0;
  }
  // Two flags on one curve, to show that the remark about errors comes before the one about
  // hiding.
  Doc(1).HoldsErrorValues[3] = Doc(1).CurveHidden[3] = 1;
  Doc(1).CurveHidden[4] = 1;
  Doc(1).HoldsVectorMagnitudes[5] = 1;
  std::vector<std::string> rows;
  DialogDriver driver;
  driver.When("REORDER", [&rows](DialogControls &d) {
    rows = d.Entries(IDC_CURVE_LIST);
    d.Press(IDOK);
  });
  // OK without a move returns 0, although the dialog was not cancelled.
  EXPECT_EQ(kv_ReorderCurves(1, 0, 0), 0);
  EXPECT_EQ(rows, (std::vector<std::string>{"Pressure", "short", "Curve #3 (errors)", "Curve #4 (hidden)",
                                            "Curve #5 (vector magnitudes)"}));
}

}  // namespace

namespace {

// Adds document 2 with one curve as a destination, so the first curve moved there lands in slot 2.
// before2_ supplies the fields that must stay with the slots of the destination.
class MoveCurvesTest : public CurveEditTest {
 protected:
  void SetUp() override {
    CurveEditTest::SetUp();
    // The tests use the number 2 directly, so setup stops if another slot is opened.
    ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
    Fill(2);
    // Fill sets up five curves and five labels; cutting both counts to one leaves slots 2 to 5
    // with known bytes for the moved curves to overwrite.
    Doc(2).NumCurves = 1;
    Doc(2).NumPointLabels = 1;
    before2_ = Doc(2);
  }
  PlotDocument before2_;
};

TEST_F(MoveCurvesTest, MovedCurvesTakeEverySettingAndTheirLabelsAlongAndLeaveTheSource) {
  // The order of picking counts: curve 4 goes to slot 2 of the destination and curve 2 to slot 3.
  Pick(1, {4, 2});
  const std::vector<unsigned char> bytes = RecordBytes(Doc(1));
  // A last argument of 1 moves the curves and 0 copies them, leaving the source as it was.
  EXPECT_EQ(kv_MoveCurves(1, 2, 1), 1);
  ASSERT_EQ(Doc(2).NumCurves, 3);
  // The source closes up over the gaps, so old curves 1, 3 and 5 fill slots 1 to 3.
  ExpectCurve(Doc(1), 1, 1, before_, 1, false);
  ExpectCurve(Doc(1), 2, 1, before_, 3, false);
  ExpectCurve(Doc(1), 3, 1, before_, 5, false);
  EXPECT_EQ(Doc(1).NumCurves, 3);
  ExpectCurve(Doc(2), 1, 2, before2_, 1, false);
  // The copies take the travelling fields of the source and keep the destination's slot fields.
  for (int m = 2; m <= 3; ++m)
    for (const CurveField &field : kv_CurveFields())
      for (int plane = 0; plane < field.planes && field.role != CurveFieldRole::kDrawingState; ++plane) {
        // Slot 2 is compared with curve 4 of document 1 in the travelling fields and with old slot
        // 2 of document 2 in the others.
        PlotDocument &from = field.role == CurveFieldRole::kTravels ? before_ : before2_;
        const int slot = field.role == CurveFieldRole::kTravels ? (m == 2 ? 4 : 2) : m;
        EXPECT_EQ(std::memcmp(Bytes(Doc(2), field, plane, m), Bytes(from, field, plane, slot), field.size), 0)
            << field.name << " of curve " << m;
      }
  EXPECT_EQ(kv_X(Doc(2), 4, 2), XOf(1, 4, 4));
  EXPECT_EQ(Doc(2).NumPointLabels, 3);
  EXPECT_EQ(Doc(2).LabelData[1].Curve, 2);
  // The 104 shows that this label came over from curve 4 of document 1, while its curve number is
  // already that of the new slot.
  EXPECT_EQ(Doc(2).LabelData[1].Point, 104);
  EXPECT_EQ(Doc(2).Changed, 1);
  EXPECT_EQ(Doc(1).Changed, 1);
  // The move is recorded in the source alone, so the undo below restores document 1.
  EXPECT_EQ(UndoEntries(2), 0);
  bool enabled = false;
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Move curves\tCtrl+Z");
  kv_UndoStep(1);
  EXPECT_EQ(RecordBytes(Doc(1)), bytes);
}

TEST_F(MoveCurvesTest, ReferencesFollowTheCurvesMovedWithThemAndDropTheOthers) {
  Doc(1).ErrorBarType[0][2] = Doc(1).ErrorBarType[1][2] = 1;
  Doc(1).ErrorBarMethod[0][2] = Doc(1).ErrorBarMethod[1][2] = 3;
  Doc(1).ErrorBarSourceCurves[0][1][2] = 3;  // copied along: renumbered
  Doc(1).ErrorBarSourceCurves[1][1][2] = 5;  // left behind: bars off
  Doc(1).Vectors[2].AngleCurve = 5;
  Doc(1).AxisNum[3] = 3;
  // With one curve already there, curves 2 and 3 land in slots 2 and 3. Curve 5 stays behind, so
  // references to it become 0, and axis 3 does not exist in the destination, so curve 3 goes to
  // axis 1.
  Pick(1, {2, 3});
  EXPECT_EQ(kv_MoveCurves(1, 2, 0), 1);
  EXPECT_EQ(Doc(2).ErrorBarSourceCurves[0][1][2], 3);
  EXPECT_EQ(Doc(2).ErrorBarType[0][2], 1);
  EXPECT_EQ(Doc(2).ErrorBarSourceCurves[1][1][2], 0);
  EXPECT_EQ(Doc(2).ErrorBarType[1][2], 0);
  EXPECT_EQ(Doc(2).Vectors[2].AngleCurve, 0);
  EXPECT_EQ(Doc(2).AxisNum[3], 1);
  EXPECT_EQ(Doc(1).NumCurves, kCurves);  // a copy leaves the source
  EXPECT_EQ(UndoEntries(1), 0);
}

TEST_F(MoveCurvesTest, AnEmptyDestinationTakesTheAxisSettingsAndOneWithCurvesDoesNot) {
  Put(Doc(1).XAxis, "Time");
  Doc(1).ScaleType = 3;
  Doc(1).NumberFormatY = 7;
  Doc(1).Settled.TickInterval[1] = 2.5;
  Doc(1).PlotWidth = 4;
  Doc(1).ManualYLow[4] = -9;
  Doc(1).Settled.ExtentXHigh = 77;
  // The same copy twice: into a document with one curve, which keeps its own settings, and into an
  // empty one, which takes them over.
  for (int curves : {1, 0}) {
    SCOPED_TRACE(curves);
    Fill(2);
    Doc(2).NumCurves = curves;
    Put(Doc(2).XAxis, "Other");
    Doc(2).ScaleType = 1;
    Pick(1, {1});
    EXPECT_EQ(kv_MoveCurves(1, 2, 0), 1);
    const bool takes = curves == 0;
    EXPECT_EQ(std::string(Doc(2).XAxis, 5), takes ? "Time " : "Other");
    EXPECT_EQ(Doc(2).ScaleType, takes ? 3 : 1);
    // Comparing with takes checks both directions in one line: equal when the settings should come
    // over, different when they should not.
    EXPECT_EQ(Doc(2).NumberFormatY == 7, takes);
    EXPECT_EQ(Doc(2).Settled.TickInterval[1] == 2.5, takes);
    EXPECT_EQ(Doc(2).PlotWidth == 4, takes);
    EXPECT_EQ(Doc(2).ManualYLow[4] == -9, takes);
    EXPECT_EQ(Doc(2).Settled.ExtentXHigh == 77, takes);
  }
}

TEST_F(MoveCurvesTest, TheDestinationGrowsForMoreCurvesAndLongerOnes) {
  int status = 0;
  // The destination has room for 3 curves of 100 points and is full. Two more curves, one with 200
  // points, force it to grow in both directions, to at least 5 curves of 200 points.
  kv_AllocateCurves(2, 3, 100, status);
  ASSERT_EQ(status, 1);
  Doc(2).NumCurves = 3;
  kv_AllocateCurves(1, 2, 200, status);
  ASSERT_EQ(status, 1);
  // The long curve is picked second, so the room needed cannot be judged from the first pick.
  Doc(1).NumPoints[1] = 50;
  Doc(1).NumPoints[2] = 200;
  Doc(1).NumCurves = 2;
  // A mark at the last point of the longest curve; it has to arrive as point 200 of curve 5.
  kv_Y(Doc(1), 200, 2) = 42;
  Pick(1, {1, 2});
  EXPECT_EQ(kv_MoveCurves(1, 2, 0), 1);
  EXPECT_GE(Doc(2).CurveCapacity, 5);
  EXPECT_EQ(Doc(2).CurvePoints, 200);
  EXPECT_EQ(Doc(2).NumCurves, 5);
  EXPECT_EQ(kv_Y(Doc(2), 200, 5), 42);
}

TEST_F(MoveCurvesTest, RefusalsChangeNeitherDocument) {
  struct Case {
    const char *name;
    // Gets source and destination in that order, after the pick is made, so a case can also spoil
    // the pick.
    std::function<void(PlotDocument &, PlotDocument &)> prepare;
    std::vector<std::string> boxes;
  };
  const std::vector<Case> cases = {
      {"kinds differ",
       [](PlotDocument &, PlotDocument &d) { d.DocumentKind = kKindOneD; },
       {"Data types do not match in kv_MoveCurves."}},
      {"a curve the source lacks", [](PlotDocument &s, PlotDocument &) { s.PickedCurves.Curves[1] = 6; }, {}},
      {"more than 100 curves",
       [](PlotDocument &, PlotDocument &d) { d.NumCurves = kMaxCurves; },
       {"Array allocation failure in kv_MoveCurves."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Fill(1);
    Fill(2);
    Doc(2).NumCurves = 1;
    Pick(1, {2});
    c.prepare(Doc(1), Doc(2));
    // Taken after prepare, so the case's own changes are part of the state that must survive.
    const std::vector<unsigned char> source = RecordBytes(Doc(1)), destination = RecordBytes(Doc(2));
    // Forgets the boxes of the case before, so the comparison sees just those of this refusal. A
    // pick that names a missing curve is refused without a box.
    boxes_.clear();
    EXPECT_EQ(kv_MoveCurves(1, 2, 1), 0);
    EXPECT_EQ(RecordBytes(Doc(1)), source);
    EXPECT_EQ(RecordBytes(Doc(2)), destination);
    EXPECT_EQ(boxes_, c.boxes);
  }
}

}  // namespace

namespace {

// The curves hidden before and after, with the box's result between them: 1 when the set of hidden
// curves differs at the end, 0 when it does not.
struct HideCase {
  const char *name;
  std::vector<int> hidden_before;
  std::function<void(DialogControls &)> steps;
  std::vector<int> hidden_after;
  INT_PTR result;
};

// Looks through slots up to kMaxCurves, not just the curves in use, so that the case with curve 9
// hidden can show it was left alone.
std::vector<int> Hidden(const PlotDocument &d) {
  std::vector<int> hidden;
  for (int c = 1; c <= kMaxCurves; ++c)
    if (d.CurveHidden[c] != 0) hidden.push_back(c);
  return hidden;
}

TEST_F(CurveEditTest, HideCurvesHidesTheCheckedCurvesAndShowsTheOthers) {
  auto select = [](DialogControls &d, int line) { SendMessageA(d.Item(IDC_CURVE_LIST), LB_SETSEL, TRUE, line); };
  const std::vector<HideCase> cases = {
      {"check one more", {4}, [&](DialogControls &d) { select(d, 1); }, {2, 4}, 1},
      {"invert", {4}, [](DialogControls &d) { d.Press(IDC_HIDE_INVERT); }, {1, 2, 3, 5}, 1},
      {"invert with none checked", {}, [](DialogControls &d) { d.Press(IDC_HIDE_INVERT); }, {1, 2, 3, 4, 5}, 1},
      {"deselect all", {1, 3}, [](DialogControls &d) { d.Press(IDC_HIDE_NONE); }, {}, 1},
      {"select all then deselect all",
       {},
       [](DialogControls &d) { d.Press(IDC_HIDE_ALL), d.Press(IDC_HIDE_NONE); },
       {},
       0},
      {"no change", {2}, [](DialogControls &) {}, {2}, 0},
      {"a curve hidden beyond the curves in use is left",
       {5, 9},
       [](DialogControls &d) { d.Press(IDC_HIDE_ALL); },
       {1, 2, 3, 4, 5, 9},
       1},
  };
  for (const HideCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fill(1);
    // Clears the pattern bytes that Fill wrote into these flags, which would otherwise count as
    // hidden curves.
    std::fill_n(Doc(1).CurveHidden, kMaxCurves + 1, 0);
    for (int k : c.hidden_before) Doc(1).CurveHidden[k] = 1;
    kv_UndoPurgeFiles(1);
    DialogDriver driver;
    driver.When("HIDECURVES", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    kv_OpenHideCurves(1);
    EXPECT_EQ(driver.Results(), std::vector<std::string>{"HIDECURVES " + std::to_string(c.result)});
    EXPECT_EQ(Hidden(Doc(1)), c.hidden_after);
    // Checking all lines and then none ends where it began, so it must give 0 and leave no undo
    // entry, just like touching nothing.
    EXPECT_EQ(UndoEntries(1), c.result > 0 ? 1 : 0);
  }
}

TEST_F(CurveEditTest, MoveCurvesDialogMovesTheSelectedCurvesIntoANewDocument) {
  std::vector<std::string> documents;
  // Both start as the opposite of what is expected, so the test fails if the handler never runs.
  bool ok_at_first = true, list_enabled = true;
  DialogDriver driver;
  driver.When("MOVECURVES", [&](DialogControls &d) {
    documents = d.Entries(IDC_DOCUMENT_LIST);
    ok_at_first = d.Enabled(IDOK);
    list_enabled = d.Enabled(IDC_DOCUMENT_LIST);
    EXPECT_TRUE(d.Checked(IDC_MOVE_COPY));
    for (int line : {1, 2}) SendMessageA(d.Item(IDC_CURVE_LIST), LB_SETSEL, TRUE, line);
    // LB_SETSEL does not send LBN_SELCHANGE, so the notification is sent by hand; without it the
    // dialog would not learn of the selection and OK would stay off.
    SendMessageA(d.window(), WM_COMMAND, MAKEWPARAM(IDC_CURVE_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(d.Item(IDC_CURVE_LIST)));
    EXPECT_TRUE(d.Enabled(IDOK));
    d.Check(IDC_MOVE_MOVE, true);
    d.Press(IDOK);
  });
  EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), "MOVECURVES", nullptr, kv_MoveCurvesDlgProc, 1), 1);
  EXPECT_EQ(documents, std::vector<std::string>{"New document"});
  EXPECT_FALSE(ok_at_first);
  EXPECT_FALSE(list_enabled);
  // Document 2 did not exist before the dialog, and the checks below use it without looking.
  ASSERT_NE(kv_Document(2), nullptr);
  EXPECT_EQ(Doc(2).NumCurves, 2);
  EXPECT_EQ(kv_X(Doc(2), 2, 1), XOf(1, 2, 2));
  EXPECT_EQ(kv_X(Doc(2), 3, 2), XOf(1, 3, 3));
  EXPECT_EQ(Doc(1).NumCurves, 3);
}

}  // namespace

namespace {

// A line of Hide Curves drawn into a bitmap: checked lines show the check mark and neither is highlighted.
TEST_F(CurveEditTest, HideCurvesLinesShowACheckMarkInsteadOfAHighlight) {
  struct Drawn {
    COLORREF corner, mark;
  };
  std::vector<Drawn> drawn;
  // Kept so that the setup can be put back once the box has closed.
  const HINSTANCE instance = kv_Setup().Instance;
  ChangeSetup(
      [&](ProgramSetup &s) { s.Instance = GetModuleHandleA(nullptr); });  // the program's resources, as at start
  DialogDriver driver;
  driver.When("HIDECURVES", [&drawn](DialogControls &d) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // one made to match it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The same line is drawn twice, unselected and then selected, and two pixels are read each
    // time: one at the corner for the background and one on the mark.
    for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED)}) {
      DRAWITEMSTRUCT item{ODT_LISTBOX, IDC_CURVE_LIST,      0, ODA_DRAWENTIRE, state, d.Item(IDC_CURVE_LIST),
                          dc,          RECT{0, 0, 200, 20}, 1};
      SendMessageA(d.window(), WM_DRAWITEM, IDC_CURVE_LIST, reinterpret_cast<LPARAM>(&item));
      // The check mark's long stroke crosses (10, 9) of the 16 x 15 mark drawn from (0, 2).
      drawn.push_back({GetPixel(dc, 1, 1), GetPixel(dc, 10, 9)});
    }
    // The bitmap has to be out of the context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    d.Press(IDCANCEL);
  });
  kv_OpenHideCurves(1);
  // Restored before the checks, since a failing ASSERT would leave the test without doing it.
  ChangeSetup([&](ProgramSetup &s) { s.Instance = instance; });
  ASSERT_EQ(drawn.size(), 2u);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // The corner must have the window colour in both states, which rules out a highlight; the other
  // pixel turns black only in the selected one.
  EXPECT_EQ(drawn[0].corner, window);
  EXPECT_EQ(drawn[0].mark, window);
  EXPECT_EQ(drawn[1].corner, window);
  EXPECT_EQ(drawn[1].mark, RGB(0, 0, 0));
}

}  // namespace
