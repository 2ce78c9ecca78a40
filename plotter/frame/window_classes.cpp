/*
 * Builds one table of window classes and walks it in both directions. Registering stops at the
 * first failure and tells the user; unregistering goes through the whole table and reports at the
 * end whether a class stayed. Both use the instance in kv_Setup(), which must be set before
 * registering and stay the same until the classes are gone. The table is built anew on each call,
 * so the frame's class name in kv_Program() must not change in between either.
 */
#include "frame/window_classes.h"

#include <array>
#include <cstdio>

#include "mouse/label_popup.h"
#include "mouse/note_popup.h"
#include "dialogs/color_picker.h"
#include "frame/document_window.h"
#include "frame/frame_window.h"
#include "framebase/program_state.h"
#include "support/program_setup.h"
#include "support/messages.h"
#include "support/status_bar.h"

inline namespace kv_frame {

namespace {

struct ClassEntry {
  const char *name;
  WNDPROC procedure;
  UINT style;
  int extra_bytes;
  // Used only for an extended class; the plain branch of Register does not read it.
  const char *icon;  // resource name; nullptr none
  HBRUSH background;
  const char *failure;  // message when it cannot be registered; "%08X" receives the error code
};

// A class background may be a system colour index plus one instead of a brush handle; the one
// added keeps index 0 from reading as no brush. COLOR_WINDOW, index 5, becomes 6.
HBRUSH SystemBrush(int colour) { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colour + 1)); }

bool Register(const ClassEntry &entry, bool extended) {
  ATOM atom = 0;
  if (extended) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = entry.style;
    wc.lpfnWndProc = entry.procedure;
    wc.cbWndExtra = entry.extra_bytes;
    wc.hInstance = kv_Setup().Instance;
    wc.hIcon = LoadIconA(kv_Setup().Instance, entry.icon);
    // LoadIconA gives the system's standard icon size, so the 16 by 16 caption icon is loaded on
    // its own.
    wc.hIconSm = static_cast<HICON>(LoadImageA(kv_Setup().Instance, entry.icon, IMAGE_ICON, 16, 16, 0));
    wc.hbrBackground = entry.background;
    wc.lpszClassName = entry.name;
    atom = RegisterClassExA(&wc);
  } else {
    WNDCLASSA wc{};
    wc.style = entry.style;
    wc.lpfnWndProc = entry.procedure;
    wc.cbWndExtra = entry.extra_bytes;
    wc.hInstance = kv_Setup().Instance;
    wc.hbrBackground = entry.background;
    wc.lpszClassName = entry.name;
    atom = RegisterClassA(&wc);
  }
  if (atom != 0) return true;
  char text[128];
  // The error code is taken before MessageBoxA, which could replace it. A text without a
  // conversion leaves the argument unused.
  std::snprintf(text, sizeof text, entry.failure, static_cast<unsigned>(GetLastError()));
  MessageBoxA(nullptr, text, g_AppTitle, MB_ICONHAND | MB_SYSTEMMODAL);
  return false;
}

}  // namespace

namespace {

// The eight classes in their order of registration; the frame's and the document's are extended classes.
constexpr int kExtendedClasses = 2;
// The position in the table matters: the first kExtendedClasses entries are registered as extended
// classes, so a new plain class belongs behind them.
std::array<ClassEntry, 8> Classes() {
  HBRUSH hollow = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  return {{
      {kv_Program().FrameClassName, kv_FrameWndProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, 0, "APP_ICON",
       SystemBrush(COLOR_APPWORKSPACE), "Error registering the Frame window class, error = 0x%8X"},
      {"KORVEXDOC", kv_KorvexDocWndProc, CS_DBLCLKS, kDocumentWindowBytes, "DOCUMENT", SystemBrush(COLOR_WINDOW),
       "Error registering the MDI Child window class, error = 0x%8X"},
      {"KORVEXSTATUS", kv_StatusWndProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, 0, nullptr, SystemBrush(COLOR_WINDOW),
       "Error registering the KORVEXSTATUS window class"},
      {"KORVEXNOTE", kv_NoteWndProc, 0, 8, nullptr, nullptr, "Error registering the KORVEXNOTE window class"},
      {"KORVEXLABEL", kv_LabelWndProc, 0, 8, nullptr, hollow, "Error registering the KORVEXLABEL window class"},
      {"KORVEXTIP", DefWindowProcA, 0, 4, nullptr, SystemBrush(COLOR_INFOBK),
       "Error registering the KORVEXTIP window class"},
      {"KorvexColorPicker", kv_ColorPickerWndProc, 0, kColorPickerBytes, nullptr, hollow,
       "Error registering KorvexColorPicker window class"},
      {"KorvexColorGrid", kv_ColorGridWndProc, 0, kColorGridBytes, nullptr, hollow,
       "Error registering KorvexColorGrid window class"},
  }};
}

}  // namespace

bool kv_RegisterWindowClasses() {
  const auto classes = Classes();
  // Classes registered before a failure stay registered; kv_UnregisterWindowClasses can still be
  // called then.
  for (size_t i = 0; i < classes.size(); ++i)
    if (!Register(classes[i], i < kExtendedClasses)) return false;
  return true;
}

bool kv_UnregisterWindowClasses() {
  bool all = true;
  for (const ClassEntry &entry : Classes()) {
    // A class that was not registered counts as gone, so a partly registered table does not make
    // the result false.
    if (UnregisterClassA(entry.name, kv_Setup().Instance) != 0 || GetLastError() == ERROR_CLASS_DOES_NOT_EXIST)
      continue;
    winport_log("korvexondo: the %s window class stays registered (error %u)", entry.name,
                static_cast<unsigned>(GetLastError()));
    all = false;
  }
  // The toolbar's classes, registered with the toolbar.
  for (const char *name : {"KORVEXTOOL", "KORVEXTOOLTIP"})
    if (UnregisterClassA(name, kv_Setup().Instance) == 0 && GetLastError() != ERROR_CLASS_DOES_NOT_EXIST) all = false;
  return all;
}

}  // namespace kv_frame
