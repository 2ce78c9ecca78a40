// The open and save dialogs driven through the dialog hook: the listing, the chosen file and the record's fields,
// the prompts, the Explorer-style hook with its notices and requests, and the errors.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "comdlg_fixture.h"

using namespace cdtest;

namespace {

// Pairs of a description and its patterns, each ended by a null; the literal's own null makes the
// double one that ends the list. nFilterIndex counts the pairs from 1, the type combo from 0, so
// "Text Files" is 2 in the record and 1 in the combo.
constexpr char kFilter[] = "Plot Files (*.grf)\0*.grf\0Text Files (*.txt;*.csv)\0*.txt;*.csv\0All Files (*.*)\0*.*\0";

// A folder with known files and a valid record for each test. The dialogs are modal, so a test
// queues its answers, calls the API, and checks the buffers and the record after it returns.
class FileDialogTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    dir_ = folder_ + "/docs";
    std::filesystem::create_directories(dir_ + "/sub");
    // One name in capitals shows that the listing sorts without regard to case: a.grf comes before
    // B.grf, which a plain byte order would reverse.
    for (const char *name : {"a.grf", "B.grf", "notes.txt", "data.csv", "image.png"})
      std::ofstream(dir_ + "/" + name) << "x";
    owner_ = usertest::makeTop("Owner");
    ofn_.lStructSize = sizeof ofn_;
    ofn_.hwndOwner = owner_;
    ofn_.lpstrFilter = kFilter;
    ofn_.nFilterIndex = 1;
    // The buffer works both ways: a name put in before the call is the one first shown, and the
    // chosen full path comes back in it.
    ofn_.lpstrFile = file_;
    ofn_.nMaxFile = sizeof file_;
    ofn_.lpstrFileTitle = title_;
    ofn_.nMaxFileTitle = sizeof title_;
    // The record keeps a pointer into dir_, so dir_ must not change while the record is in use.
    ofn_.lpstrInitialDir = dir_.c_str();
    ofn_.lpstrDefExt = "grf";
    ofn_.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  }

  // The view and its list, found by class as a program's hook finds them.
  static HWND fileView(HWND dlg) { return FindWindowExA(dlg, nullptr, "SHELLDLL_DefView", nullptr); }
  // The list sits inside the view, not directly in the dialog, and though its class is
  // SysListView32 the helpers read and select its items with list-box messages.
  static HWND fileList(HWND dlg) { return FindWindowExA(fileView(dlg), nullptr, "SysListView32", nullptr); }
  static std::vector<std::string> listed(HWND dlg) {
    std::vector<std::string> items;
    HWND list = fileList(dlg);
    const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXT takes no buffer size, so an item must fit into 256 bytes with its null.
      char item[256] = "";
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
      items.push_back(item);
    }
    return items;
  }
  // The list's notice goes to its parent, the view, as the list sends it.
  static void doubleClick(HWND dlg, const char *item) {
    HWND list = fileList(dlg);
    // Starts from the top and matches the whole item. A missing item gives a negative result,
    // which the check below turns into a failure that names it.
    const LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item));
    ASSERT_GE(at, 0) << item;
    // Selecting by message sends no notice, so the double click has to be reported separately.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(lst1, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
  }
  // The index is the combo's, from 0. CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is
  // sent by hand; without it the listing would not be filtered anew.
  static void chooseType(HWND dlg, int index) {
    SendDlgItemMessageA(dlg, cmb1, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dlg, cmb1)));
  }
  // Puts the name in the edit and presses OK. Whatever OK leads to, such as a prompt, is over when
  // this returns, because the click is sent and not posted.
  static void type(HWND dlg, const char *name) {
    SetDlgItemTextA(dlg, cmb13, name);
    click(dlg, IDOK);
  }

  std::string dir_;
  HWND owner_ = nullptr;
  OPENFILENAMEA ofn_{};
  char file_[260] = "";
  char title_[64] = "";
};

TEST_F(FileDialogTest, SaveListsTheTypeAndReturnsTheNameWithTheDefaultExtension) {
  std::vector<std::string> first, typed, afterUp;
  answers.push_back({cmb13, [&](HWND dlg) {
                       first = listed(dlg);
                       chooseType(dlg, 1);
                       typed = listed(dlg);
                       // A double click on a folder enters it and leaves the dialog open; on a
                       // file it ends the dialog.
                       doubleClick(dlg, "[sub]");
                       EXPECT_EQ(text(dlg, cmb2), dir_ + "/sub");
                       click(dlg, psh2);  // up
                       afterUp = listed(dlg);
                       // Back to the first type, so that nFilterIndex returns as 1.
                       chooseType(dlg, 0);
                       type(dlg, "plot");
                     }});
  ASSERT_TRUE(GetSaveFileNameA(&ofn_));
  EXPECT_EQ(first, (std::vector<std::string>{"[..]", "[sub]", "a.grf", "B.grf"}));
  EXPECT_EQ(typed, (std::vector<std::string>{"[..]", "[sub]", "data.csv", "notes.txt"}));
  EXPECT_EQ(afterUp, typed);
  // "plot" has no extension, so it gets the record's "grf".
  const std::string expected = dir_ + "/plot.grf";
  EXPECT_EQ(std::string(file_), expected);
  // Offsets count from the start of the path: the name begins after the folder and one slash, the
  // extension after its dot, three characters before the end.
  EXPECT_EQ(ofn_.nFileOffset, dir_.size() + 1);
  EXPECT_EQ(ofn_.nFileExtension, expected.size() - 3);
  EXPECT_EQ(ofn_.nFilterIndex, 1u);
  EXPECT_EQ(std::string(title_), "plot.grf");
  // The flag is set only when the extension differs from lpstrDefExt, and "grf" is the same.
  EXPECT_EQ(ofn_.Flags & OFN_EXTENSIONDIFFERENT, 0u);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(FileDialogTest, OverwritePromptAsksAndNoKeepsTheDialogOpen) {
  ofn_.Flags |= OFN_OVERWRITEPROMPT;
  // One for each prompt: No for a.grf, then Yes for B.grf.
  boxAnswers = {IDNO, IDYES};
  answers.push_back({cmb13, [&](HWND dlg) {
                       // The prompt comes after the default extension is added, so "a" is checked
                       // as a.grf.
                       type(dlg, "a");  // a.grf exists: No
                       EXPECT_TRUE(IsWindow(dlg));
                       type(dlg, "B.grf");  // Yes
                     }});
  ASSERT_TRUE(GetSaveFileNameA(&ofn_));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], dir_ + "/a.grf already exists.\nDo you want to replace it?");
  EXPECT_EQ(std::string(file_), dir_ + "/B.grf");
}

TEST_F(FileDialogTest, OpenInsistsOnAnExistingFileAndTakesADoubleClickedOne) {
  // With this flag a name that does not exist brings up a message and keeps the dialog open.
  // boxAnswers is empty, so the box gets IDCANCEL.
  ofn_.Flags |= OFN_FILEMUSTEXIST;
  answers.push_back({cmb13, [&](HWND dlg) {
                       type(dlg, "missing");
                       EXPECT_TRUE(IsWindow(dlg));
                       // The .png file is listed only under the third type, "All Files".
                       chooseType(dlg, 2);
                       doubleClick(dlg, "image.png");
                     }});
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "missing\nFile not found.\nCheck the file name and try again.");
  EXPECT_EQ(std::string(file_), dir_ + "/image.png");
  EXPECT_EQ(ofn_.nFilterIndex, 3u);
  // The extension "png" is not the default "grf", so the flag comes back set.
  EXPECT_NE(ofn_.Flags & OFN_EXTENSIONDIFFERENT, 0u);
}

TEST_F(FileDialogTest, APersonTypesANameAndPressesEnter) {
  std::strcpy(file_, "old.grf");
  answers.push_back({cmb13, [](HWND) {
                       // No Shift is held, so the letters arrive in lower case. The result is
                       // new.grf and not a mix with old.grf, so the name edit must have the focus
                       // and its old text selected when the dialog opens.
                       for (UINT key : {UINT{'N'}, UINT{'E'}, UINT{'W'}, UINT{VK_RETURN}}) {
                         winport_inject_key(key, TRUE, 0);
                         winport_inject_key(key, FALSE, 0);
                       }
                     }});
  ASSERT_TRUE(GetSaveFileNameA(&ofn_));
  EXPECT_EQ(std::string(file_), dir_ + "/new.grf");
}

TEST_F(FileDialogTest, AResizableDialogGivesTheListTheRoom) {
  ofn_.Flags |= OFN_ENABLESIZING | OFN_ENABLEHOOK;
  ofn_.lpfnHook = [](HWND, UINT msg, WPARAM, LPARAM) -> UINT_PTR { return msg == WM_INITDIALOG; };
  RECT list0{}, list1{}, ok0{}, ok1{}, name0{}, name1{}, shrunk{};
  answers.push_back({cmb13, [&](HWND dlg) {
                       auto rectOf = [dlg](int id) {
                         RECT r;
                         // The list is a child of the view, so GetDlgItem on the dialog would not
                         // give it.
                         GetWindowRect(id == lst1 ? fileList(dlg) : GetDlgItem(dlg, id), &r);
                         return r;
                       };
                       list0 = rectOf(lst1), ok0 = rectOf(IDOK), name0 = rectOf(cmb13);
                       RECT frame;
                       GetWindowRect(dlg, &frame);
                       // 100 wider and 50 taller. The checks after the call expect the list to
                       // take both, OK to move by both and the name box to grow in width only.
                       SetWindowPos(dlg, nullptr, 0, 0, frame.right - frame.left + 100, frame.bottom - frame.top + 50,
                                    SWP_NOMOVE | SWP_NOZORDER);
                       list1 = rectOf(lst1), ok1 = rectOf(IDOK), name1 = rectOf(cmb13);
                       // The size asked for is far below the first one, and the dialog has to come
                       // back to its first width.
                       SetWindowPos(dlg, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);  // no smaller than at first
                       GetWindowRect(dlg, &shrunk);
                       EXPECT_EQ(shrunk.right - shrunk.left, frame.right - frame.left);
                       click(dlg, IDCANCEL);
                     }});
  EXPECT_FALSE(GetSaveFileNameA(&ofn_));
  EXPECT_EQ(list1.right - list1.left, list0.right - list0.left + 100);
  EXPECT_EQ(list1.bottom - list1.top, list0.bottom - list0.top + 50);
  EXPECT_EQ(ok1.left - ok0.left, 100);
  EXPECT_EQ(ok1.top - ok0.top, 50);
  EXPECT_EQ(name1.right - name1.left, name0.right - name0.left + 100);
}

TEST_F(FileDialogTest, TheFileListTakesTheViewCommands) {
  struct Case {
    // Sent to the view as WM_COMMAND, the way a program's hook would do it.
    int command;
    LRESULT view;
    bool wide;  // item spacing wider than the system's icon spacing
  };
  // The last row repeats the first after the wide one, to show that the wider spacing does not
  // stick once the plain icon view is chosen again.
  const Case cases[] = {{28713, LV_VIEW_ICON, false}, {28715, LV_VIEW_LIST, false}, {28716, LV_VIEW_DETAILS, false},
                        {28717, LV_VIEW_ICON, true},  {28718, LV_VIEW_TILE, false}, {28713, LV_VIEW_ICON, false}};
  answers.push_back({cmb13, [&](HWND dlg) {
                       HWND list = fileList(dlg);
                       ASSERT_NE(list, nullptr);
                       EXPECT_EQ(SendMessageA(list, LVM_GETVIEW, 0, 0), LV_VIEW_DETAILS);
                       for (const Case &c : cases) {
                         SCOPED_TRACE(c.command);
                         SendMessageA(fileView(dlg), WM_COMMAND, static_cast<WPARAM>(c.command), 0);
                         EXPECT_EQ(SendMessageA(list, LVM_GETVIEW, 0, 0), c.view);
                         // The low word is the horizontal spacing, the high word the vertical one.
                         const auto spacing = static_cast<SHORT>(LOWORD(SendMessageA(list, LVM_GETITEMSPACING, 0, 0)));
                         EXPECT_EQ(spacing > GetSystemMetrics(SM_CXICONSPACING), c.wide);
                       }
                       click(dlg, IDCANCEL);
                     }});
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
}

TEST_F(FileDialogTest, SortCommandsOrderTheListAndTheSameOneReversesIt) {
  const std::string dir = folder_ + "/sorted";
  std::filesystem::create_directories(dir + "/sub");
  // Sizes and ages are chosen so that the orders differ: by size small, mid, big (1, 20, 300
  // bytes); by time, oldest first, big, small, mid (30, 10, 1 hours).
  struct File {
    const char *name;
    size_t size;
    int age;  // hours
  };
  for (const File &f : {File{"big.txt", 300, 30}, File{"mid.csv", 20, 1}, File{"small.grf", 1, 10}}) {
    std::ofstream(dir + "/" + f.name) << std::string(f.size, 'x');
    // Files written one after another have nearly the same time, so each is dated back by its age
    // to make the order by time certain.
    std::filesystem::last_write_time(dir + "/" + f.name,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(f.age));
  }
  ofn_.lpstrInitialDir = dir.c_str();
  // The three files have three extensions, so only "All Files" lists them together.
  ofn_.nFilterIndex = 3;
  using Files = std::vector<std::string>;
  struct Case {
    int command;
    Files files;
  };
  // Each row starts from the order the row before left. The first 30211 sorts by size, the second
  // reverses that; a new command starts in its own forward order. The last row is ignored, so the
  // list keeps the reversed order by name.
  const Case cases[] = {
      {30211, {"small.grf", "mid.csv", "big.txt"}}, {30211, {"big.txt", "mid.csv", "small.grf"}},
      {30212, {"mid.csv", "small.grf", "big.txt"}}, {30213, {"big.txt", "small.grf", "mid.csv"}},
      {30213, {"mid.csv", "small.grf", "big.txt"}}, {30210, {"big.txt", "mid.csv", "small.grf"}},
      {30210, {"small.grf", "mid.csv", "big.txt"}}, {30216, {"small.grf", "mid.csv", "big.txt"}},  // not offered
  };
  answers.push_back({cmb13, [&](HWND dlg) {
                       EXPECT_EQ(listed(dlg), (Files{"[..]", "[sub]", "big.txt", "mid.csv", "small.grf"}));
                       for (const Case &c : cases) {
                         SCOPED_TRACE(c.command);
                         SendMessageA(fileView(dlg), WM_COMMAND, static_cast<WPARAM>(c.command), 0);
                         // Folders stay on top in every order, reversed or not; only the files
                         // move.
                         Files expected{"[..]", "[sub]"};
                         expected.insert(expected.end(), c.files.begin(), c.files.end());
                         EXPECT_EQ(listed(dlg), expected);
                       }
                       doubleClick(dlg, "[sub]");  // another folder keeps the order
                       EXPECT_EQ(text(dlg, cmb2), dir + "/sub");
                       click(dlg, psh2);
                       EXPECT_EQ(listed(dlg), (Files{"[..]", "[sub]", "small.grf", "mid.csv", "big.txt"}));
                       click(dlg, IDCANCEL);
                     }});
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
}

TEST_F(FileDialogTest, CancelReturnsFalseWithNoErrorAndLeavesTheRecord) {
  std::strcpy(file_, "start.grf");
  answers.push_back({cmb13, [&](HWND dlg) {
                       EXPECT_EQ(text(dlg, cmb13), "start.grf");
                       click(dlg, IDCANCEL);
                     }});
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(file_, "start.grf");
  // The answer was used, so the dialog did open and FALSE comes from Cancel.
  EXPECT_TRUE(answers.empty());
}

TEST_F(FileDialogTest, BadRecordsFailWithTheirErrors) {
  // Queued first to show that the bad records open no dialog: it must still be there after both.
  answers.push_back({cmb13, [](HWND dlg) { click(dlg, IDCANCEL); }});
  ofn_.lStructSize = sizeof ofn_ - 4;
  EXPECT_FALSE(GetSaveFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  ofn_.lStructSize = sizeof ofn_;
  // The flag promises a hook, but lpfnHook is null.
  ofn_.Flags |= OFN_ENABLEHOOK;
  EXPECT_FALSE(GetSaveFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
  EXPECT_EQ(answers.size(), 1u);  // no dialog was shown
  // A name longer than the buffer: the first two bytes give the size needed.
  ofn_.Flags &= ~static_cast<DWORD>(OFN_ENABLEHOOK);
  // Only the return buffer is too small, so this error comes after OK, not before the dialog
  // opens.
  ofn_.nMaxFile = 8;
  answers.front().act = [](HWND dlg) { type(dlg, "long-name"); };
  EXPECT_FALSE(GetSaveFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  // Copied out as bytes, because the buffer is a char array and holds a WORD here, not text.
  WORD need;
  std::memcpy(&need, file_, sizeof need);
  // The size needed is that of the full path with the default extension, plus one for the null.
  EXPECT_EQ(need, dir_.size() + std::strlen("/long-name.grf") + 1);
}

// What the Explorer-style hook saw, and how it answers.
struct HookLog {
  std::vector<UINT> notices;
  LPARAM initParam = 0;
  DWORD typeIndexSeen = 0;
  std::string pathSeen;
  int fileOkCount = 0;
  // Set anew at each notice: null if the last one did not come from the hook window's parent.
  HWND parentSeen = nullptr;
};
// The hook has no context argument of its own, so it reaches the log through this pointer. The log
// lives in the test, which sets the pointer before the call and clears it after.
HookLog *g_log = nullptr;

// The hook's window is a child of the dialog, so requests go to its parent. Its results are kept
// in g_log and checked once the dialog has closed.
UINT_PTR CALLBACK explorerHook(HWND child, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    g_log->initParam = lParam;
    return TRUE;
  }
  if (msg != WM_NOTIFY) return 0;
  const auto *n = reinterpret_cast<const OFNOTIFYA *>(lParam);
  g_log->notices.push_back(n->hdr.code);
  HWND dlg = GetParent(child);
  g_log->parentSeen = n->hdr.hwndFrom == dlg ? dlg : nullptr;
  if (n->hdr.code == CDN_TYPECHANGE) {
    g_log->typeIndexSeen = n->lpOFN->nFilterIndex;
    // Sets the extension for names typed without one; it is given without a dot.
    SendMessageA(dlg, CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>("txt"));
    SendMessageA(dlg, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>("notes"));
    char path[300] = "";
    // The result counts the ending null, so for a path of 20 characters it is 21.
    const LRESULT need = SendMessageA(dlg, CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
    g_log->pathSeen = path;
    EXPECT_EQ(need, static_cast<LRESULT>(std::strlen(path) + 1));
    // Four bytes cannot hold the path: the call must return the same size as before and leave the
    // buffer alone.
    char tiny[4] = "old";
    EXPECT_EQ(SendMessageA(dlg, CDM_GETFILEPATH, sizeof tiny, reinterpret_cast<LPARAM>(tiny)), need);
    EXPECT_STREQ(tiny, "old");
  }
  // A refusal needs both halves: a nonzero DWLP_MSGRESULT on the hook's window and TRUE as the
  // return value.
  if (n->hdr.code == CDN_FILEOK) {
    // The first time the hook refuses the name; the dialog stays open.
    SetWindowLongPtrA(child, DWLP_MSGRESULT, ++g_log->fileOkCount == 1 ? 1 : 0);
    return TRUE;
  }
  return 0;
}

TEST_F(FileDialogTest, ExplorerHookGetsNoticesAndDrivesTheDialog) {
  HookLog log;
  g_log = &log;
  ofn_.Flags |= OFN_ENABLEHOOK;
  ofn_.lpfnHook = explorerHook;
  answers.push_back({cmb13, [&](HWND dlg) {
                       // Combo index 1 reaches the hook as nFilterIndex 2. The hook then changes
                       // the name, which the next check sees at once.
                       chooseType(dlg, 1);
                       EXPECT_EQ(text(dlg, cmb13), "notes");
                       click(dlg, IDOK);
                       EXPECT_TRUE(IsWindow(dlg));
                       click(dlg, IDOK);
                     }});
  ASSERT_TRUE(GetSaveFileNameA(&ofn_));
  g_log = nullptr;
  EXPECT_EQ(log.initParam, reinterpret_cast<LPARAM>(&ofn_));
  // Two CDN_FILEOK notices, one for the refused OK and one for the accepted.
  EXPECT_EQ(log.notices, (std::vector<UINT>{CDN_INITDONE, CDN_TYPECHANGE, CDN_FILEOK, CDN_FILEOK}));
  EXPECT_NE(log.parentSeen, nullptr);
  EXPECT_EQ(log.typeIndexSeen, 2u);
  // The hook saw the path as typed; the extension from CDM_SETDEFEXT is added only in the result,
  // notes.txt.
  EXPECT_EQ(log.pathSeen, dir_ + "/notes");
  EXPECT_EQ(std::string(file_), dir_ + "/notes.txt");
  EXPECT_EQ(ofn_.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, HelpButtonSendsTheHelpMessageToTheOwner) {
  ofn_.Flags |= OFN_SHOWHELP;
  // Registering the same name gives the same message number everywhere, so this is the one the
  // dialog sends.
  const UINT help = RegisterWindowMessageA("commdlg_help");
  LPARAM seen = 0;
  // The handler only watches: it notes lParam, which must be the address of the record.
  usertest::handlers()[owner_] = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == help) seen = lParam;
    return std::nullopt;
  };
  answers.push_back({cmb13, [&](HWND dlg) {
                       click(dlg, pshHelp);
                       click(dlg, IDCANCEL);
                     }});
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(seen, reinterpret_cast<LPARAM>(&ofn_));
}

}  // namespace
