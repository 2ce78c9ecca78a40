// Accelerator tables: virtual-key and character entries with modifiers, and no command for a greyed menu item.
#include "menu_fixture.h"

namespace {

using menutest::MenuTest;
using usertest::seen;

class Accelerators : public MenuTest {
 protected:
  // Runs what is queued the way a program's main loop does, accelerators first.
  void runLoop(HACCEL accel) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (TranslateAcceleratorA(frame_, accel, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  void chord(std::initializer_list<UINT> modifiers, UINT key) {
    for (UINT m : modifiers) winport_inject_key(m, TRUE, 0);
    tap(key);
    for (UINT m : modifiers) winport_inject_key(m, FALSE, 0);
  }
};

TEST_F(Accelerators, TableFromResourcesTranslatesKeysAndCharacters) {
  HACCEL accel = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(IDA_MAIN));
  ASSERT_NE(accel, nullptr);
  EXPECT_EQ(CopyAcceleratorTableA(accel, nullptr, 0), 5);
  struct Case {
    std::initializer_list<UINT> modifiers;
    UINT key;
    std::vector<UINT> commands;
  };
  const Case cases[] = {
      {{VK_CONTROL}, 'N', {CMD_NEW}},
      {{}, 'N', {}},                      // the modifier is part of the entry
      {{VK_CONTROL, VK_SHIFT}, 'N', {}},  // and no more modifiers may be held
      {{VK_SHIFT}, VK_F4, {CMD_EXIT}},
      {{VK_CONTROL}, 'V', {CMD_PASTE}},  // the character entry "^V" matches Ctrl+V's WM_CHAR 22
      {{VK_MENU}, 'C', {CMD_COPY}},      // ALT character entry: Alt+C's WM_SYSCHAR
      {{}, 'C', {}},
  };
  for (const Case &c : cases) {
    seen().clear();
    chord(c.modifiers, c.key);
    runLoop(accel);
    EXPECT_EQ(commands(), c.commands) << "key " << c.key;
  }
  // Accelerator commands are sent with 1 in the high word.
  seen().clear();
  chord({VK_CONTROL}, 'N');
  runLoop(accel);
  bool fromAccelerator = false;
  for (const usertest::Seen &s : seen())
    if (s.msg == WM_COMMAND) fromAccelerator = HIWORD(s.wParam) == 1;
  EXPECT_TRUE(fromAccelerator);
  EXPECT_TRUE(DestroyAcceleratorTable(accel));
  EXPECT_FALSE(DestroyAcceleratorTable(accel));
}

TEST_F(Accelerators, GreyedMenuItemGetsNoCommandButTheKeyIsTaken) {
  ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', CMD_SAVE},
                     {FVIRTKEY | FCONTROL, 'O', CMD_OPEN},
                     {FVIRTKEY | FCONTROL, 'Q', CMD_ABSENT}};
  HACCEL accel = CreateAcceleratorTableA(entries, 3);
  ASSERT_NE(accel, nullptr);
  // The program may enable the item when it hears WM_INITMENUPOPUP; here it leaves "Save" greyed.
  bool initialised = false;
  usertest::handlers()[frame_] = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == file_) initialised = true;
    return std::nullopt;
  };
  chord({VK_CONTROL}, 'S');
  runLoop(accel);
  EXPECT_TRUE(commands().empty());
  EXPECT_TRUE(initialised);
  int chars = 0;
  for (const usertest::Seen &s : seen()) chars += s.msg == WM_CHAR;
  EXPECT_EQ(chars, 0);  // the key was taken: no WM_CHAR follows
  // Enabled from the WM_INITMENUPOPUP handler, the command comes.
  usertest::handlers()[frame_] = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == file_)
      EnableMenuItem(file_, CMD_SAVE, MF_BYCOMMAND | MF_ENABLED);
    return std::nullopt;
  };
  seen().clear();
  chord({VK_CONTROL}, 'S');
  runLoop(accel);
  EXPECT_EQ(commands(), std::vector<UINT>{CMD_SAVE});
  // Commands no menu holds are sent as they are.
  seen().clear();
  chord({VK_CONTROL}, 'Q');
  runLoop(accel);
  EXPECT_EQ(commands(), std::vector<UINT>{CMD_ABSENT});
  // A disabled window gets no command either.
  EnableWindow(frame_, FALSE);
  seen().clear();
  chord({VK_CONTROL}, 'O');
  MSG msg;
  int taken = 0;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) taken += TranslateAcceleratorA(frame_, accel, &msg);
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(commands().empty());
  EnableWindow(frame_, TRUE);
  DestroyAcceleratorTable(accel);
}

TEST_F(Accelerators, BadArgumentsFail) {
  EXPECT_EQ(CreateAcceleratorTableA(nullptr, 1), nullptr);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, "missing"), nullptr);
  MSG msg{frame_, WM_KEYDOWN, 'N', 0, 0, {}};
  EXPECT_EQ(TranslateAcceleratorA(frame_, reinterpret_cast<HACCEL>(bar_), &msg), 0);
}

}  // namespace
