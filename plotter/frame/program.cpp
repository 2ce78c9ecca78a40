/*
 * Runs the program from start to end: kv_WinMain checks the Windows version, gives way to a
 * running instance, then goes through kv_StartFrame, RunLoop and kv_StopFrame in that order.
 * kv_StopFrame also runs after a failed start, so it tests that the frame and each menu exist
 * before destroying them. Changes to the program setup are made on a local copy, which takes
 * effect when it is given to kv_HandDownSetup.
 */
#include "frame/program.h"

#include <cstdio>

#include <winport/runtime_notice.h>

#include "dde/dde_server.h"
#include "framebase/configuration.h"
#include "frame/subsystems.h"
#include "documents/document_table.h"
#include "frame/frame_window.h"
#include "menucommands/menu_update.h"
#include "frame/thread_hooks.h"
#include "frame/window_classes.h"
#include "framebase/frame_state.h"
#include "framebase/program_state.h"
#include "support/program_setup.h"
#include "support/status_bar.h"
#include "support/frame_windows.h"
#include "support/help.h"
#include "support/io_messages.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "support/window_utils.h"

inline namespace kv_frame {

namespace {

UINT g_WindowMessageIds[7] = {};  // the registered window messages, in the order of their names

constexpr const char *kCommandMessageNames[7] = {"Plot KORVEX File",  "Print KORVEX File", "Get Bitmap",
                                                 "Get Preferences",   "Run Macro",         "Specify Columns",
                                                 "Set Default Folder"};
constexpr const char *kMenuNames[6] = {"XYPLOT", "CONTOUR", "SCATTER", "ONED", "FOURD", "SCATTER4D"};
// The order in which the menus that are not attached are destroyed at the end.
constexpr int kMenuDestroyOrder[6] = {kMenuOneD, kMenuContour, kMenuXY, kMenuScatter, kMenuFourD, kMenuScatter4D};

// Show commands that must not take the focus. They keep a running instance from being brought to
// the foreground, and in kv_StartFrame they win over the saved maximised state.
bool NoActivation(int show) { return show == SW_SHOWMINIMIZED || show == SW_SHOWMINNOACTIVE || show == SW_SHOWNA; }

// Brings a running instance to the front: its open box or dialog when it has one, else its frame.
void ActivateRunningInstance(HWND frame, int show) {
  HWND popup = GetLastActivePopup(frame);
  HWND target = popup != nullptr ? popup : frame;
  // A maximised window is shown with SW_MAXIMIZE so that it keeps its size.
  if (show != SW_HIDE) ShowWindow(target, IsZoomed(target) ? SW_MAXIMIZE : SW_SHOW);
  if (!NoActivation(show)) {
    SetForegroundWindow(target);
    BringWindowToTop(target);
  }
}

void ReadVersion() {
  FrameConfiguration &config = kv_Configuration();
  const DWORD version = GetVersion();
  config.WinMajorVersion = static_cast<int8_t>(version & 0xFF);
  config.WinMinorVersion = static_cast<int8_t>((version >> 8) & 0xFF);
  ProgramSetup setup = kv_Setup();
  // The low byte of GetVersion is the major version and the next byte the minor one. Version 5.1
  // gives 1 and 5.0 gives 0; 6.0 gives 1 through the first test, whatever its minor number.
  setup.WinXPOrLater =
      config.WinMajorVersion > 5 || (config.WinMajorVersion == 5 && config.WinMinorVersion >= 1) ? 1 : 0;
  kv_HandDownSetup(setup);
}

void HandDownInstance(HINSTANCE instance) {
  ProgramSetup setup = kv_Setup();
  setup.Instance = instance;
  kv_HandDownSetup(setup);
}

void LoadMenus() {
  // Slot i gets the menu named kMenuNames[i], while other code picks slots by the kMenu constants,
  // so the names and the constants must keep the same order.
  for (int i = 0; i < 6; ++i) kv_FrameMenus().Menus[i] = LoadMenuA(kv_Setup().Instance, kMenuNames[i]);
  if (kv_FrameMenus().Menus[kMenuOneD] == nullptr) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Note to self: Resources are fouled up. h1DMenu=0x%08x, GetLastError returns 0x%08x", 0u,
                  static_cast<unsigned>(GetLastError()));
    MessageBoxA(nullptr, text, "Uh-oh", MB_OK);
  }
}

int RunLoop(HACCEL keys) {
  MSG msg{};
  // Ends on WM_QUIT, for which GetMessageA returns 0, and also on its error value -1.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // A message taken by the modeless dialog, the MDI keys or the frame's accelerators goes no
    // further; translating or dispatching it again would handle the same key twice.
    if (kv_Program().ModelessDialog != nullptr && IsDialogMessageA(kv_Program().ModelessDialog, &msg)) continue;
    if (g_MdiClient != nullptr && TranslateMDISysAccel(g_MdiClient, &msg)) continue;
    if (g_FrameWindow != nullptr && TranslateAcceleratorA(g_FrameWindow, keys, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace

HWND kv_StartFrame(HINSTANCE instance, int show_command, HACCEL &keys) {
  // LoadMenus reads the instance from the setup, so it is handed down here even when kv_StartFrame
  // is called without kv_WinMain.
  HandDownInstance(instance);
  // Connected before the window is made, because CreateWindowExA already runs the frame's window
  // procedure before it returns.
  kv_ConnectSubsystems();
  if (!kv_RegisterWindowClasses()) return nullptr;
  keys = LoadAcceleratorsA(instance, "KORVEX");
  kv_Program().TextAttrAccel = LoadAcceleratorsA(instance, "TEXTATTR");
  kv_Program().ModelessDialog = nullptr;
  LoadMenus();

  // The frame takes the XY menu from its slot, so LoadMenus has to come first.
  HWND frame = CreateWindowExA(WS_EX_ACCEPTFILES, kv_Program().FrameClassName, g_AppTitle,
                               WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, kv_FrameMenus().Menus[kMenuXY], instance, nullptr);
  if (frame == nullptr) {
    winport_log("korvexondo: the frame window could not be created (error %u)", static_cast<unsigned>(GetLastError()));
    return nullptr;
  }
  // With g_Maximized set, SW_SHOWNORMAL becomes SW_MAXIMIZE, but SW_SHOWMINIMIZED stays as it is.
  ShowWindow(frame, g_Maximized != 0 && !NoActivation(show_command) ? SW_MAXIMIZE : show_command);
  UpdateWindow(frame);
  InitCommonControls();
  // A nonzero answer counts as a failed start: the frame is destroyed again and the caller gets
  // nullptr, as when no window could be made.
  if (SendMessageA(frame, kFrameStartDde, 0, 0) != 0) {
    DestroyWindow(frame);
    return nullptr;
  }
  // A runtime folder refused on the way (the service needs one) is said in the error log too.
  char notice[1024];
  if (winport_runtime_folder_notice(notice, sizeof notice) > 0) kv_LogMessage(notice);
  return frame;
}

void kv_StopFrame() {
  FrameMenus &menus = kv_FrameMenus();
  kv_RemoveKeyboardHooks();
  if (g_FrameWindow != nullptr && IsWindow(g_FrameWindow)) DestroyWindow(g_FrameWindow);  // its menu goes with it
  for (int index : kMenuDestroyOrder) {
    // The menu attached to the frame was destroyed with it, though its handle is still in the
    // array; IsMenu keeps it from being destroyed twice.
    if (menus.Menus[index] != nullptr && IsMenu(menus.Menus[index])) DestroyMenu(menus.Menus[index]);
    menus.Menus[index] = nullptr;
  }
  kv_ForgetFrameMenus();
  kv_StopDdeServer();
  kv_FreeHtmlHelp();
  kv_UnregisterWindowClasses();
  // The windows are gone with the frame.
  g_FrameWindow = g_MdiClient = g_StatusWindow = g_ToolbarWindow = kv_Program().ModelessDialog = nullptr;
  for (HWND &window : g_DocumentWindows) window = nullptr;
}

void kv_RegisterCommandMessages() {
  // Windows gives every program that registers the same text the same id, so changing a text cuts
  // off the senders that use it.
  for (int i = 0; i < 7; ++i) g_WindowMessageIds[i] = RegisterWindowMessageA(kCommandMessageNames[i]);
}

int kv_WinMain(HINSTANCE instance, int show_command) {
  ReadVersion();
  if (kv_Configuration().WinMajorVersion < 4) {
    MessageBoxA(nullptr, "This version of KORVEX requires Windows 95 or Windows NT 4.0 or later.", "KORVEX",
                MB_ICONHAND | MB_SYSTEMMODAL);
    return 0;
  }
  HandDownInstance(instance);
  kv_RegisterCommandMessages();

  HWND running = FindWindowA(kv_Program().FrameClassName, nullptr);
  if (running != nullptr) {
    ActivateRunningInstance(running, show_command);
    return 0;
  }
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "KorvexOneInstance");
  // GetLastError is read straight after CreateMutexA, before another call can replace it. The
  // mutex catches an instance that has started but has no frame yet for FindWindowA to find.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    if (mutex != nullptr) CloseHandle(mutex);
    return 0;
  }

  ProgramSetup setup = kv_Setup();
  kv_FormatVersionString(instance, setup.VersionText, sizeof setup.VersionText);
  kv_HandDownSetup(setup);
  HACCEL keys = nullptr;
  const int code = kv_StartFrame(instance, show_command, keys) != nullptr ? RunLoop(keys) : 0;
  kv_StopFrame();
  // Held until the frame is taken down, so that a new instance cannot start while this one is
  // still ending.
  if (mutex != nullptr) CloseHandle(mutex);
  return code;
}

}  // namespace kv_frame
