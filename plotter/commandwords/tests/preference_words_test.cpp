// The settings-file and decimal-symbol words run through the interpreter on the program's own frame.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <winport.h>

#include "dde/document_caption.h"
#include "documents/program_settings.h"
#include "support/frame_windows.h"
#include "support/number_utils.h"
#include "words_fixture.h"

namespace {

class PreferenceWordsTest : public WordsTest {
 protected:
  void SetUp() override {
    WordsTest::SetUp();
    // A fatal assertion in the base SetUp ends just that function, so without this test the folder
    // would be built on a home_ that may not be ready.
    if (HasFatalFailure()) return;
    // With a dot in the folder's name, "Plain" gets its .set only if the extension is looked for
    // in the file name and not in the whole path.
    folder_ = home_ + "/settings.d";
    mkdir(folder_.c_str(), 0700);
    // The folder is stored with its closing slash.
    std::snprintf(g_SettingsFolder, sizeof g_SettingsFolder, "%s/", folder_.c_str());
  }
  bool Exists(const std::string &name) const {
    struct stat st {};
    return stat((folder_ + "/" + name).c_str(), &st) == 0;
  }
  // The two bracketed texts let a test tell a missing key from a missing value. Any failed read
  // counts as "<no value>", including a value too long for the 16 bytes.
  static std::string RegistryValue(const char *key_name, const char *value_name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key_name, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
    char value[16] = "";
    DWORD size = sizeof value;
    const LONG read = RegQueryValueExA(key, value_name, nullptr, nullptr, reinterpret_cast<BYTE *>(value), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS ? std::string(value) : "<no value>";
  }
  std::string folder_;  // the settings folder; its name holds a dot
};

TEST_F(PreferenceWordsTest, SettingsFileNamesFollowTheDocumentAndTheSettingsFolder) {
  // |DOCNAME| stands for the caption without its extension, so "Gain.grf" gives "Gain-old.set". An
  // extension in the given name is kept, as "Kept.ini" shows.
  kv_SetDocumentCaption(1, "Gain.grf");
  struct Case {
    const char *text;
    const char *file;  // in the settings folder
  } cases[] = {
      {"[SavePreferences(\"|DOCNAME|-old\")]", "Gain-old.set"},
      {"[SavePreferences(\"pre-|DOCNAME|\")]", "pre-Gain.set"},
      {"[SavePreferences(\"Plain\")]", "Plain.set"},
      {"[SavePreferences(\"Kept.ini\")]", "Kept.ini"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Run(c.text), kDone) << c.text;
    EXPECT_TRUE(Exists(c.file)) << c.text;
  }
  // A name that brings its own folder is not put into the settings folder, but still gets .set.
  const std::string elsewhere = home_ + "/Away";
  EXPECT_EQ(Run("[SavePreferences(\"" + elsewhere + "\")]"), kDone);
  EXPECT_EQ(ReadFileText(elsewhere + ".set").empty(), false);
}

TEST_F(PreferenceWordsTest, SettingsFileWordsRefuseMissingNames) {
  kv_SetDocumentCaption(1, ".grf");  // a name whose file part is empty
  // Refused are empty names, names that the token leaves empty, a quote that is not closed and a
  // name without quotes.
  for (const char *text : {"[SavePreferences(\"\")]", "[GetPreferences(\"\")]", "[SavePreferences(\"|DOCNAME|\")]",
                           "[GetPreferences(\"|DOCNAME|\")]", "[SavePreferences(\"name)]", "[GetPreferences(name)]"})
    EXPECT_EQ(Run(text), kFailed) << text;
}

// A settings file name with a control character in it, quoted or from the document's name, makes no file, and the
// word says why; a name of printable characters only, a per-cent sign among them, is written.
TEST_F(PreferenceWordsTest, SavePreferencesRefusesNamesWithControlCharacters) {
  Slot().ErrorMode = 2;
  kv_SetDocumentCaption(1, "Doc\x01Name");
  for (const char *text :
       {"[SavePreferences(\"esc\x1b[31m\")]", "[SavePreferences(\"two\nlines\")]", "[SavePreferences(\"tab\there\")]",
        "[SavePreferences(\"rub\x7fout\")]", "[SavePreferences(\"|DOCNAME|\")]"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Run(text), kFailed);
    // Holds just while nothing has been saved, so the accepted name has to come after this loop.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
  }
  EXPECT_NE(Logs().find("A settings file name may not hold a control character."), std::string::npos) << Logs();
  // The per-cent sign has to reach the file name as plain text; used as a format, "%n" would not
  // come out as written.
  EXPECT_EQ(Run("[SavePreferences(\"100%n\")]"), kDone);
  EXPECT_TRUE(Exists("100%n.set"));
}

TEST_F(PreferenceWordsTest, GetPreferencesReadsTheSavedSettingsBackAndMissingFilesChangeNothing) {
  kv_SetDocumentCaption(1, "Plot3");
  PlotDocument &d = Document(1);
  d.GridType = 2;
  ASSERT_EQ(Run("[SavePreferences(\"|DOCNAME|\")]"), kDone);
  ASSERT_TRUE(Exists("Plot3.set"));
  // Moved away from the saved 2, so that the value read back can be told from one that never
  // changed.
  d.GridType = 4;
  // A missing file still counts as done; it is the 4 left in place that shows nothing was read.
  EXPECT_EQ(Run("[GetPreferences(\"Missing\")]"), kDone);
  EXPECT_EQ(d.GridType, 4);
  EXPECT_EQ(Run("[GetPreferences(\"|DOCNAME|\")]"), kDone);
  EXPECT_EQ(d.GridType, 2);
}

TEST_F(PreferenceWordsTest, GetPreferencesShowsOrHidesTheToolbarAsTheSettingsFileSays) {
  ASSERT_NE(g_ToolbarWindow, nullptr);
  for (const int saved : {0, 1}) {
    const std::string name = "toolbar" + std::to_string(saved);
    // Sets the value to be saved without touching the window. The window and the flag are then
    // turned the opposite way, so reading the file has to change both.
    g_Toolbar.Visible = saved;
    ASSERT_EQ(Run("[SavePreferences(\"" + name + "\")]"), kDone);
    // The toolbar shown the other way before the file is read.
    ASSERT_EQ(Run(saved != 0 ? "[ViewToolbar(0,0)]" : "[ViewToolbar(1,0)]"), kDone);
    ASSERT_EQ(IsWindowVisible(g_ToolbarWindow) != FALSE, saved == 0);
    EXPECT_EQ(Run("[GetPreferences(\"" + name + "\")]"), kDone);
    EXPECT_EQ(g_Toolbar.Visible, saved) << name;
    EXPECT_EQ(IsWindowVisible(g_ToolbarWindow) != FALSE, saved != 0) << name;
  }
}

TEST_F(PreferenceWordsTest, SetDecimalSymbolKeepsAChangedSymbolInTheRegistry) {
  // A known start, so that the comma below counts as a change and is written to the registry.
  std::strcpy(g_DecimalSymbol, ".");
  EXPECT_EQ(Run("[SetDecimalSymbol(\",\")]"), kDone);
  EXPECT_STREQ(g_DecimalSymbol, ",");
  EXPECT_EQ(RegistryValue("Software\\Korvex\\International", "sDecimal"), ",");

  // The same symbol again writes nothing.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Korvex\\International", 0, KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  // With the value removed, a second write of the same comma would show up as the value coming
  // back.
  RegDeleteValueA(key, "sDecimal");
  RegCloseKey(key);
  EXPECT_EQ(Run("[SetDecimalSymbol(\",\")]"), kDone);
  EXPECT_EQ(RegistryValue("Software\\Korvex\\International", "sDecimal"), "<no value>");

  // An empty text takes the Windows symbol again.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // The size of 2 counts the point and its terminator, as REG_SZ data requires.
  RegSetValueExA(key, "sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE *>("."), 2);
  RegCloseKey(key);
  EXPECT_EQ(Run("[SetDecimalSymbol(\"\")]"), kDone);
  EXPECT_STREQ(g_DecimalSymbol, ".");
  // The symbol taken from Windows differs from the comma in use, so it is stored under the
  // program's own key as well.
  EXPECT_EQ(RegistryValue("Software\\Korvex\\International", "sDecimal"), ".");

  // Two characters, an unclosed quote and a missing text all fail, and the symbol in use stays.
  for (const char *text : {"[SetDecimalSymbol(\",,\")]", "[SetDecimalSymbol(\",)]", "[SetDecimalSymbol(,)]"}) {
    EXPECT_EQ(Run(text), kFailed) << text;
    EXPECT_STREQ(g_DecimalSymbol, ".") << text;
  }
}

}  // namespace
