// The layout check of the dialog tests on small templates: a sound layout has no fault, and each kind of fault is
// found where a template has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <winport.h>

#include "dialog_layout.h"

namespace {

INT_PTR CALLBACK Plain(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

struct LayoutCase {
  const char *name;
  const char *edit_text;  // put into edit 144 once the dialog is open
  std::vector<std::string> faults;
};

TEST(DialogLayoutTest, EachFaultIsFoundAndASoundLayoutHasNone) {
  const std::vector<LayoutCase> cases = {
      {"LAYOUT_SOUND", "12.5", {}},
      {"LAYOUT_OVERLAP", nullptr, {"lies over Edit 145"}},
      {"LAYOUT_CUT_LABEL", nullptr, {"its text needs"}},
      {"LAYOUT_CUT_CHECK", nullptr, {"its text needs"}},
      {"LAYOUT_CUT_EDIT", "-0.9961646", {"its text needs"}},
      {"LAYOUT_ACROSS_GROUP", nullptr, {"lies across the edge of Edit 144"}},
      {"LAYOUT_OUTSIDE", nullptr, {"is outside"}},
  };
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.name);
    HWND dialog = CreateDialogParamA(nullptr, c.name, nullptr, Plain, 0);
    ASSERT_NE(dialog, nullptr);
    if (c.edit_text != nullptr) SetDlgItemTextA(dialog, 144, c.edit_text);
    const std::vector<std::string> faults = LayoutFaults(dialog);
    DestroyWindow(dialog);
    ASSERT_EQ(faults.size(), c.faults.size()) << (faults.empty() ? "" : faults[0]);
    for (size_t i = 0; i < faults.size(); ++i) EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
  }
}

}  // namespace
