// The print, print setup and page setup dialogs driven through the dialog hook, the defaults returned without a
// dialog, the printer's device context asked for, Cancel and bad records.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "comdlg_fixture.h"
#include "print/printer_source.h"

using namespace cdtest;

namespace {

// Copies the structure out, so the caller keeps no pointer into a block that is unlocked again.
// The block may be larger than the structure, but not smaller.
DEVMODEA devModeOf(HGLOBAL h) {
  DEVMODEA m{};
  EXPECT_GE(GlobalSize(h), sizeof m);
  std::memcpy(&m, GlobalLock(h), sizeof m);
  GlobalUnlock(h);
  return m;
}

// Driver, device and port of a DEVNAMES block, and its default flag.
std::string namesOf(HGLOBAL h, WORD &flags) {
  const char *p = static_cast<const char *>(GlobalLock(h));
  DEVNAMES n;
  std::memcpy(&n, p, sizeof n);
  flags = n.wDefault;
  // The three offsets count characters from the start of the block, bytes in this ANSI form. The
  // text is put together before the unlock, as the pointer holds only until then.
  std::string out = std::string(p + n.wDriverOffset) + "|" + (p + n.wDeviceOffset) + "|" + (p + n.wOutputOffset);
  GlobalUnlock(h);
  return out;
}

// Offers pages 1 to 9 and owns what the calls return: PrintDlgA allocates the mode and names
// blocks and leaves them to the caller, and TearDown frees those still in the record. A test that
// frees them itself has to null the handles.
class PrintDialogTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    owner_ = usertest::makeTop("Owner");
    pd_.lStructSize = sizeof pd_;
    pd_.hwndOwner = owner_;
    pd_.nMinPage = 1;
    pd_.nMaxPage = 9;
    pd_.nFromPage = 1;
    pd_.nToPage = 9;
    pd_.nCopies = 1;
  }
  void TearDown() override {
    if (pd_.hDevMode) GlobalFree(pd_.hDevMode);
    if (pd_.hDevNames) GlobalFree(pd_.hDevNames);
    CommonDialogTest::TearDown();
  }
  HWND owner_ = nullptr;
  PRINTDLGA pd_{};
};

TEST_F(PrintDialogTest, DefaultsWithoutADialog) {
  // With this flag no dialog opens, so no answer is queued.
  pd_.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlgA(&pd_));
  const DEVMODEA mode = devModeOf(pd_.hDevMode);
  EXPECT_STREQ(reinterpret_cast<const char *>(mode.dmDeviceName), "PDF");
  EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(mode.dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(mode.dmSize, sizeof mode);
  WORD flags = 0;
  EXPECT_EQ(namesOf(pd_.hDevNames, flags), "winspool|PDF|PDF:");
  EXPECT_EQ(flags, DN_DEFAULTPRN);
  // A device context is made only on request, and PD_RETURNDC is not set.
  EXPECT_EQ(pd_.hDC, nullptr);
  // Defaults are only given into empty handles.
  EXPECT_FALSE(PrintDlgA(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
}

TEST_F(PrintDialogTest, TheDeviceContextIsThePrintersWithTheChosenOrientation) {
  pd_.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&pd_));
  ASSERT_NE(pd_.hDC, nullptr);
  EXPECT_LT(GetDeviceCaps(pd_.hDC, HORZRES), GetDeviceCaps(pd_.hDC, VERTRES));
  // In millimetres: the width of A4, upright.
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, HORZSIZE), 210);
  // The context belongs to the caller. The handle is nulled as well, so the next check sees only
  // what the second call returns.
  DeleteDC(pd_.hDC);
  pd_.hDC = nullptr;
  // The setup dialog alone, asked for a DC: landscape.
  pd_.Flags = PD_PRINTSETUP | PD_RETURNDC;
  // In the setup dialog rad2 is the landscape button. The mode and names blocks of the first call
  // go in again as this dialog's starting values.
  answers.push_back({rad2, [](HWND dlg) {
                       click(dlg, rad2);
                       click(dlg, IDOK);
                     }});
  ASSERT_TRUE(PrintDlgA(&pd_));
  ASSERT_NE(pd_.hDC, nullptr);
  EXPECT_GT(GetDeviceCaps(pd_.hDC, HORZRES), GetDeviceCaps(pd_.hDC, VERTRES));
  DeleteDC(pd_.hDC);
}

TEST_F(PrintDialogTest, NoPrinterSetUpFailsWithItsError) {
  // A null value deletes the key, and a null key in the next line deletes the whole section, so
  // neither a default printer nor a list is left.
  WriteProfileStringA("windows", "device", nullptr);
  WriteProfileStringA("devices", nullptr, nullptr);
  pd_.Flags = PD_RETURNDEFAULT;
  EXPECT_FALSE(PrintDlgA(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
  EXPECT_EQ(pd_.hDevMode, nullptr);
}

TEST_F(PrintDialogTest, RangeCopiesAndSetupAreReturned) {
  pd_.Flags = PD_NOSELECTION | PD_SHOWHELP | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
  // The two hooks do nothing, but each flag needs a function: without one the call fails with
  // CDERR_NOHOOK.
  pd_.lpfnPrintHook = [](HWND, UINT, WPARAM, LPARAM) -> UINT_PTR { return 0; };
  pd_.lpfnSetupHook = [](HWND, UINT, WPARAM, LPARAM) -> UINT_PTR { return 0; };
  bool selectionEnabled = true;
  // The marker edt3 is in the print dialog, rad2 in the setup dialog. The print dialog has a rad2
  // too, so the order of the two answers matters.
  answers.push_back({edt3, [&](HWND dlg) {
                       // Here rad2 is the "selection" button, which PD_NOSELECTION has to disable.
                       selectionEnabled = IsWindowEnabled(GetDlgItem(dlg, rad2));
                       click(dlg, rad3);
                       SetDlgItemInt(dlg, edt1, 4, FALSE);
                       SetDlgItemInt(dlg, edt2, 12, FALSE);  // beyond the last page: refused
                       click(dlg, IDOK);
                       EXPECT_TRUE(IsWindow(dlg));
                       SetDlgItemInt(dlg, edt2, 6, FALSE);
                       SetDlgItemInt(dlg, edt3, 3, FALSE);
                       click(dlg, chx1);
                       click(dlg, chx2);
                       // The setup dialog opens and closes inside this click, which works because
                       // the running answer has already left the queue. What it chose is in place
                       // when OK follows.
                       click(dlg, psh1);  // the setup dialog, answered next
                       click(dlg, IDOK);
                     }});
  answers.push_back({rad2, [&](HWND dlg) {
                       click(dlg, rad2);  // landscape
                       SendDlgItemMessageA(dlg, cmb2, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>("Letter"));
                       click(dlg, IDOK);
                     }});
  ASSERT_TRUE(PrintDlgA(&pd_));
  EXPECT_FALSE(selectionEnabled);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "The page range is not valid.\nEnter pages between 1 and 9.");
  // The mask keeps the four choices in question: pages, file and collate are set, selection is
  // not.
  EXPECT_EQ(pd_.Flags & (PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE),
            static_cast<DWORD>(PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE));
  EXPECT_EQ(pd_.nFromPage, 4);
  EXPECT_EQ(pd_.nToPage, 6);
  EXPECT_EQ(pd_.nCopies, 3);
  // Paper and orientation come from the nested setup dialog and return through the same block as
  // the print dialog's choices.
  const DEVMODEA mode = devModeOf(pd_.hDevMode);
  EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(mode.dmPaperSize, DMPAPER_LETTER);
  EXPECT_TRUE(answers.empty());
}

// A source of fixed system printers in the place of CUPS.
class FixedPrinters : public wp::print::PrinterSource {
 public:
  // Takes the list over and hands out a copy at each call, so every dialog of a case sees the same
  // printers.
  explicit FixedPrinters(std::vector<wp::print::SystemPrinter> list) : list_(std::move(list)) {}
  std::vector<wp::print::SystemPrinter> printers() override { return list_; }
  std::string submit(const std::string &, const std::string &, const std::string &) override { return "not here"; }

 private:
  std::vector<wp::print::SystemPrinter> list_;
};

// The dialog offers the system's printers beside WIN.INI's "PDF", the default one chosen; with no CUPS server to
// ask it offers "PDF" alone. The printer picked is the one DEVNAMES names.
TEST_F(PrintDialogTest, ThePrinterListHoldsTheSystemsPrintersBesideThePdfPrinter) {
  // In the second case the system gives Lab, then Office as its default. The dialog is expected to
  // list the default first, then PDF, then the rest, and picking Lab must put its name and the
  // port "CUPS:" into DEVNAMES.
  struct Case {
    std::vector<wp::print::SystemPrinter> system;  // none: CUPS with no server
    bool cups;
    const char *listed, *shown, *picked, *names;
  } cases[] = {
      {{}, true, "PDF", "PDF", "PDF", "winspool|PDF|PDF:"},
      {{{"Lab", false}, {"Office", true}}, false, "Office|PDF|Lab", "Office", "Lab", "winspool|Lab|CUPS:"},
  };
  for (const Case &c : cases) {
    // Names a socket that does not exist, so a real print server on the machine cannot add
    // printers to the list.
    if (c.cups) setenv("CUPS_SERVER", (std::string(getenv("HOME")) + "/no-server.sock").c_str(), 1);
    // Null brings back the source that asks CUPS; otherwise the fixed list takes its place.
    wp::print::setPrinterSource(c.cups ? nullptr : std::make_unique<FixedPrinters>(c.system));
    // The call also writes its results into Flags, so they are cleared for each case.
    pd_.Flags = 0;
    std::string listed, shown;
    answers.push_back({edt3, [&](HWND dlg) {
                         const int n = static_cast<int>(SendDlgItemMessageA(dlg, cmb4, CB_GETCOUNT, 0, 0));
                         char item[64];
                         for (int i = 0; i < n; ++i) {
                           SendDlgItemMessageA(dlg, cmb4, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
                           // The separator goes before each item but the first, giving
                           // "Office|PDF|Lab".
                           listed += (i ? "|" : "") + std::string(item);
                         }
                         shown = text(dlg, cmb4);
                         SendDlgItemMessageA(dlg, cmb4, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(c.picked));
                         click(dlg, IDOK);
                       }});
    ASSERT_TRUE(PrintDlgA(&pd_));
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(shown, c.shown);
    WORD flags = 0;
    EXPECT_EQ(namesOf(pd_.hDevNames, flags), c.names);
    // Freed and nulled after each case, so that the next dialog starts from the default printer
    // and not from the last one picked.
    GlobalFree(pd_.hDevMode);
    GlobalFree(pd_.hDevNames);
    pd_.hDevMode = pd_.hDevNames = nullptr;
  }
  // The environment and the printer source belong to the whole process, so later tests would
  // otherwise see them.
  unsetenv("CUPS_SERVER");
  wp::print::setPrinterSource(nullptr);
}

// "Print to file" ticked: the DC's jobs ask for their file in a "Print to File" dialog that offers the document's
// name in the current folder (where the last file dialog went); Cancel there fails the job with ERROR_CANCELLED and
// writes nothing, and a job naming its output file asks nothing.
TEST_F(PrintDialogTest, PrintToFileAsksForTheFileInTheCurrentFolder) {
  const std::string saves = folder_ + "/saves";
  std::filesystem::create_directories(saves);
  char before[MAX_PATH] = "";
  // The current folder belongs to the process; it is noted here and put back at the end.
  GetCurrentDirectoryA(sizeof before, before);
  ASSERT_TRUE(SetCurrentDirectoryA(saves.c_str()));
  pd_.Flags = PD_RETURNDC | PD_PRINTTOFILE;
  // Answers the print dialog itself. The file dialogs come later, from StartDocA.
  answers.push_back({edt3, [](HWND dlg) { click(dlg, IDOK); }});
  ASSERT_TRUE(PrintDlgA(&pd_));
  ASSERT_NE(pd_.hDC, nullptr);
  EXPECT_EQ(pd_.Flags & PD_PRINTTOFILE, static_cast<DWORD>(PD_PRINTTOFILE));
  struct Case {
    const char *what;
    const char *document;  // the job's document name
    const char *output;    // the job's own output, or none
    int button;            // pressed in the file dialog; 0 when none may open
    bool started;
    std::string file;  // offered and written by the job
  } cases[] = {
      {"asked", "Plot 1", nullptr, IDOK, true, saves + "/Plot 1.pdf"},
      {"a saved document's extension gives way", "damped.grf", nullptr, IDOK, true, saves + "/damped.pdf"},
      {"cancelled", "Plot 1", nullptr, IDCANCEL, false, ""},
      {"named by the job", "Plot 1", "named.pdf", 0, true, saves + "/named.pdf"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string caption, offered, folder;
    // A job that names its output must open no dialog, so nothing is queued for it.
    if (c.button != 0)
      answers.push_back({cmb13, [&](HWND dlg) {
                           char title[64] = "";
                           GetWindowTextA(dlg, title, sizeof title);
                           caption = title;
                           offered = text(dlg, cmb13);
                           folder = text(dlg, cmb2);
                           click(dlg, c.button);
                         }});
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = c.document;
    info.lpszOutput = c.output;
    // The file dialog runs inside this call, so its answer has to be queued by now. A positive
    // result is the job's number.
    const int job = StartDocA(pd_.hDC, &info);
    EXPECT_EQ(job > 0, c.started);
    // Holds for the cancelled job too: the dialog did open and used its answer.
    EXPECT_TRUE(answers.empty());
    if (c.button != 0) {
      EXPECT_EQ(caption, "Print to File");
      // The dialog offers a bare name with its extension: "damped.grf" comes up as "damped.pdf",
      // and with the folder in front this is the file written.
      if (c.started) { EXPECT_EQ(saves + "/" + offered, c.file); }
      EXPECT_EQ(folder, saves);
    }
    if (!c.started) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANCELLED));
      // A job that did not start has no page or file to check, and the context stays usable for
      // the next case.
      continue;
    }
    ASSERT_GT(StartPage(pd_.hDC), 0);
    // Gives the page something to draw; the file is read only after EndDoc has finished it.
    Rectangle(pd_.hDC, 100, 100, 600, 400);
    ASSERT_GT(EndPage(pd_.hDC), 0);
    ASSERT_GT(EndDoc(pd_.hDC), 0);
    std::ifstream written(c.file, std::ios::binary);
    // Five bytes, zeroed, with four read: the text always ends in a null, and a missing file
    // leaves it empty and fails the check.
    char head[5] = "";
    written.read(head, 4);
    EXPECT_STREQ(head, "%PDF") << c.file;
  }
  // The jobs must not also leave a file in the Documents folder of the test's home.
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/home/Documents/Plot 1.pdf"));
  DeleteDC(pd_.hDC);
  SetCurrentDirectoryA(before);
}

TEST_F(PrintDialogTest, CancelAndBadRecords) {
  answers.push_back({edt3, [](HWND dlg) { click(dlg, IDCANCEL); }});
  EXPECT_FALSE(PrintDlgA(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // A cancelled dialog hands back no blocks, so there is nothing to free.
  EXPECT_EQ(pd_.hDevMode, nullptr);
  pd_.lStructSize = 66;
  EXPECT_FALSE(PrintDlgA(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  pd_.lStructSize = sizeof pd_;
  // The flag is set while lpfnPrintHook is still null.
  pd_.Flags = PD_ENABLEPRINTHOOK;
  EXPECT_FALSE(PrintDlgA(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
}

// What the page painting hook was asked to draw.
std::vector<UINT> *g_painted = nullptr;

// Notes the painting messages in the order they come. The return value 0 leaves the drawing to the
// dialog, and a null g_painted switches the recording off.
UINT_PTR CALLBACK paintHook(HWND, UINT msg, WPARAM, LPARAM) {
  if (g_painted && msg >= WM_PSD_PAGESETUPDLG && msg <= WM_PSD_YAFULLPAGERECT) g_painted->push_back(msg);
  return 0;
}

// Like the print tests, frees the blocks the dialog returned; both handles start as null.
class PageSetupTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    psd_.lStructSize = sizeof psd_;
    psd_.hwndOwner = usertest::makeTop("Owner");
  }
  void TearDown() override {
    if (psd_.hDevMode) GlobalFree(psd_.hDevMode);
    if (psd_.hDevNames) GlobalFree(psd_.hDevNames);
    CommonDialogTest::TearDown();
  }
  PAGESETUPDLGA psd_{};
};

TEST_F(PageSetupTest, DefaultsInBothUnits) {
  psd_.Flags = PSD_RETURNDEFAULT | PSD_INTHOUSANDTHSOFINCHES;
  ASSERT_TRUE(PageSetupDlgA(&psd_));
  // 210 / 25.4 inches in thousandths, rounded from 8267.7; the height is 297 / 25.4, rounded from
  // 11692.9. The default margin of 1000 is one inch.
  EXPECT_EQ(psd_.ptPaperSize.x, 8268);  // 210 mm
  EXPECT_EQ(psd_.ptPaperSize.y, 11693);
  EXPECT_EQ(psd_.rtMinMargin.left, 0);
  EXPECT_EQ(psd_.rtMargin.left, 1000);
  GlobalFree(psd_.hDevMode);
  GlobalFree(psd_.hDevNames);
  // Empty handles for the second call, and nothing for TearDown to free twice.
  psd_.hDevMode = psd_.hDevNames = nullptr;
  // No unit is asked for, so the call chooses one and reports it in Flags: hundredths of a
  // millimetre, in which 210 mm are 21000.
  psd_.Flags = PSD_RETURNDEFAULT;
  ASSERT_TRUE(PageSetupDlgA(&psd_));
  EXPECT_NE(psd_.Flags & PSD_INHUNDREDTHSOFMILLIMETERS, 0u);
  EXPECT_EQ(psd_.ptPaperSize.x, 21000);
  EXPECT_EQ(psd_.ptPaperSize.y, 29700);
  EXPECT_EQ(psd_.rtMargin.bottom, 2500);
}

TEST_F(PageSetupTest, MarginsAndOrientationAreReturnedAndThePageIsPaintedThroughTheHook) {
  std::vector<UINT> painted;
  g_painted = &painted;
  psd_.Flags = PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS | PSD_ENABLEPAGEPAINTHOOK;
  // In hundredths of a millimetre: 10 mm at the sides, 15 mm at top and bottom. The edits show
  // millimetres, so the top reads "15.00".
  psd_.rtMargin = RECT{1000, 1500, 1000, 1500};
  psd_.lpfnPagePaintHook = paintHook;
  std::string shownTop;
  answers.push_back({edt5, [&](HWND dlg) {
                       shownTop = text(dlg, edt5);
                       // Makes the dialog paint now, while the page is upright and before any
                       // button is pressed, so the hook has been called.
                       UpdateWindow(dlg);
                       click(dlg, rad2);
                       // Landscape A4 is 297 mm wide, so a left margin of 300 mm cannot fit; one
                       // box is shown and the dialog stays.
                       SetDlgItemTextA(dlg, edt4, "300");  // wider than the page: refused
                       click(dlg, IDOK);
                       EXPECT_TRUE(IsWindow(dlg));
                       SetDlgItemTextA(dlg, edt4, "12.5");
                       click(dlg, IDOK);
                     }});
  ASSERT_TRUE(PageSetupDlgA(&psd_));
  // The vector is local to the test, so the hook must not keep its address.
  g_painted = nullptr;
  EXPECT_EQ(shownTop, "15.00");
  EXPECT_EQ(boxes.size(), 1u);
  // 12.5 mm in hundredths. The top margin was not edited and returns as it went in.
  EXPECT_EQ(psd_.rtMargin.left, 1250);
  EXPECT_EQ(psd_.rtMargin.top, 1500);
  EXPECT_EQ(psd_.ptPaperSize.x, 29700);  // landscape
  EXPECT_EQ(psd_.ptPaperSize.y, 21000);
  EXPECT_EQ(devModeOf(psd_.hDevMode).dmOrientation, DMORIENT_LANDSCAPE);
  // Later repaints add more messages, so only the first four are compared, and there must be that
  // many.
  ASSERT_GE(painted.size(), 4u);
  EXPECT_EQ(std::vector<UINT>(painted.begin(), painted.begin() + 4),
            (std::vector<UINT>{WM_PSD_PAGESETUPDLG, WM_PSD_FULLPAGERECT, WM_PSD_MINMARGINRECT, WM_PSD_MARGINRECT}));
}

// The white page of the picture: its width and height in pixels, found inside the picture's place.
SIZE ShownPage(HWND dlg) {
  UpdateWindow(dlg);
  RECT area{};
  GetWindowRect(GetDlgItem(dlg, rct1), &area);
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&area), 2);
  // Starts inside out, left at the right edge and top at the bottom, so the first white pixel sets
  // all four sides. With no white pixel the size comes out negative and the caller's checks fail.
  RECT page{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (winport_get_client_pixel(dlg, x, y) == RGB(255, 255, 255)) {
        // Right and bottom lie one past the last pixel: white from x = 10 to 29 gives 10 and 30, a
        // width of 20.
        page = RECT{std::min(page.left, LONG{x}), std::min(page.top, LONG{y}), std::max(page.right, LONG{x + 1}),
                    std::max(page.bottom, LONG{y + 1})};
      }
  return SIZE{page.right - page.left, page.bottom - page.top};
}

// The picture shows the page the way the orientation buttons say, from the click on, before OK: A4 is 210 by 297 mm.
TEST_F(PageSetupTest, ThePictureFollowsTheOrientationShown) {
  psd_.Flags = PSD_INHUNDREDTHSOFMILLIMETERS;
  SIZE portrait{}, landscape{};
  answers.push_back({edt5, [&](HWND dlg) {
                       portrait = ShownPage(dlg);
                       click(dlg, rad2);
                       landscape = ShownPage(dlg);
                       // Cancel is enough, because the picture has to follow the button before OK.
                       click(dlg, IDCANCEL);
                     }});
  EXPECT_FALSE(PageSetupDlgA(&psd_));
  // Rules out an empty or tiny page before the divisions, where one pixel more or less would spoil
  // the ratio.
  ASSERT_GT(portrait.cx, 20);
  ASSERT_GT(landscape.cy, 20);
  // 297 / 210 is about 1.414. The tolerance covers sides rounded to whole pixels: 100 by 141 gives
  // 1.41.
  EXPECT_NEAR(static_cast<double>(portrait.cy) / portrait.cx, 297.0 / 210.0, 0.05);
  EXPECT_NEAR(static_cast<double>(landscape.cx) / landscape.cy, 297.0 / 210.0, 0.05);
}

TEST_F(PageSetupTest, CancelAndBadRecords) {
  answers.push_back({edt5, [](HWND dlg) { click(dlg, IDCANCEL); }});
  EXPECT_FALSE(PageSetupDlgA(&psd_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(psd_.hDevMode, nullptr);
  // A size other than the structure's own is refused before a dialog opens, so no answer is
  // queued.
  psd_.lStructSize = 84;
  EXPECT_FALSE(PageSetupDlgA(&psd_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

}  // namespace
