// Every dialog template of the program's resource scripts as it stands when opened: every text fits its control and
// no control lies over another, across a group box or outside the dialog.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

TEST_F(FrameTest, EveryDialogTemplateOpensWithItsTextsWholeAndNoControlOverAnother) {
  const std::vector<std::string> names = DialogTemplates();
  ASSERT_GT(names.size(), 50u);
  std::vector<std::string> faults;
  for (const std::string &name : names) {
    HWND dialog = CreateDialogParamA(kv_Setup().Instance, name.c_str(), frame_, Plain, 0);
    if (dialog == nullptr) {
      faults.push_back(name + ": not opened");
      continue;
    }
    for (const std::string &fault : LayoutFaults(dialog)) faults.push_back(name + ": " + fault);
    DestroyWindow(dialog);
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
