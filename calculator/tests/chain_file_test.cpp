/*
 * Checks the chain data file in both directions: table cells to text and disk, and bytes back to
 * cells. The saving tests cover the exact text, the refusal messages and what stays on disk after
 * a refusal. The loading tests cover accepted variants of the format, the status and wording of
 * each refusal, and the size limits. Files are created in a TempDir of the test's own, and
 * numeric_text is shared by the tests that expect a refused number.
 */
#include "chain_file.h"

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "not_files.h"
#include "temp_dir.h"

namespace {

// Builds the seven cells in column order; cells left out are empty, as they are after loading a
// short line.
StageCells row(const char *name, const char *type, const char *gain, const char *nf = "", const char *iip3 = "",
               const char *op1db = "", const char *psat = "") {
  return {name, type, gain, nf, iip3, op1db, psat};
}

// A table row still holding its placeholder type; saving leaves it out.
const StageCells free_row = row("Component3", "Double click me", "");

TEST(TavrinChainFileText, OneAmplifierAsTheExampleGivesIt) {
  // The placeholder "Optional" is written as an empty cell, yet its tab stays, so a stage line
  // keeps seven cells.
  const ChainCells table{"-10", "2.4", {row("LNA", "Amplifier", "15", "1.2", "-5", "10", "Optional"), free_row}};
  EXPECT_EQ(chain_file_text(table), "-10\t2.4\r\nLNA\tAmplifier\t15\t1.2\t-5\t10\t\r\n");
}

TEST(TavrinChainFileText, BlanksDroppedButInNames) {
  // Blanks inside numbers and types disappear, so "1 2" becomes 12, while the stage name keeps its
  // own.
  const ChainCells table{" -1 0", "2 .4", {row("Low noise amp", "Ampli fier", "1 2", "1", "2", "3", "4")}};
  EXPECT_EQ(chain_file_text(table), "-10\t2.4\r\nLow noise amp\tAmplifier\t12\t1\t2\t3\t4\r\n");
}

TEST(TavrinChainFileText, OnlyFreeRowsWritesTheSystemLine) {
  // The frequency text is written as it stands, even when it is no number.
  const ChainCells table{"-10", "Notused", {free_row, free_row}};
  EXPECT_EQ(chain_file_text(table), "-10\tNotused\r\n");
}

struct SaveCase {
  ChainCells table;
  // Both texts empty means that the save is refused without anything to show.
  const char *caption;
  const char *text;
};

class TavrinSaveCheckTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(TavrinSaveCheckTest, RefusedWithItsMessage) {
  ChainMessage message;
  EXPECT_FALSE(check_chain_for_saving(GetParam().table, message));
  EXPECT_EQ(message.caption, GetParam().caption);
  EXPECT_EQ(message.text, GetParam().text);
}

// Shared by the refusals for a cell that is neither a number nor, where one is allowed, an
// existing s2p file.
const char *const numeric_text = "Please fill numerical cells only with numbers and\ncheck s2p file paths";

// The value 1e3 is refused because the number test knows only digits, point and signs. An empty
// Psat cell is accepted elsewhere, but one that still says "Fill me!" is not. The last case puts a
// path into the noise cell, where no file name counts.
INSTANTIATE_TEST_SUITE_P(
    Tables, TavrinSaveCheckTest,
    ::testing::Values(
        SaveCase{{"Fill me!", "1", {}}, "ERROR ...", "Please fill power input field before saving"},
        SaveCase{{"-10", "Fill me if s2p files used", {}}, "", ""},
        SaveCase{{"-10", "1", {row("A", "Amplifier", "Fill me!", "1", "1", "1")}},
                 "ERROR ...",
                 "Please fill all required fields before saving"},
        SaveCase{{"-10", "1", {row("A", "Amplifier", "10", "1", "1e3", "1")}}, "ERROR ...", numeric_text},
        SaveCase{{"-10", "1", {row("A", "Amplifier", "10", "1", "1", "1", "Fill me!")}},
                 "ERROR ...",
                 "Please fill all required fields before saving"},
        SaveCase{{"-10", "1", {row("A", "S2p_Active", "/no/such/file.s2p", "1", "1", "1")}}, "ERROR ...", numeric_text},
        SaveCase{{"-10", "1", {row("A", "Amplifier", "10", "/etc/hostname", "1", "1")}}, "ERROR ...", numeric_text}));

TEST(TavrinChainFileSave, ExistingTouchstoneFileAccepted) {
  TempDir dir;
  // The gain cell is checked for an existing file; this one holds only an option line and no data
  // points.
  write_file(dir.file("amp.s2p"), "# GHz S DB R 50\n");
  const ChainCells table{"-10", "1", {row("A", "S2p_Active", dir.file("amp.s2p").c_str(), "1", "1", "1")}};
  ChainMessage message;
  ASSERT_TRUE(save_chain_file(dir.file("chain.txt"), table, message));
  EXPECT_EQ(read_file(dir.file("chain.txt")), "-10\t1\r\nA\tS2p_Active\t" + dir.file("amp.s2p") + "\t1\t1\t1\t\r\n");
}

TEST(TavrinChainFileSave, RefusedSaveLeavesOldFileWhole) {
  TempDir dir;
  const std::string path = dir.file("data.txt");
  write_file(path, "-20\t1\r\nold\tLoss\t-3\t\t\t\t\r\n");
  // The first row is valid and the second is not, so a save that wrote rows while checking them
  // would already have damaged the old file.
  const ChainCells table{"-10", "1", {row("A", "Amplifier", "10", "1", "1", "1"), row("B", "Loss", "x")}};
  ChainMessage message;
  EXPECT_FALSE(save_chain_file(path, table, message));
  EXPECT_EQ(message.text, numeric_text);
  EXPECT_EQ(read_file(path), "-20\t1\r\nold\tLoss\t-3\t\t\t\t\r\n");
  // Only data.txt may remain: a refused save leaves no additional file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TavrinChainFileSave, UncreatableFileReported) {
  TempDir dir;
  ChainMessage message;
  // The table itself is valid, so the refusal can come only from the missing folder.
  EXPECT_FALSE(save_chain_file(dir.file("no/such/dir/data.txt"), {"-10", "1", {}}, message));
  EXPECT_EQ(message.caption, "Error Saving File");
  EXPECT_EQ(message.text, "Unable to create/open file: " + dir.file("no/such/dir/data.txt"));
}

TEST(TavrinChainFileLoad, RoundTrip) {
  TempDir dir;
  // Four rows go out and three come back: the free row is not saved. "Optional" returns as an
  // empty cell, so the first stage differs from what was put in.
  const ChainCells table{"-10",
                         "2.4",
                         {row("LNA stage", "Amplifier", "15", "1.2", "-5", "10", "Optional"),
                          row("Cable", "Loss", "-3"), row("Mix", "Mixer", "8", "7", "5", "5", "8"), free_row}};
  ChainMessage message;
  ASSERT_TRUE(save_chain_file(dir.file("c.txt"), table, message));
  ChainCells back;
  ASSERT_EQ(read_chain_file(dir.file("c.txt"), back).status, ChainLoad::ok);
  EXPECT_EQ(back.power, "-10");
  EXPECT_EQ(back.frequency, "2.4");
  ASSERT_EQ(back.stages.size(), 3u);
  EXPECT_EQ(back.stages[0], row("LNA stage", "Amplifier", "15", "1.2", "-5", "10", ""));
  EXPECT_EQ(back.stages[1], row("Cable", "Loss", "-3"));
  EXPECT_EQ(back.stages[2], row("Mix", "Mixer", "8", "7", "5", "5", "8"));
}

struct LoadCase {
  const char *data;
  ChainCells expected;
};

class TavrinChainLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(TavrinChainLoadTest, Cells) {
  ChainCells out;
  ASSERT_EQ(parse_chain_data(GetParam().data, out).status, ChainLoad::ok);
  EXPECT_EQ(out.power, GetParam().expected.power);
  EXPECT_EQ(out.frequency, GetParam().expected.frequency);
  EXPECT_EQ(out.stages, GetParam().expected.stages);
}

// A '#' ends its line even inside a cell, so "2#rest" loads as 2 and the x after it is lost.
// Placeholders such as "Fill me!" load unchanged. In the last case the byte 0xff ends the data:
// the cell before it is kept, but neither the rest of that line nor row B is read.
INSTANTIATE_TEST_SUITE_P(
    Files, TavrinChainLoadTest,
    ::testing::Values(
        LoadCase{"-10\r\n", {"-10", "Under dev", {}}},  // old form of line 1
        LoadCase{"+3\t1\r\nA\tAmplifier\t10\r\n", {"+3", "1", {row("A", "Amplifier", "10")}}},
        LoadCase{"-10\t1\nA\tLoss\t-3\t\t\t\t\n", {"-10", "1", {row("A", "Loss", "-3")}}},  // LF line ends
        LoadCase{"-10\t1\r\n# a comment line\r\n\r\nA\tMixer\t1\t2#rest\tx\r\n",
                 {"-10", "1", {row("A", "Mixer", "1", "2")}}},
        LoadCase{"-10\t1\r\nA\tFillme\tFill me!\r\nB\tDouble click me\r\n",
                 {"-10", "1", {row("A", "Fillme", "Fill me!"), row("B", "Double click me", "")}}},
        LoadCase{"-10\t1\r\nA\tLoss\t-3\t1\t2\t3\t4\t5\t6\r\n",  // cells past the seventh are dropped
                 {"-10", "1", {row("A", "Loss", "-3", "1", "2", "3", "4")}}},
        LoadCase{"-10\t1\r\nA\tLoss\t-3\xff\t1\r\nB\tLoss\t-1\r\n", {"-10", "1", {row("A", "Loss", "-3")}}}));

TEST(TavrinChainFileLoad, LongCellsAreKeptWhole) {
  // A name of 5000 bytes must survive loading; cutting is left to shown_cell.
  const std::string name(5000, 'n');
  ChainCells out;
  ASSERT_EQ(parse_chain_data("-1\t1\r\n" + name + "\tLoss\t-1\r\n", out).status, ChainLoad::ok);
  ASSERT_EQ(out.stages.size(), 1u);
  EXPECT_EQ(out.stages[0][0], name);
}

// Past chain_cell_limit bytes a cell is shown cut after its last whole character, followed by "...".
TEST(TavrinChainCells, CellsPastTheLimitAreShownCut) {
  // The second string is one accented letter of two bytes in UTF-8, used to place a character
  // across the cut.
  const std::string limit(chain_cell_limit, 'a'), e_acute = "\xc3\xa9";
  const struct {
    std::string cell, shown;
  } cases[] = {
      {"", ""},
      {limit, limit},
      {limit + "b", limit + "..."},
      {limit.substr(1) + e_acute, limit.substr(1) + "..."},  // the cut would split the character
      {limit.substr(2) + e_acute + "b", limit.substr(2) + e_acute + "..."},
      {std::string(10 << 20, 'c'), std::string(chain_cell_limit, 'c') + "..."},
  };
  for (const auto &c : cases) EXPECT_EQ(shown_cell(c.cell), c.shown) << c.cell.size();
}

TEST(TavrinChainFileLoad, MalformedFilesRefused) {
  ChainCells out;
  EXPECT_EQ(parse_chain_data("Pin\t1\r\n", out).status, ChainLoad::bad_power);
  EXPECT_EQ(parse_chain_data("", out).status, ChainLoad::bad_power);
  const ChainLoadResult r = parse_chain_data("-1\t1\r\nA\tLoss\t-1\r\nB\tTransistor\t3\r\n", out);
  EXPECT_EQ(r.status, ChainLoad::bad_type);
  // Rows count from 0 here, so the second stage is row 1; the refusal text counts from 1.
  EXPECT_EQ(r.row, 1);
  EXPECT_EQ(r.cell, "Transistor");
}

TEST(TavrinChainFileLoad, MissingFileUnopenable) {
  TempDir dir;
  ChainCells out;
  EXPECT_EQ(read_chain_file(dir.file("none.txt"), out).status, ChainLoad::unopenable);
}

// A FIFO, a folder or a device is refused at once as no file, a sparse file of a gigabyte from its size; no cell
// is read from any of them.
TEST(TavrinChainFileLoad, WhatIsNotAFileIsRefusedAtOnce) {
  TempDir dir;
  const std::vector<not_files::Case> cases = not_files::make(dir.path().string(), uint64_t{1} << 30);
  for (const not_files::Case &c : cases) {
    ChainCells out;
    ChainLoadResult result;
    EXPECT_TRUE(not_files::endsAtOnce([&] { result = read_chain_file(c.path, out); }, cases[0].path)) << c.kind;
    // The sparse file is a regular file and passes the kind check, so its size has to refuse it;
    // the other kinds fail earlier.
    const bool sparse = std::string(c.kind) == "sparse";
    EXPECT_EQ(result.status, sparse ? ChainLoad::too_large : ChainLoad::not_a_file) << c.kind;
    EXPECT_EQ(chain_load_refusal(result),
              sparse ? "the file is over 16777216 bytes" : "it is not a file (a folder, a pipe or a device)");
    EXPECT_TRUE(out.stages.empty()) << c.kind;
  }
}

TEST(TavrinChainFileLoad, HugeFileTooLarge) {
  TempDir dir;
  ChainCells out;
  write_file(dir.file("huge.txt"), "-1\t1\r\n" + std::string(chain_file_limit, '#'));
  EXPECT_EQ(read_chain_file(dir.file("huge.txt"), out).status, ChainLoad::too_large);
  write_file(dir.file("limit.txt"), "-1\t1\r\n" + std::string(chain_file_limit - 7, '#'));
  EXPECT_EQ(read_chain_file(dir.file("limit.txt"), out).status, ChainLoad::ok);
}

TEST(TavrinChainFileLoad, RefusalSaysWhy) {
  ChainCells out;
  EXPECT_EQ(chain_load_refusal(parse_chain_data("-1\t1\r\n", out)), "");
  EXPECT_EQ(chain_load_refusal(parse_chain_data("Pin\t1\r\n", out)),
            "line 1 does not start with the input power (a digit or sign)");
  EXPECT_EQ(chain_load_refusal(parse_chain_data("-1\t1\r\nA\tLoss\t-1\r\nB\tTransistor\t3\r\n", out)),
            "line 3 (stage row 2) has the unknown component type \"Transistor\"");
  // An unknown type is quoted up to 40 characters and then cut with "...", so a damaged file
  // cannot fill the message.
  EXPECT_EQ(chain_load_refusal(parse_chain_data("-1\t1\r\nA\t" + std::string(50, 'x') + "\t1\r\n", out)),
            "line 2 (stage row 1) has the unknown component type \"" + std::string(40, 'x') + "...\"");
  // Comment and empty lines count as lines of the file, not as stage rows.
  EXPECT_EQ(chain_load_refusal(parse_chain_data("-1\t1\r\n# two stages\r\n\r\nLNA\tAmplifer\t15\r\n", out)),
            "line 4 (stage row 1) has the unknown component type \"Amplifer\"");
  // The result is built by hand, so the wording is checked without writing a file of that size.
  EXPECT_EQ(chain_load_refusal({ChainLoad::too_large, 0, ""}), "the file is over 16777216 bytes");
  EXPECT_EQ(chain_load_refusal({ChainLoad::unreadable, 0, ""}), "the file cannot be read");
}

}  // namespace
