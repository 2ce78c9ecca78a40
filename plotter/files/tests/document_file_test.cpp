// Saving: plain and compressed forms, the temporary files, and the failures that must keep the old file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "documents/data_blocks.h"
#include "documents/document_hooks.h"
#include "documents/document_table.h"
#include "documents/hot_link_table.h"
#include "files/document_file.h"
#include "files/file_names.h"
#include "support/command_mode.h"
#include "support/messages.h"
#include "files_fixture.h"
#include "utils.h"

namespace {

// Starts each test with one curve of three points in document 1 and Changed set to 1. A save that
// succeeds clears that mark and a failed one leaves it, so the tests read Changed as a second
// witness beside the returned result.
class DocumentFileTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    AllocCurves(8);
    SetCurve(1, {1, 2, 3}, {0.5, 0.25, 0.125});
    SetText(Doc().Title1, "Saved");
    Doc().Changed = 1;
  }
};

// Has Python's zlib inflate the file, so a fault that def and inf shared could not cancel itself
// out. The shell's exit status carries the answer: 0 only when the bytes are equal, so a damaged
// stream or a missing python3 also gives false. Both paths stand in single quotes and must not
// hold one themselves.
bool PythonInflatesTo(const std::string &compressed, const std::string &expected) {
  std::string command =
      "python3 -c \"import sys, zlib; a = open(sys.argv[1], 'rb').read(); "
      "b = open(sys.argv[2], 'rb').read(); sys.exit(0 if zlib.decompress(a) == b else 1)\" '" +
      compressed + "' '" + expected + "'";
  return std::system(command.c_str()) == 0;
}

TEST_F(DocumentFileTest, CompressedFileHoldsExactlyTheDocumentText) {
  ASSERT_EQ(Save("doc.grf"), 1);
  EXPECT_EQ(Doc().SavedCompressed, 0);
  // Marked again so that the check below speaks of the compressed save and not of the plain one
  // before it.
  Doc().Changed = 1;
  ASSERT_EQ(Save("doc.grfz", 1), 1);
  EXPECT_EQ(Doc().SavedCompressed, 1);
  EXPECT_EQ(Doc().Changed, 0);
  std::string text = ReadFileText(PathOf("doc.grf"));
  ASSERT_EQ(text.substr(0, 13), "KORVEX v1.6\r\n");
  ASSERT_EQ(text.substr(text.size() - 6), "Stop\r\n");
  ASSERT_EQ(inf(PathOf("doc.grfz").c_str(), PathOf("inflated").c_str()), 0);
  EXPECT_EQ(ReadFileText(PathOf("inflated")), text);
  EXPECT_TRUE(PythonInflatesTo(PathOf("doc.grfz"), PathOf("doc.grf")));
  // HomeFiles lists every regular file in the folder except the logs, so the test's own output has
  // to go before the listing is compared.
  std::filesystem::remove(PathOf("inflated"));
  EXPECT_EQ(HomeFiles(), (std::vector<std::string>{"doc.grf", "doc.grfz"}));  // no "KVX" file is left
}

TEST_F(DocumentFileTest, UnsettledExtentsAreSettledBeforeWriting) {
  // 1e-310 lies below the smallest normal double, about 2.2e-308, so it can be stored only as a
  // subnormal number. It is the value the save is expected to turn into 0.
  SetCurve(1, {1, 2, 3}, {1e-310, 4, 4});
  // Here -1 means not worked out yet. Together with ExtentsState 0 it leaves both the ranges and
  // the flags for the save to fill in.
  Doc().XSorted[1] = Doc().EvenXSpacing[1] = -1;
  Doc().ExtentsState = 0;
  ASSERT_EQ(Save("doc.grf"), 1);
  EXPECT_EQ(Doc().ExtentsState, 1);
  EXPECT_EQ(Doc().DataXMin, 1);
  EXPECT_EQ(Doc().DataXMax, 3);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 4);
  EXPECT_EQ(Doc().XSorted[1], 1);
  // The tiny value was flushed in the document before the data section was written.
  EXPECT_EQ(kv_Y(Doc(), 1, 1), 0.0);
  EXPECT_EQ(ReadFileText(PathOf("doc.grf")).find("E-310"), std::string::npos);
}

// With the extents unsettled the curves' order and spacing flags are still to be worked out: the save works them
// out before it chooses the form of the data section.
TEST_F(DocumentFileTest, UnsettledSpacingFlagsAreWorkedOutBeforeTheDataSection) {
  // The number after the curve count is the first curve's own: "own steps" expects 3 although its
  // second curve has 4 points. In the dx form the row after the y values holds the first and last
  // x, 1,4 for x = 1, 2, 3, 4. One uneven curve, or one of just two points, is enough to turn the
  // whole section to the data form with its x,y pairs.
  struct Case {
    const char *name;
    std::vector<double> x1, x2;
    const char *form;
  } cases[] = {
      {"shared", {1, 2, 3, 4}, {1, 2, 3, 4}, "\r\ndx\r\n2\r\n4\r\n0.5,0.25,0.125,1\r\n1,4\r\n"},
      {"own steps", {1, 2, 3}, {0, 5, 10, 15}, "\r\ndx\r\n2\r\n3\r\n0.5,0.25,0.125\r\n1,3\r\n"},
      {"uneven", {1, 2, 3, 4}, {1, 2, 4, 8}, "\r\ndata\r\n2\r\n4\r\n1,0.5\r\n"},
      {"two points", {1, 2, 3, 4}, {1, 2}, "\r\ndata\r\n2\r\n4\r\n1,0.5\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> y1 = {0.5, 0.25, 0.125, 1};
    // SetCurve reads one y for each x, so y1 is cut to the length of x1: "own steps" takes only
    // 0.5, 0.25 and 0.125.
    SetCurve(1, c.x1, std::vector<double>(y1.begin(), y1.begin() + static_cast<long>(c.x1.size())));
    SetCurve(2, c.x2, std::vector<double>(c.x2.size(), 2));
    // The save of the pass before has settled these flags and the extents, so each pass unsettles
    // them again. Otherwise later cases would be written from the flags of earlier ones.
    for (int k = 1; k <= 2; ++k) Doc().XSorted[k] = Doc().EvenXSpacing[k] = -1;
    Doc().ExtentsState = 0;
    ASSERT_EQ(Save("doc.grf"), 1);
    EXPECT_NE(ReadFileText(PathOf("doc.grf")).find(c.form), std::string::npos) << ReadFileText(PathOf("doc.grf"));
  }
}

TEST_F(DocumentFileTest, SaveReplacesAnOlderFile) {
  WriteBytesForTest(PathOf("doc.grf"), "old contents");
  ASSERT_EQ(Save("doc.grf"), 1);
  EXPECT_EQ(ReadFileText(PathOf("doc.grf")).substr(0, 11), "KORVEX v1.6");
  EXPECT_EQ(HomeFiles(), (std::vector<std::string>{"doc.grf"}));
}

// A saved document is 0666 less the umask when new, keeps the permission bits of the file it replaces (never
// set-user-ID, set-group-ID or sticky), and replaces a link in its place without writing through it.
TEST_F(DocumentFileTest, SavedFilesTakeTheUmaskOrTheReplacedFilesBits) {
  const std::string path = PathOf("doc.grf"), named = PathOf("named");
  // In the third case umask 077 would give 0600, but the replaced file's 0644 wins. In the fourth
  // 06750 loses its set-user-ID and set-group-ID bits and becomes 0750. The umask counts only
  // where no regular file stood before: 0666 less 022 is 0644.
  const struct {
    mode_t umask;
    int planted;  // -1 none, -2 a link, else the old file's mode
    mode_t expected;
  } cases[] = {{022, -1, 0644}, {077, -1, 0600}, {077, 0644, 0644}, {022, 06750, 0750}, {022, -2, 0644}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.umask) + " " + std::to_string(c.planted));
    // Removes a link itself and not the file it names, so every case starts with nothing at the
    // path.
    std::filesystem::remove(path);
    WriteBytesForTest(named, "named");
    if (c.planted == -2) {
      std::filesystem::create_symlink(named, path);
    } else if (c.planted >= 0) {
      WriteBytesForTest(path, "old contents");
      // The mode is set by chmod because the umask does not touch it, whereas it would cut the
      // bits of a newly created file.
      ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.planted)), 0);
    }
    const mode_t former = umask(c.umask);
    const int saved = Save("doc.grf");
    // The umask belongs to the whole process. It is put back before the result is checked, because
    // a failing ASSERT leaves the test at once and would carry the case's umask into later tests.
    umask(former);
    ASSERT_EQ(saved, 1);
    struct stat st {};
    // lstat looks at the path itself. With stat a link still in place would be followed to a
    // regular file, and the next check would pass wrongly.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, c.expected);
    EXPECT_EQ(ReadFileText(named), "named");
  }
}

// A save into a folder removes the temporaries that saves killed midway left there; one a running writer holds
// stays, and so does a file of another name.
TEST_F(DocumentFileTest, ASaveSweepsTheTemporariesKilledSavesLeftInItsFolder) {
  for (const char *name : {"KVX1A.tmp", "KVXBEEF.tmp", "KVX2B.tmp", "KVX1A.tmp.keep"})
    WriteBytesForTest(PathOf(name), "part of a save");
  // Plays the running writer. An flock lock belongs to the open file description, so it also
  // stands against another open of the same file within this process, which lets one process play
  // both sides.
  const int held = open(PathOf("KVX2B.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  ASSERT_EQ(Save("doc.grf"), 1);
  // Closing gives up the lock, so it must wait until the save is over. With the lock gone earlier,
  // KVX2B.tmp would look like the other abandoned files.
  close(held);
  EXPECT_EQ(HomeFiles(), (std::vector<std::string>{"KVX1A.tmp.keep", "KVX2B.tmp", "doc.grf"}));
}

TEST_F(DocumentFileTest, FullDiskKeepsTheOldFileAndTheChangedMark) {
  WriteBytesForTest(PathOf("doc.grf"), "old contents");
  // The document text is longer than the limit; the error log line is shorter.
  const int result = UnderFileSizeLimit(1000, [this] { return Save("doc.grf"); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Doc().Changed, 1);
  EXPECT_EQ(ReadFileText(PathOf("doc.grf")), "old contents");
  // Besides the old file nothing may remain, so this also proves that the half-written temporary
  // was removed.
  EXPECT_EQ(HomeFiles(), (std::vector<std::string>{"doc.grf"}));
  EXPECT_NE(ErrorLog().find("Error writing to or opening " + PathOf("doc.grf")), std::string::npos);
}

// A compressor that records what it is given and answers with the code set, or compresses when it is 0.
struct RecordingCompressor {
  static inline int code = 0;
  static inline std::vector<std::string> calls;
  static int Compress(const char *source, const char *target, int level) {
    // The source is read inside the call, while the temporary text is sure to exist. Each entry is
    // the text, a bar and the level, such as "...|6".
    calls.push_back(ReadFileText(source) + "|" + std::to_string(level));
    return code != 0 ? code : def(source, target, level);
  }
};

TEST_F(DocumentFileTest, FailedCompressionIsAFailure) {
  WriteBytesForTest(PathOf("doc.grfz"), "old contents");
  // In zlib's numbering these are the file, stream, memory and version errors; the last two have
  // the messages looked for in the log below. Changed needs no reset between passes, as no pass
  // may clear it.
  for (int code : {-1, -2, -4, -6}) {
    RecordingCompressor::code = code;
    EXPECT_EQ(kv_SaveDocument(nullptr, Doc(), PathOf("doc.grfz").c_str(), true, RecordingCompressor::Compress), 0)
        << code;
    EXPECT_EQ(Doc().Changed, 1);
    EXPECT_EQ(ReadFileText(PathOf("doc.grfz")), "old contents");
    EXPECT_EQ(HomeFiles(), (std::vector<std::string>{"doc.grfz"}));
  }
  std::string log = ErrorLog();
  EXPECT_NE(log.find("Out of memory. Cannot compress/decompress this file."), std::string::npos);
  EXPECT_NE(log.find("ZLIB version mismatch!"), std::string::npos);
}

TEST_F(DocumentFileTest, CompressorIsGivenTheWholeTextAtLevelSix) {
  ASSERT_EQ(Save("plain.grf", 0), 1);
  RecordingCompressor::code = 0;
  RecordingCompressor::calls.clear();
  ASSERT_EQ(kv_SaveDocument(nullptr, Doc(), PathOf("doc.grfz").c_str(), true, RecordingCompressor::Compress), 1);
  // Comparing the whole list also proves that the compressor was called exactly once. The plain
  // file saved first serves as the reference for the text.
  EXPECT_EQ(RecordingCompressor::calls, std::vector<std::string>{ReadFileText(PathOf("plain.grf")) + "|6"});
  EXPECT_EQ(Doc().SavedCompressed, 1);
}

TEST_F(DocumentFileTest, WritesTheDocumentItIsGivenNotTheActiveOne) {
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  PlotDocument &second = *g_DocTable[2];
  second.NumCurves = 1;
  second.NumPoints[1] = 2;
  kv_X(second, 1, 1) = 7.0;
  kv_Y(second, 1, 1) = 70.0;
  kv_X(second, 2, 1) = 8.0;
  kv_Y(second, 2, 1) = 80.0;
  SetText(second.Title1, "Second");
  SetText(second.Title3, "two\r\nlines");
  second.bkColor = 255;
  kv_HotLinks().Count = 2;  // a hot link of each document: only the written document's goes into its file
  for (int i = 1; i <= 2; ++i) {
    kv_HotLinks().Links[i] = HotLink{};
    kv_HotLinks().Links[i].Document = i;
    std::snprintf(kv_HotLinks().Links[i].Item, sizeof kv_HotLinks().Links[i].Item, "Item of %d", i);
  }
  // Both saves run before anything is checked. The hot link table is shared by all documents, so
  // it must be emptied before a failing ASSERT can leave the test and its entries behind.
  const int saved = kv_SaveDocument(nullptr, second, PathOf("second.grf").c_str(), false, def);
  const int saved_by_number = Save("by_number.grf", 0, 2);
  kv_HotLinks().Count = 0;
  kv_HotLinks().Links[1] = kv_HotLinks().Links[2] = HotLink{};
  ASSERT_EQ(saved, 1);
  std::string text = ReadFileText(PathOf("second.grf"));
  EXPECT_NE(text.find("\r\nItem of 2\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Item of 1"), std::string::npos);
  EXPECT_NE(text.find("\r\n7,70\r\n8,80\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nSecond\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nbkColor\r\n255\r\n"), std::string::npos);
  // A line break inside a title would split the entry, so the file holds it as a backslash and an
  // n on one line.
  EXPECT_NE(text.find("\r\nTitle3\r\ntwo\\nlines\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Saved"), std::string::npos);  // nothing of the active document
  EXPECT_EQ(second.Changed, 0);
  EXPECT_EQ(Doc().Changed, 1);
  // Saved by its number through the program's save, it gives the same file.
  ASSERT_EQ(saved_by_number, 1);
  EXPECT_EQ(ReadFileText(PathOf("by_number.grf")), text);
}

TEST_F(DocumentFileTest, OverlongLineKeepsTheOldFile) {
  WriteBytesForTest(PathOf("doc.grf"), "old contents");
  std::string text(1023, 'a');  // a last piece may hold 1024 characters, one with the "\n" marker 1022
  // The first piece has 1023 characters and needs the two-character marker, 1025 in all against a
  // limit of 1024. It is thus one character too long.
  AddNote((text + "\r\nend").c_str(), kNoteHasText);
  EXPECT_EQ(Save("doc.grf"), 0);
  EXPECT_EQ(ReadFileText(PathOf("doc.grf")), "old contents");
  EXPECT_EQ(Doc().Changed, 1);
  EXPECT_EQ(HomeFiles(), (std::vector<std::string>{"doc.grf"}));
}

TEST_F(DocumentFileTest, MissingFolderWritesNothing) {
  EXPECT_EQ(Save("missing/doc.grf"), 0);
  EXPECT_TRUE(HomeFiles().empty());
  EXPECT_EQ(Doc().Changed, 1);
  // The system's reason comes first, before the likely causes.
  EXPECT_NE(ErrorLog().find("Error writing to or opening " + PathOf("missing/doc.grf") +
                            ": its folder does not exist or is not a folder. This message"),
            std::string::npos)
      << ErrorLog();
}

TEST_F(DocumentFileTest, ReadOnlyFileIsRefusedInABox) {
  g_CommandMode = 0;
  WriteBytesForTest(PathOf("doc.grf"), "old contents");
  chmod(PathOf("doc.grf").c_str(), 0444);
  std::snprintf(Doc().FileName, sizeof Doc().FileName, "%s", PathOf("doc.grf").c_str());
  // No outcome of a save is expected to be -9, so a 0 or 1 afterwards shows that the call really
  // set the result.
  int result = -9;
  kv_WriteDocumentFile(nullptr, 1, 1, result, 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFileText(PathOf("doc.grf")), "old contents");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], PathOf("doc.grf") + " is read-only.  Select a different filename.");
}

TEST_F(DocumentFileTest, KnownFileNameIsUsedOutsideCommandMode) {
  g_CommandMode = 0;
  std::snprintf(Doc().FileName, sizeof Doc().FileName, "%s", PathOf("known.grf").c_str());
  int result = -9;
  kv_WriteDocumentFile(nullptr, 1, 1, result, 0);
  EXPECT_EQ(result, 1);
  // SetUp left the shared name empty, so this value can only have come from the document's own
  // FileName during the save.
  EXPECT_STREQ(kv_FileNames().FileName, PathOf("known.grf").c_str());
  EXPECT_EQ(ReadFileText(PathOf("known.grf")).substr(0, 11), "KORVEX v1.6");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DocumentFileTest, WithoutAFileOutsideCommandModeAnUnansweredSaveDialogWritesNothing) {
  g_CommandMode = 0;
  // A name left over in the shared names must not stand in for the document's missing one. If it
  // did, old.grf would show up in the folder listing below.
  std::snprintf(kv_FileNames().FileName, sizeof kv_FileNames().FileName, "%s", PathOf("old.grf").c_str());
  int result = -9;
  kv_WriteDocumentFile(nullptr, 1, 1, result, 0);  // the document has no file name: a file must be chosen
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Doc().Changed, 1);
  EXPECT_TRUE(HomeFiles().empty());
  EXPECT_NE(LayerLog().find("[Save KORVEX File] still open: pressing Cancel"), std::string::npos);
}

// Kept outside the fixture because the hook is a plain function pointer, and a lambda that
// captures nothing can reach only such a variable.
std::vector<std::string> g_Captions;

class DocumentCaptionTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    g_Captions.clear();
    // The hook table is shared with other tests, so the former hook is kept here and put back in
    // TearDown.
    saved_ = g_DocumentHooks.SetCaption;
    g_DocumentHooks.SetCaption = [](int n, const char *name) { g_Captions.push_back(std::to_string(n) + ":" + name); };
  }
  void TearDown() override {
    g_DocumentHooks.SetCaption = saved_;
    DocumentFileTest::TearDown();
  }
  void (*saved_)(int, const char *) = nullptr;
};

TEST_F(DocumentCaptionTest, TheCaptionNamesTheFileSaved) {
  ASSERT_EQ(Save("gain.grf"), 1);
  EXPECT_EQ(g_Captions, (std::vector<std::string>{"1:gain.grf"}));
  EXPECT_EQ(Save("missing/doc.grf"), 0);  // a failed write leaves the caption alone
  EXPECT_EQ(g_Captions.size(), 1u);
}

TEST_F(DocumentCaptionTest, NoDataSetsTheCaptionAgain) {
  ASSERT_EQ(Save("gain.grf"), 1);
  Doc().NumPoints[1] = 0;
  // The save gives up before writing, so the caption recorded again is that of gain.grf, the file
  // the document still belongs to, and not other.grf.
  EXPECT_EQ(Save("other.grf"), 0);
  EXPECT_EQ(g_Captions, (std::vector<std::string>{"1:gain.grf", "1:gain.grf"}));
}

TEST_F(DocumentCaptionTest, NoFileChosenPutsBackTheDocumentsTitle) {
  g_CommandMode = 0;
  SetText(Doc().FileTitle, "Plot1");
  int result = -9;
  kv_WriteDocumentFile(nullptr, 1, 1, result, 0);  // no file name: the save dialog, answered by Cancel
  EXPECT_EQ(result, 0);
  EXPECT_EQ(g_Captions, (std::vector<std::string>{"1:Plot1"}));
}

TEST_F(DocumentFileTest, DocumentWithoutDataIsNotSaved) {
  Doc().NumPoints[1] = 0;  // the only curve is empty and is dropped
  EXPECT_EQ(Save("doc.grf"), 0);
  EXPECT_EQ(Doc().NumCurves, 0);
  EXPECT_TRUE(HomeFiles().empty());
  EXPECT_NE(ErrorLog().find("There is no data to save!"), std::string::npos);
}

TEST_F(DocumentFileTest, EmptyCurvesAreDroppedFromTheDocument) {
  // With empty vectors SetCurve only sets the point count to 0, which makes a gap: curve 3 has to
  // move down to place 2 with its points, legend and symbol.
  SetCurve(2, {}, {});
  SetCurve(3, {7, 8, 9}, {1, 2, 3});
  SetText(Doc().Legend[3], "third");
  Doc().SymbolType[3] = 4;
  ASSERT_EQ(Save("doc.grf"), 1);
  EXPECT_EQ(Doc().NumCurves, 2);
  EXPECT_STREQ(Doc().Legend[2], "third");
  EXPECT_EQ(Doc().SymbolType[2], 4);
  EXPECT_EQ(kv_X(Doc(), 3, 2), 9);
  std::string text = ReadFileText(PathOf("doc.grf"));
  // Two curves, then 3 points and their pairs. The closing line of a curve holds its line type and
  // symbol, so " 1    4" shows that symbol 4 moved along with the points. Keywords follow in the
  // file, hence only its beginning is compared.
  std::string expected = CrLf({"KORVEX v1.6", "data", "2", "3", "1,0.5", "2,0.25", "3,0.125", " 1    0", "", "", "3",
                               "7,1", "8,2", "9,3", " 1    4", "third", ""});
  EXPECT_EQ(text.substr(0, expected.size()), expected);
}

}  // namespace
