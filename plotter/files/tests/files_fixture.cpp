/*
 * Builds documents for the save tests and runs the saves. SetUp fills the document in slot 1 with
 * ordinary defaults, and a test then calls AllocCurves before SetCurve, since the points go into
 * the arrays made there. Save hands its path over through the shared file names and calls
 * kv_WriteDocumentFile, after which the test reads the file back from its home folder. The free
 * functions fill fixed-size text fields, prepare expected text and make a disk seem full.
 */
#include "files_fixture.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/document_file.h"
#include "files/document_unit.h"
#include "files/file_names.h"
#include "files/saving_rules.h"
#include "files/settings_keywords.h"
#include "support/command_mode.h"

void FilesTest::SetUp() {
  DocumentTest::SetUp();
  PlotDocument &d = Doc();
  d.ScaleType = 1;
  d.bkColor = d.bkPlotColor = d.Legend_bkColor = -1;
  d.AxisLineWidth = 20;
  d.MajorGridLineWidth = d.MinorGridLineWidth = 16;
  d.GridColor = d.MinorGridColor = 0xC0C0C0;
  d.MajorGridLineType = 1;
  d.MinorGridLineType = 2;
  d.LegendFlags = 3;
  d.LegendLineLength = 0.5;
  d.MaxLegendRows = 10;
  d.NumLegendSymbols = 2;
  d.TickLength = 80;
  d.MinorTickLength = 40;
  d.TickOptions = 1;
  d.LegendSide = 1;
  d.ErrorBarWidth = 250;
  d.ErrorBarPenWidth = 20;
  d.Arrowheads = 1;
  d.ScaleFactorX = d.ScaleFactorY = d.ScaleFactorZ = 1;
  d.MinorGridLines[1] = d.MinorGridLines[2] = 1;
  d.NoteArrowHeadHeight = d.NoteArrowHeadWidth = -1;
  d.NoteArrowLineWidth = 20;
  for (int i = 1; i <= 4; ++i) d.decimalplaces[i] = -1;
  // Curves, fonts and axes are counted from 1, so the loops include the upper bound and leave
  // element 0 alone.
  for (int k = 1; k <= kMaxCurves; ++k) {
    d.SymbolOpacity[k] = 100;
    d.LineType[k] = 1;
    d.AxisNum[k] = 1;
  }
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    d.FontSlot[slot].lfWeight = 400;
    std::strcpy(d.FontSlot[slot].lfFaceName, "Arial");
  }
  SetBlankPadded(d.Lname, "");
  d.ExtentsState = 1;  // settled: the writer's own settling of the extents has a test of its own
  g_CommandMode = 1;
  // The names are shared by the whole program, so one left by an earlier test is cleared here.
  kv_FileNames().FileName[0] = '\0';
}

PlotDocument &FilesTest::Doc() { return *g_DocTable[1]; }

std::vector<std::string> FilesTest::HomeFiles() const {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(home_))
    if (entry.is_regular_file() && entry.path().filename() != "errlog.txt" && entry.path().filename() != "layer.log")
      names.push_back(entry.path().lexically_relative(home_).string());
  // A directory is read in no fixed order; sorting lets tests compare the list with a literal one.
  std::sort(names.begin(), names.end());
  return names;
}

std::string FilesTest::ErrorLog() const { return ReadFileText(home_ + "/errlog.txt"); }

// Without SIG_IGN the signal for passing the limit would end the test program; ignored, it lets
// the write fail with an error as on a full disk. The limit holds for every file the process
// writes meanwhile, logs included.
int UnderFileSizeLimit(unsigned long bytes, const std::function<int()> &write) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered. Lowering the hard one could not be undone by an ordinary user.
  small.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &small);
  const int result = write();
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);
  return result;
}

void FilesTest::AllocCurves(int points) {
  Doc().CurveCapacity = kMaxCurves;
  Doc().CurvePoints = points;
  int result = -9;
  kv_AllocCurveArrays(1, result);
  // A failing ASSERT leaves only this helper, and the calling test would go on.
  ASSERT_EQ(result, 0);
}

// Needs at least as many y as x values, and no more points than AllocCurves was given. NumCurves
// only grows: setting curve 3 alone also counts curves 1 and 2.
void FilesTest::SetCurve(int k, const std::vector<double> &x, const std::vector<double> &y) {
  PlotDocument &d = Doc();
  for (size_t i = 0; i < x.size(); ++i) {
    kv_X(d, static_cast<int>(i) + 1, k) = x[i];
    kv_Y(d, static_cast<int>(i) + 1, k) = y[i];
  }
  d.NumPoints[k] = static_cast<int>(x.size());
  d.NumCurves = std::max(d.NumCurves, k);
}

// Appends the note to the document's list, linked both ways by handle ids and numbered from 1. The
// block stays locked, so the returned reference remains usable.
NoteRecord &FilesTest::AddNote(const char *text, int flags) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(NoteRecord));
  auto *note = static_cast<NoteRecord *>(GlobalLock(block));
  SetText(note->Text, text);
  note->Flags = flags;
  note->TabStops = 8;
  note->Background = -1;
  SetText(note->ButtonText, "Note");
  PlotDocument &d = Doc();
  note->Number = ++d.NumNotes;
  if (notes_.empty()) {
    d.FirstNote = kv_HandleId(block);
  } else {
    // Locks are counted, so the unlock below takes back only this one and the earlier note stays
    // locked for its own reference.
    auto *last = static_cast<NoteRecord *>(GlobalLock(notes_.back()));
    last->Next = kv_HandleId(block);
    note->Prev = kv_HandleId(notes_.back());
    GlobalUnlock(notes_.back());
  }
  notes_.push_back(block);
  return *note;
}

void FilesTest::AllocLabels(int count) {
  PlotDocument &d = Doc();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PointLabel) * count);
  d.LabelData = static_cast<PointLabel *>(GlobalLock(block));
  d.LabelDataHandle = kv_HandleId(block);
  d.PointLabelCapacity = count;
}

int FilesTest::Save(const std::string &name, int compress, int n) {
  std::snprintf(kv_FileNames().FileName, sizeof kv_FileNames().FileName, "%s", PathOf(name).c_str());
  int result = -9;
  kv_WriteDocumentFile(nullptr, n, 1, result, compress);
  return result;
}

// Writes the keyword section alone, after applying the saving rules to the record. It uses EXPECT
// because ASSERT works only in functions that return nothing.
std::string FilesTest::Keywords() {
  DocumentUnit unit;
  std::string path = PathOf("keywords.txt");
  EXPECT_TRUE(unit.Open(path.c_str()));
  kv_ApplySavingRules(Doc(), false);
  EXPECT_EQ(kv_WriteSettingsKeywords(unit, Doc(), kv_FileNames().FileName), 0);
  EXPECT_TRUE(unit.Close());
  return ReadFileText(path);
}

void FilesTest::TypeFileName(HWND dialog, const char *name) {
  SetDlgItemTextA(dialog, cmb13, name);
  SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
}

void FilesTest::ChooseFileType(HWND dialog, int index) {
  SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // Setting the selection by message sends no notification, so the dialog is told of the change by
  // hand.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, cmb1)));
}

void SetText(char *field, size_t size, const char *text) {
  std::memset(field, 0, size);
  // Text that fills the whole field leaves no closing null; shorter text is followed by zeros.
  std::memcpy(field, text, std::min(std::strlen(text), size));
}

void SetBlankPadded(char *field, size_t size, const char *text) {
  std::memset(field, ' ', size);
  std::memcpy(field, text, std::min(std::strlen(text), size));
}

std::string Golden(const std::string &name) {
  std::string text = ReadFileText(std::string(KORVEX_GOLDEN_DIR) + "/" + name);
  EXPECT_FALSE(text.empty()) << name;
  std::string crlf;
  for (char ch : text) {
    // The golden files keep plain line ends, while documents use "\r\n": "a\nb" becomes "a\r\nb".
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  return crlf;
}

std::string CrLf(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines) text += line + "\r\n";
  return text;
}

void WriteBytesForTest(const std::string &path, const std::string &bytes) {
  // Binary mode keeps the bytes as given, and the stream closes on return, so the file is complete
  // for the caller.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}
