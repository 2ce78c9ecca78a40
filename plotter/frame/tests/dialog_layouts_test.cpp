// Every dialog template of the program's resource scripts as it stands when opened: every text fits its control and
// no control lies over another, across a group box or outside the dialog; no two controls share an access key.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <strings.h>

#include "access_keys.h"
#include "dialog_layout.h"
#include "frame_fixture.h"
#include "support/program_setup.h"

namespace {

INT_PTR CALLBACK Plain(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// The names of the DIALOG and DIALOGEX statements of the program's resource scripts.
std::vector<std::string> DialogTemplates() {
  const std::regex statement(R"(^([A-Za-z_][A-Za-z0-9_]*)\s+DIALOG(EX)?\s)");
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(KV_RESOURCE_FOLDER)) {
    if (entry.path().extension() != ".rc") continue;
    std::ifstream in(entry.path());
    std::smatch m;
    for (std::string line; std::getline(in, line);)
      if (std::regex_search(line, m, statement)) names.push_back(m[1]);
  }
  return names;
}

// The faults `check` finds in each template opened over the frame, each line led by the template's name.
std::vector<std::string> TemplateFaults(HWND frame, const std::function<std::vector<std::string>(HWND)> &check) {
  const std::vector<std::string> names = DialogTemplates();
  EXPECT_GT(names.size(), 50u);
  std::vector<std::string> faults;
  for (const std::string &name : names) {
    HWND dialog = CreateDialogParamA(kv_Setup().Instance, name.c_str(), frame, Plain, 0);
    if (dialog == nullptr) {
      faults.push_back(name + ": not opened");
      continue;
    }
    for (const std::string &fault : check(dialog)) faults.push_back(name + ": " + fault);
    DestroyWindow(dialog);
  }
  return faults;
}

TEST_F(FrameTest, EveryDialogTemplateOpensWithItsTextsWholeAndNoControlOverAnother) {
  const std::vector<std::string> faults = TemplateFaults(frame_, LayoutFaults);
  EXPECT_EQ(faults, std::vector<std::string>{});
}

// The texts of the dialog's controls that take an access key (buttons, check and radio boxes, group boxes and text
// statics that show "&" as a prefix), by key; a pair that shares one, one line each.
std::vector<std::string> SharedAccessKeys(HWND dialog) {
  std::vector<std::string> faults;
  std::map<char, std::string> taken;
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    char name[64] = "", text[256] = "";
    GetClassNameA(c, name, sizeof name);
    const LONG style = GetWindowLongA(c, GWL_STYLE);
    const LONG type = style & SS_TYPEMASK;
    const bool statics =
        strcasecmp(name, "Static") == 0 && (style & SS_NOPREFIX) == 0 &&
        (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP);
    if (strcasecmp(name, "Button") != 0 && !statics) continue;
    GetWindowTextA(c, text, sizeof text);
    const char key = AccessKey(text);
    if (key == 0) continue;
    const auto [at, fresh] = taken.emplace(key, text);
    if (!fresh) faults.push_back("\"" + at->second + "\" and \"" + text + "\"");
  }
  return faults;
}

// Pairs whose captions are the program's own given texts, kept though they share a key.
const char *const kGivenSharedKeys[] = {
    "LEGEND: \"&Hide legend\" and \"&Help\"",
    "LEGEND1D: \"&Hide legend\" and \"&Help\"",
    "LEGEND3: \"&Hide legend\" and \"&Help\"",
    "XLABEL: \"Lo&cation\" and \"&Clear\"",
    "ONEDGROUP: \"&Std. deviation\" and \"&Sample size\"",
    "BGIMAGE: \"&Filename:\" and \"&Force plot extents to match aspect ratio of image\"",
};

TEST_F(FrameTest, NoTwoControlsOfADialogTemplateShareAnAccessKey) {
  std::vector<std::string> faults;
  for (const std::string &fault : TemplateFaults(frame_, SharedAccessKeys))
    if (std::find(std::begin(kGivenSharedKeys), std::end(kGivenSharedKeys), fault) == std::end(kGivenSharedKeys))
      faults.push_back(fault);
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
