// The frame started in this process: its windows, the first document, and closing with the save prompt.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/draw_context.h"
#include "drawing/plot_symbols.h"
#include "support/command_ids.h"
#include "framebase/document_windows.h"
#include "frame/frame_window.h"
#include "menucommands/help_contexts.h"
#include "menucommands/menu_update.h"
#include "frame/program.h"
#include "output/document_pictures.h"
#include "preferences/preference_values.h"
#include "documents/drawing_settings.h"
#include "scattered/document_mesh.h"
#include "frame_fixture.h"
#include "support/document_refresh.h"
#include "framebase/frame_state.h"
#include "framebase/program_state.h"
#include "support/help.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/output_kind.h"
#include "support/status_bar.h"
#include "support/window_calls.h"

namespace {

bool FileExists(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// The palette messages a document window receives, recorded by a subclass of its procedure.
struct PaletteLog {
  static inline WNDPROC previous = nullptr;
  static inline std::vector<std::pair<UINT, WPARAM>> seen;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_QUERYNEWPALETTE || message == WM_PALETTECHANGED) seen.emplace_back(message, wparam);
    return CallWindowProcA(previous, window, message, wparam, lparam);
  }
};

// The frame asks the active document window to realise its palette; as a true-colour display changes no entry,
// every document window then hears that the palette changed. A palette change reaching the frame goes to them all.
TEST_F(FrameTest, PaletteMessagesReachTheDocumentWindows) {
  HWND document = g_DocumentWindows[1];
  PaletteLog::previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(document, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaletteLog::Proc)));
  PaletteLog::seen.clear();
  EXPECT_EQ(SendMessageA(frame_, WM_QUERYNEWPALETTE, 0, 0), 0);
  const std::vector<std::pair<UINT, WPARAM>> realised = {{WM_QUERYNEWPALETTE, 0},
                                                         {WM_PALETTECHANGED, reinterpret_cast<WPARAM>(document)}};
  EXPECT_EQ(PaletteLog::seen, realised);
  PaletteLog::seen.clear();
  EXPECT_EQ(SendMessageA(frame_, WM_PALETTECHANGED, 1234, 0), 0);
  EXPECT_EQ(PaletteLog::seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_PALETTECHANGED, 1234}}));
  SetWindowLongPtrA(document, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaletteLog::previous));
}

// The frame takes dropped files except while printing disables it.
TEST_F(FrameTest, FrameAcceptsDroppedFilesWhileEnabled) {
  auto accepts = [&] { return (GetWindowLongA(frame_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; };
  EXPECT_TRUE(accepts());
  kv_EnableFrame(0);
  EXPECT_FALSE(accepts());
  EXPECT_FALSE(IsWindowEnabled(frame_));
  kv_EnableFrame(1);
  EXPECT_TRUE(accepts());
  EXPECT_TRUE(IsWindowEnabled(frame_));
}

TEST_F(FrameTest, StartsAgainAfterItStops) {
  HWND first_document = g_DocumentWindows[1];
  kv_StopFrame();
  EXPECT_FALSE(IsWindow(frame_));
  EXPECT_FALSE(IsWindow(first_document));
  EXPECT_EQ(g_FrameWindow, nullptr);
  EXPECT_EQ(g_MdiClient, nullptr);
  EXPECT_EQ(g_DocumentWindows[1], nullptr);
  EXPECT_EQ(kv_FrameMenus().Menus[kMenuXY], nullptr);
  WNDCLASSEXA info{};
  info.cbSize = sizeof info;
  for (const char *name : {"KORVEXONDO", "KORVEXDOC", "KORVEXSTATUS", "KorvexColorGrid"})
    EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), name, &info)) << name;

  HACCEL keys = nullptr;
  frame_ = kv_StartFrame(GetModuleHandleA(nullptr), SW_SHOW, keys);
  ASSERT_NE(frame_, nullptr);
  ASSERT_TRUE(PumpUntil([] { return kv_WindowExists(g_DocumentWindows[1]); }));
  EXPECT_EQ(g_FrameWindow, frame_);
  EXPECT_EQ(GetParent(g_DocumentWindows[1]), g_MdiClient);
  EXPECT_EQ(GetMenu(frame_), kv_FrameMenus().Menus[kMenuXY]);
  kv_UpdateMenus();
  char text[64] = "";
  GetMenuStringA(kv_FrameMenus().Menus[kMenuContour], IDM_HOMEPAGE, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Korvex Ondo &Home Page");
  // "Zoom &Out\tCtrl -": Ctrl with the main keyboard's minus key, and with the keypad's.
  std::vector<ACCEL> table(static_cast<size_t>(CopyAcceleratorTableA(keys, nullptr, 0)));
  CopyAcceleratorTableA(keys, table.data(), static_cast<int>(table.size()));
  for (const WORD minus : {WORD{VK_OEM_MINUS}, WORD{VK_SUBTRACT}})
    EXPECT_TRUE(std::any_of(
        table.begin(), table.end(),
        [&](const ACCEL &a) { return a.key == minus && a.cmd == IDM_ZOOMOUT && a.fVirt == (FVIRTKEY | FCONTROL); }))
        << "key " << minus;
}

// The frame's end releases what the program keeps for all its windows: its palettes and the images of the symbols
// drawn anti-aliased.
TEST_F(FrameTest, DestroyReleasesThePalettesAndTheSymbolImages) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 100);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DrawContext drawing(kv_ScreenRequest(dc), *kv_Document(1));
  drawing.device.kind = kOutputDisplay;
  drawing.device.metrics = {1920, 508.0, 96, 96};
  drawing.antiAlias = 1;
  drawing.lines.symbolCode = 5;
  drawing.lines.symbolSize = 20;
  drawing.lines.symbolOpacity = 100;
  const POINT centre{50, 50};
  kv_DrawPlotSymbol(drawing, dc, dc, &centre, 1, 0);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  const SymbolImageCache &cache = kv_SymbolImageCache();
  ASSERT_GT(cache.Count, 0);
  std::vector<HGLOBAL> blocks;
  for (int i = 0; i < cache.Count; ++i) blocks.insert(blocks.end(), {cache.Entries[i].Whole, cache.Entries[i].Inside});
  const HPALETTE palettes[] = {kv_DrawingSettings().ProgramPalette, kv_DrawingSettings().DefaultPalette};
  for (HPALETTE palette : palettes) ASSERT_EQ(GetObjectType(palette), static_cast<DWORD>(OBJ_PAL));

  DestroyWindow(frame_);
  EXPECT_EQ(cache.Count, 0);
  for (HGLOBAL block : blocks) EXPECT_EQ(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE));
  EXPECT_EQ(kv_DrawingSettings().ProgramPalette, nullptr);
  EXPECT_EQ(kv_DrawingSettings().DefaultPalette, nullptr);
  for (HPALETTE palette : palettes) EXPECT_EQ(GetObjectType(palette), 0u);
}

TEST_F(FrameTest, StartsWithMdiClientStatusBarAndFirstDocument) {
  EXPECT_EQ(g_FrameWindow, frame_);
  EXPECT_TRUE(kv_WindowExists(g_MdiClient));
  EXPECT_EQ(GetParent(g_MdiClient), frame_);
  EXPECT_TRUE(kv_WindowExists(g_StatusWindow));
  HWND document = g_DocumentWindows[1];
  EXPECT_EQ(GetParent(document), g_MdiClient);
  EXPECT_TRUE(IsZoomed(document));
  char title[64] = "";
  GetWindowTextA(document, title, sizeof title);
  EXPECT_STREQ(title, "Plot1");
  EXPECT_EQ(kv_GetActiveDocument(), 1);
  EXPECT_EQ(GetMenu(frame_), kv_FrameMenus().Menus[kMenuXY]);
  // The status bar runs along the bottom, below the MDI client, and the docked toolbar along the top, its top border
  // row above the client area.
  RECT client{}, mdi{}, status{}, bar{};
  GetClientRect(frame_, &client);
  GetWindowRect(g_MdiClient, &mdi);
  GetWindowRect(g_StatusWindow, &status);
  GetWindowRect(g_ToolbarWindow, &bar);
  EXPECT_EQ(mdi.bottom, status.top);
  EXPECT_EQ(bar.bottom, mdi.top);
  EXPECT_EQ(status.bottom - status.top + (mdi.bottom - mdi.top) + (bar.bottom - bar.top - 1), client.bottom);
}

TEST_F(FrameTest, CancelledSavePromptKeepsTheProgramAndItsDocument) {
  ChangeDocument1(home_ + "/kept.grf");
  box_answer_ = IDCANCEL;
  SendMessageA(frame_, WM_CLOSE, 0, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].rfind("Plot1 has changed.  Do you want to save the changes in a KORVEX file?", 0), 0u);
  EXPECT_EQ(box_styles_[0], static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
  EXPECT_TRUE(kv_WindowExists(frame_));
  EXPECT_TRUE(kv_WindowExists(g_DocumentWindows[1]));
  EXPECT_EQ(kv_Program().ClosingAll, 0);
  EXPECT_FALSE(FileExists(home_ + "/kept.grf"));
}

TEST_F(FrameTest, SavePromptAnsweredYesSavesAndCloses) {
  ChangeDocument1(home_ + "/saved.grf");
  box_answer_ = IDYES;
  SendMessageA(frame_, WM_CLOSE, 0, 0);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(FileExists(home_ + "/saved.grf"));
  EXPECT_FALSE(kv_WindowExists(frame_));
}

TEST_F(FrameTest, SavePromptAnsweredNoClosesWithoutSaving) {
  ChangeDocument1(home_ + "/dropped.grf");
  box_answer_ = IDNO;
  SendMessageA(frame_, WM_CLOSE, 0, 0);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_FALSE(FileExists(home_ + "/dropped.grf"));
  EXPECT_FALSE(kv_WindowExists(frame_));
  EXPECT_EQ(g_DocumentWindows[1], nullptr);
}

// The General option "Prompt to save changed plots" (the preference the options dialog and the preferences file
// set) turned off: a changed document closes without a question and without a save.
TEST_F(FrameTest, WithoutTheSavePromptOptionAChangedDocumentClosesUnasked) {
  ChangeDocument1(home_ + "/unasked.grf");
  const int32_t prompt = g_Preferences.SavePrompt;
  g_Preferences.SavePrompt = 0;
  SendMessageA(frame_, WM_CLOSE, 0, 0);
  g_Preferences.SavePrompt = prompt;
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(FileExists(home_ + "/unasked.grf"));
  EXPECT_FALSE(kv_WindowExists(frame_));
}

// A stop signal ends the program asking nobody, whatever the save prompt option says; the error log names the
// document whose changes are dropped.
TEST_F(FrameTest, AStopEndsTheProgramUnaskedAndLogsTheUnsavedDocument) {
  ChangeDocument1(home_ + "/unsaved.grf");
  char title[64] = "";
  ASSERT_GT(GetWindowTextA(g_DocumentWindows[1], title, sizeof title), 0);
  SendMessageA(frame_, kFrameStop, 0, 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(kv_WindowExists(frame_));
  EXPECT_FALSE(FileExists(home_ + "/unsaved.grf"));
  const std::string log = ReadFileText(g_ErrorLogPath);
  EXPECT_NE(log.find(std::string("Stop signal: the program ends without saving the changes to ") + title + "."),
            std::string::npos)
      << log;
}

TEST_F(FrameTest, ClosingTheOnlyDocumentEmptiesItAndKeepsItsWindow) {
  ChangeDocument1(home_ + "/x.grf");
  kv_Document(1)->Changed = 0;
  HWND window = g_DocumentWindows[1];
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(kv_WindowExists(window));
  EXPECT_EQ(kv_Document(1)->NumCurves, 0);
  EXPECT_EQ(kv_Document(1)->Changed, 0);
  EXPECT_STREQ(kv_Document(1)->FileTitle, "Plot1");
}

TEST_F(FrameTest, SecondDocumentGetsItsWindowAndClosingItLeavesTheFirst) {
  ChangeDocument1(home_ + "/one.grf");
  const int got = SendMessageA(frame_, WM_USER + 3, 0, 0);
  ASSERT_EQ(got, 2);
  ASSERT_TRUE(kv_WindowExists(g_DocumentWindows[2]));
  EXPECT_EQ(kv_GetActiveDocument(), 2);
  char title[64] = "";
  GetWindowTextA(g_DocumentWindows[2], title, sizeof title);
  EXPECT_STREQ(title, "Plot2");
  SendMessageA(g_MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(g_DocumentWindows[2]), 0);
  // A window destroyed without its close query releases its document.
  EXPECT_EQ(kv_Document(2), nullptr);
  EXPECT_EQ(g_DocumentWindows[2], nullptr);
  EXPECT_TRUE(kv_WindowExists(g_DocumentWindows[1]));
}

}  // namespace

namespace {

TEST(HelpContextTest, CommandsSystemCommandsAndFrameParts) {
  struct Case {
    int id, kind, scale, context;
  };
  const Case cases[] = {{4104, 0, 1, 0x4309}, {4105, 0, 1, 0x4309}, {4124, 0, 1, 0},      {4150, 0, 1, 0x4500},
                        {4237, 7, 1, 0x5320}, {4237, 0, 1, 0x5313}, {4272, 0, 9, 0x531A}, {4272, 0, 1, 0},
                        {4345, 0, 1, 0x5701}, {4355, 0, 1, 0},      {4720, 0, 1, 0x500F}, {61536, 0, 1, 0x5306}};
  for (const Case &c : cases) EXPECT_EQ(kv_CommandHelpContext(c.id, c.kind, c.scale), c.context) << c.id;
  EXPECT_EQ(kv_SystemCommandHelpContext(SC_MINIMIZE | 2), 0x5308);
  EXPECT_EQ(kv_FramePartHelpContext(HTMAXBUTTON, true), 0x5203);
  EXPECT_EQ(kv_FramePartHelpContext(HTBOTTOMRIGHT, false), 0x530F);
  EXPECT_EQ(kv_FramePartHelpContext(HTCLIENT, false), 0);
}

TEST_F(FrameTest, HelpModeOpensHelpInsteadOfTheCommand) {
  g_HelpMode = 1;
  SendMessageA(frame_, WM_COMMAND, IDM_EXIT, 0);
  EXPECT_EQ(g_HelpMode, 0);
  EXPECT_TRUE(kv_WindowExists(frame_));  // Exit did not run
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Help is not available for this menu item.");
}

}  // namespace

namespace {

TEST_F(FrameTest, PaintBuildsTheCachedBitmapOfTheClientSizeOnlyForADocumentWithCurves) {
  PlotDocument &doc = *kv_Document(1);
  HWND window = g_DocumentWindows[1];
  kv_ShowStatusMessage("");
  doc.ExtentsState = 0;
  kv_RefreshDocument(1);
  Pump();
  EXPECT_EQ(doc.Settled.PlotBitmap, 0u);       // no curves: nothing drawn, nothing cached, no extents looked for
  EXPECT_EQ(kv_StatusBar().StatusTextId, -1);  // the text given stays: no extents were looked for
  EXPECT_EQ(doc.ExtentsState, 0);

  ChangeDocument1(home_ + "/p.grf");
  kv_RefreshDocument(1);
  ASSERT_TRUE(PumpUntil([&] { return doc.Settled.PlotBitmap != 0; }));
  RECT client{};
  GetClientRect(window, &client);
  BITMAP bitmap{};
  ASSERT_NE(GetObjectA(kv_HandleFrom<HGDIOBJ>(doc.Settled.PlotBitmap), sizeof bitmap, &bitmap), 0);
  EXPECT_EQ(bitmap.bmWidth, client.right);
  EXPECT_EQ(bitmap.bmHeight, client.bottom);
  EXPECT_EQ(bitmap.bmBitsPixel, 32);
  EXPECT_EQ(static_cast<LONG>(GetWindowLongA(window, 8)), (client.right & 0xFFFF) | (client.bottom << 16));

  // A refresh drops the cache; the next paint makes it again.
  kv_RefreshDocument(1);
  EXPECT_EQ(doc.Settled.PlotBitmap, 0u);
  ASSERT_TRUE(PumpUntil([&] { return doc.Settled.PlotBitmap != 0; }));
}

TEST_F(FrameTest, AHiddenDocumentIsDrawnWhenShownAndAClientsOutputWindowAtOnce) {
  PlotDocument &doc = *kv_Document(1);
  ChangeDocument1(home_ + "/p.grf");
  ShowWindow(frame_, SW_HIDE);
  kv_RefreshDocument(1);
  Pump();
  EXPECT_EQ(doc.Settled.PlotBitmap, 0u);  // nobody sees it: not drawn
  ShowWindow(frame_, SW_SHOW);
  ASSERT_TRUE(PumpUntil([&] { return doc.Settled.PlotBitmap != 0; }));

  HWND output = MakeOutputWindow();
  ASSERT_NE(output, nullptr);
  doc.OutputWindow = kv_HandleId(output);
  doc.OutputRect = RECT{0, 0, 300, 200};
  ShowWindow(frame_, SW_HIDE);
  kv_RefreshDocument(1);
  EXPECT_TRUE(PumpUntil([&] { return doc.Settled.PlotBitmap != 0; }));
  doc.OutputWindow = 0;
  DestroyWindow(output);
}

// Scattered points plotted into a hidden plotter: the refresh draws nothing but finds the extents the paint would
// have found, so a picture of them can be drawn.
TEST_F(FrameTest, AHiddenDocumentHasItsExtentsFoundForItsPictures) {
  PlotDocument &d = *kv_Document(1);
  d.DocumentKind = kKindScattered;
  d.NumCurves = 1;
  d.NumNodes = 16;
  int result = 0;
  kv_AllocPointArray(1, 1, result);
  ASSERT_EQ(result, 0);
  for (int k = 0; k < 16; ++k) {
    double *p = d.PointData + 3 * k;
    p[0] = k % 4, p[1] = k / 4, p[2] = p[0] + p[1];
  }
  kv_TriangulateDocument(result, 1, 0);
  ASSERT_EQ(result, kTriangulated);
  d.ExtentsState = 0;
  ShowWindow(frame_, SW_HIDE);
  kv_RefreshDocument(1);
  Pump();
  EXPECT_EQ(d.Settled.PlotBitmap, 0u);
  EXPECT_EQ(d.DataXMax, 3);
  EXPECT_EQ(d.DataMax, 6);
  HDC screen = GetDC(nullptr);
  HBITMAP picture = kv_CreateBitmap(PictureRequest{.document = 1, .dc = screen, .width = 400, .height = 300});
  EXPECT_NE(picture, nullptr);
  DeleteObject(picture);
  ReleaseDC(nullptr, screen);
}

}  // namespace
