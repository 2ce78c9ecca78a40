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
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

constexpr int kCurves = 5, kCapacity = 8, kPoints = 6;

double XOf(int n, int c, int i) { return 1000.0 * n + 10.0 * c + i; }
double YOf(int n, int c, int i) { return -XOf(n, c, i); }

unsigned char *Bytes(PlotDocument &doc, const CurveField &field, int plane, int c) {
  return reinterpret_cast<unsigned char *>(&doc) + kv_CurveFieldOffset(field, plane, c);
}

template <size_t N>
void Put(char (&field)[N], const char *text) {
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
  ASSERT_EQ(status, 1);
  const auto fields = kv_CurveFields();
  for (size_t f = 0; f < fields.size(); ++f)
    for (int plane = 0; plane < fields[f].planes; ++plane)
      for (int c = 1; c <= kMaxCurves; ++c)
        for (size_t b = 0; b < fields[f].size; ++b)
          Bytes(d, fields[f], plane, c)[b] = static_cast<unsigned char>(n * 101 + c * 7 + f * 13 + plane * 5 + b);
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
  for (int c = 1; c <= kCurves; ++c)
    for (int i = 1; i <= kPoints; ++i) kv_X(d, i, c) = XOf(n, c, i), kv_Y(d, i, c) = YOf(n, c, i);
  d.NumCurves = kCurves;
  d.DocumentKind = kKindXY;
  d.FirstCurveShown = 1;
  d.LastCurveShown = kCurves;
  // One point label on each curve, on a point numbered after it.
  kv_GrowPointLabels(n);
  ASSERT_GE(d.PointLabelCapacity, kCurves);
  for (int c = 1; c <= kCurves; ++c) {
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
    if (field.role == CurveFieldRole::kDrawingState) continue;
    const int source = field.role == CurveFieldRole::kTravels || all_travel ? from : slot;
    for (int plane = 0; plane < field.planes; ++plane)
      EXPECT_EQ(std::memcmp(Bytes(after, field, plane, slot), Bytes(before, field, plane, source), field.size), 0)
          << field.name << " plane " << plane;
  }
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
  EXPECT_EQ(labels, 1);
}

// The record's bytes, leaving out what a restore rightly changes: the data blocks' addresses and handles, and the
// hot-link marks of the curves it restores; and the picker's list, which the picker fills before the snapshot.
std::vector<unsigned char> RecordBytes(const PlotDocument &doc) {
  PlotDocument copy = doc;
  copy.PickedCurves = PickedCurveList{};
  std::fill_n(copy.AdviseCurveChanged, kMaxCurves + 1, 0);
  copy.XData = copy.YData = nullptr;
  copy.LabelData = nullptr;
  copy.XDataHandle = copy.YDataHandle = copy.LabelDataHandle = 0;
  const auto *bytes = reinterpret_cast<const unsigned char *>(&copy);
  return {bytes, bytes + sizeof copy};
}

std::vector<double> Values(const PlotDocument &doc) {
  std::vector<double> values;
  for (int c = 1; c <= doc.NumCurves; ++c)
    for (int i = 1; i <= doc.NumPoints[c]; ++i) values.insert(values.end(), {kv_X(doc, i, c), kv_Y(doc, i, c)});
  return values;
}

class CurveEditTest : public DocumentTest {
 public:
  // Erase in command mode, taking the picked curves.
  void EraseInCommandMode(const std::vector<int> &curves) {
    Pick(1, curves);
    g_CommandMode = 1;
    kv_EraseCurves(nullptr);
    g_CommandMode = 0;
  }

 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    g_CommandMode = 0;
    g_AllowUndo = 1;
    Fill(1);
    before_ = Doc(1);
  }
  void TearDown() override {
    for (int n = 1; n <= 2; ++n) kv_UndoPurgeFiles(n);
    g_CommandMode = 0;
    g_AllowUndo = 1;
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc(int n) { return *kv_Document(n); }
  void Pick(int n, const std::vector<int> &curves) {
    PickedCurveList &picked = Doc(n).PickedCurves;
    picked.Count = static_cast<int>(curves.size());
    for (size_t i = 0; i < curves.size(); ++i) picked.Curves[i + 1] = curves[i];
  }
  int UndoEntries(int n) const { return g_UndoBooks[n].Count; }

  PlotDocument before_;
};

struct SlotCase {
  const char *name;
  std::function<void(CurveEditTest &)> change;
  std::vector<int> from;  // the curve of before in each slot afterwards
  bool all_travel;        // the settings that belong to a slot go with the curve too
  const char *undo_name;  // nullptr: no undo entry
};

TEST_F(CurveEditTest, EveryPerCurveFieldGoesWithItsCurveAndUndoRestoresTheBytes) {
  const std::vector<SlotCase> cases = {
      {"move curve 3 up",
       [](CurveEditTest &) { EXPECT_EQ(kv_ReorderCurves(3, -1), 1); },
       {1, 3, 2, 4, 5},
       false,
       "Move up"},
      {"swap curves 1 and 4",
       [](CurveEditTest &) { EXPECT_EQ(kv_ReorderCurves(1, 3), 1); },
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
         kv_EraseCurves(nullptr);
       },
       {1, 3, 4, 5},
       false,
       "Erase"},
      {"erase 3 then 2",
       [](CurveEditTest &t) {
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
         EXPECT_EQ(kv_PutCurvesInOrder({3, 1}), 2);
       },
       {3, 1, 2, 4, 5},
       true,
       nullptr},
      {"move curve 4 to the top in the dialog",
       [](CurveEditTest &) {
         DialogDriver driver;
         driver.When("REORDER", [](DialogControls &d) {
           d.Choose(IDC_CURVE_LIST, 3);
           d.Press(IDC_REORDER_TOP);
           d.Press(IDOK);
         });
         EXPECT_EQ(kv_ReorderCurves(0, 0), 1);
       },
       {4, 1, 2, 3, 5},
       false,
       "Reorder curves"},
  };
  for (const SlotCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fill(1);
    before_ = Doc(1);
    const std::vector<unsigned char> bytes = RecordBytes(Doc(1));
    const std::vector<double> values = Values(Doc(1));
    kv_UndoPurgeFiles(1);
    c.change(*this);
    ASSERT_EQ(Doc(1).NumCurves, static_cast<int>(c.from.size()));
    for (size_t slot = 1; slot <= c.from.size(); ++slot)
      ExpectCurve(Doc(1), static_cast<int>(slot), 1, before_, c.from[slot - 1], c.all_travel);
    EXPECT_EQ(Doc(1).NumPointLabels, static_cast<int>(c.from.size()));
    EXPECT_EQ(UndoEntries(1), c.undo_name != nullptr ? 1 : 0);
    if (c.undo_name == nullptr) continue;
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), std::string("&Undo ") + c.undo_name + "\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_EQ(RecordBytes(Doc(1)), bytes);
    EXPECT_EQ(Values(Doc(1)), values);
  }
}

}  // namespace
