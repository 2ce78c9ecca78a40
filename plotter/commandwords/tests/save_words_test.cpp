// FileSaveAs: the file name built from the command's name, the folder, the replaceable parameters and the
// format's extension, and the file the save writes.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_names.h"
#include "preferences/preference_values.h"
#include "support/messages.h"
#include "support/program_setup.h"
#include "words_fixture.h"

namespace {

bool FileExists(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

void SetField(char *field, size_t size, const char *text) {
  std::memset(field, ' ', size);
  std::memcpy(field, text, std::strlen(text));
}

class SaveWordsTest : public WordsTest {
 protected:
  void SetUp() override {
    WordsTest::SetUp();
    if (HasFatalFailure()) return;
    folder_ = home_ + "/plots";
    ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
    ASSERT_EQ(Run("[Directory(\"" + folder_ + "\")][Caption(\"Stage gain\")]"), kDone);
    SetField(Document(1).Title1, sizeof Document(1).Title1, "Gain: 1/2");
    SetField(Document(1).Title2, sizeof Document(1).Title2, "");
  }
  std::string folder_;
};

TEST_F(SaveWordsTest, TheNameIsBuiltFromTheGivenNameTheDocumentAndTheFormat) {
  struct Case {
    const char *command;
    std::string file;  // in the conversation's folder unless absolute
  } cases[] = {
      {"[FileSaveAs(1,\"\")]", "Stage gain.grf"},  // the saved document's file then names it
      {"[FileSaveAs(1,\".grfz\")]", "Stage gain.grfz"},
      {"[FileSaveAs(1,\"report\")]", "report.grf"},
      {"[FileSaveAs(1,\"report.old\")]", "report.old"},
      {"[FileSaveAs(15,\"packed\")]", "packed.grfz"},
      {"[FileSaveAs(4,\"table\")]", "table"},
      {"[FileSaveAs(1,\"|TITLE1| run\")]", "Gain_ 1_2 run.grf"},
      {"[FileSaveAs(4097,\"|TITLE1|.emf\")]", "Gain_ 1_2.emf"},
      {"[FileSaveAs(1,\"a||b\")]", "a||b.grf"},
      {"[FileSaveAs(1, \"spaced\")]", "spaced.grf"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Run(c.command), kDone) << c.command;
    EXPECT_EQ(std::string(kv_FileNames().FileName), folder_ + "/" + c.file) << c.command;
  }
  // The path tokens stand for the program's folders; such a name is absolute.
  const std::string documents = home_ + "/documents/", before = kv_Setup().UserDocumentsFolder;
  ASSERT_EQ(mkdir(documents.c_str(), 0700), 0);
  const auto documents_folder = [](const std::string &folder) {
    ChangeSetup([&](ProgramSetup &setup) {
      std::snprintf(setup.UserDocumentsFolder, sizeof setup.UserDocumentsFolder, "%s", folder.c_str());
    });
  };
  documents_folder(documents);
  EXPECT_EQ(Run("[FileSaveAs(1,\"|KORVEXDOCS|tokens\")]"), kDone);
  documents_folder(before);
  EXPECT_EQ(std::string(kv_FileNames().FileName), documents + "tokens.grf");
  EXPECT_TRUE(FileExists(documents + "tokens.grf"));
  EXPECT_EQ(ReadFileText(folder_ + "/report.grf").rfind("KORVEX v", 0), 0u);
  EXPECT_TRUE(FileExists(folder_ + "/report.old"));
  EXPECT_TRUE(FileExists(folder_ + "/Gain_ 1_2 run.grf"));
}

TEST_F(SaveWordsTest, AnEmptyNameSavesUnderTheDocumentsOwnFile) {
  const std::string data = home_ + "/data.v2";
  ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
  ASSERT_EQ(Run("[SetFileName(\"" + data + "/run.grf\")]"), kDone);
  EXPECT_EQ(Run("[FileSaveAs(1,\"\")]"), kDone);
  EXPECT_EQ(std::string(kv_FileNames().FileName), data + "/run.grf");
  EXPECT_TRUE(FileExists(data + "/run.grf"));
  EXPECT_EQ(Run("[FileSaveAs(15,\".old\")]"), kDone);
  EXPECT_EQ(std::string(kv_FileNames().FileName), data + "/run.old");
  // Dots in folder names neither cut the name nor keep the format's extension out.
  EXPECT_EQ(Run("[FileSaveAs(1,\"" + data + "/other\")]"), kDone);
  EXPECT_EQ(std::string(kv_FileNames().FileName), data + "/other.grf");
}

TEST_F(SaveWordsTest, TheFileTypeOfTheConversationIsWhatLastFileTypeKeeps) {
  EXPECT_EQ(Run("[FileSaveAs(1,\"a\")]"), kDone);
  EXPECT_EQ(g_Preferences.LastFileType, 0);
  EXPECT_EQ(Run("[FileType(15)][FileSaveAs(1,\"b\")]"), kDone);
  EXPECT_EQ(g_Preferences.LastFileType, 15);
  EXPECT_TRUE(FileExists(folder_ + "/b.grf"));
}

TEST_F(SaveWordsTest, ProblemsReportAndStopOrFail) {
  struct Case {
    const char *command;
    uint16_t result;
    const char *report;  // the handler's own message; nullptr when there is none
    bool standard_report;
  } cases[] = {
      {"[FileSaveAs(1,\"|TITLE2|\")]", kFailed, "NULL result for replaceable parameter |TITLE2| in FileSaveAs command.",
       false},
      {"[FileSaveAs(1,\"|title1|\")]", kFailed, "Unrecognized replaceable parameter |title1| in FileSaveAs command.",
       false},
      {"[FileSaveAs(\"PNG image\",\"x\")]", kFailed, "No file export plugins detected", true},
      {"[FileSaveAs(1\"x\")]", kFailed, nullptr, true},
      {"[FileSaveAs(,\"x\")]", kFailed, nullptr, true},
      {"[FileSaveAs(x,\"y\")]", kFailed, nullptr, true},
      {"[FileSaveAs(1,\"y)]", kFailed, nullptr, true},
  };
  for (const Case &c : cases) {
    boxes_.clear();
    kv_FileNames().FileName[0] = '\0';
    EXPECT_EQ(Run(c.command), c.result) << c.command;
    const size_t expected = (c.report != nullptr ? 1u : 0u) + (c.standard_report ? 1u : 0u);
    ASSERT_EQ(boxes_.size(), expected) << c.command;
    if (c.report != nullptr) { EXPECT_EQ(boxes_[0], c.report) << c.command; }
    EXPECT_STREQ(kv_FileNames().FileName, "") << c.command;
  }
}

TEST_F(SaveWordsTest, AMetafileOfShadedThreeDimensionalDataStopsTheRun) {
  Document(1).DocumentKind = kKindGrid;
  Document(1).ContourMethod = 0;
  EXPECT_EQ(Run("[FileSaveAs(4096,\"bands\")][ClearEditFlag()]"), kFailed);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "3D data with shaded bands cannot be saved as a metafile.");
  EXPECT_FALSE(FileExists(folder_ + "/bands.wmf"));
}

}  // namespace

namespace {

// A folder that does not exist is refused with its reason, in the error log and in a report, and the conversation
// keeps its folder; a save into the conversation's folder after it has gone writes nothing anywhere else.
TEST_F(SaveWordsTest, AMissingFolderIsRefusedAndNothingLandsElsewhere) {
  const std::string missing = home_ + "/missing", gone = home_ + "/gone";
  boxes_.clear();
  EXPECT_EQ(Run("[Directory(\"" + missing + "\")]"), kFailed);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "The folder " + missing + " does not exist.");
  EXPECT_EQ(std::string(Slot().Directory, folder_.size()), folder_);
  ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
  ASSERT_EQ(Run("[Directory(\"" + gone + "\")]"), kDone);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  EXPECT_EQ(Run("[FileSaveAs(1,\"lost\")]"), kFailed);
  EXPECT_EQ(boxes_.back(), "The folder " + gone + " does not exist.");
  EXPECT_FALSE(FileExists(home_ + "/lost.grf"));
  EXPECT_FALSE(FileExists(folder_ + "/lost.grf"));
  const std::string log = ReadFileText(g_ErrorLogPath);
  EXPECT_NE(log.find("The folder " + missing + " does not exist."), std::string::npos) << log;
  EXPECT_NE(log.find("The folder " + gone + " does not exist."), std::string::npos) << log;
  EXPECT_EQ(Run("[Directory(\"" + folder_ + "\")]"), kDone);  // out of the removed folder
}

}  // namespace

namespace {

// Without a documents folder the program's folder stands in for it: a name without its folder is refused with the
// reason and nothing is written there, while a name with its folder is saved.
TEST_F(SaveWordsTest, WithoutADocumentsFolderABareNameIsNotSavedInTheProgramsFolder) {
  const std::string program = home_ + "/program/", before_program = kv_Setup().ProgramFolder,
                    before_documents = kv_Setup().UserDocumentsFolder;
  ASSERT_EQ(mkdir(program.c_str(), 0700), 0);
  const auto folders = [](const std::string &program_folder, const std::string &documents) {
    ChangeSetup([&](ProgramSetup &setup) {
      std::snprintf(setup.ProgramFolder, sizeof setup.ProgramFolder, "%s", program_folder.c_str());
      std::snprintf(setup.UserDocumentsFolder, sizeof setup.UserDocumentsFolder, "%s", documents.c_str());
    });
  };
  folders(program, program);
  SetField(Slot().Directory, sizeof Slot().Directory - 1, "");
  boxes_.clear();
  const uint16_t bare = Run("[FileSaveAs(1,\"x\")]"), named = Run("[FileSaveAs(1,\"" + home_ + "/x\")]");
  folders(before_program, before_documents);
  EXPECT_EQ(bare, kFailed);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.front(),
            "There is no documents folder, so x.grf names no folder to save in; the program's folder "
            "is not one.");
  EXPECT_FALSE(FileExists(program + "x.grf"));
  EXPECT_EQ(named, kDone);
  EXPECT_TRUE(FileExists(home_ + "/x.grf"));
}

}  // namespace
