// Keys of a keyboard layout that have no virtual key, dead keys and characters outside the code page: typed on
// the X server, they reach the window as WM_CHAR in Windows-1252.
#include <X11/keysym.h>

#include <vector>

#include "display_fixture.h"

namespace displaytest {
namespace {

using KeyboardTest = DisplayTest;

TEST_F(KeyboardTest, LayoutCharactersArriveInTheCodePage) {
  makeFrame();
  struct Stroke {
    std::vector<KeySym> symbols;  // the key's unshifted and shifted symbols
    bool shifted;
  };
  struct Case {
    const char *what;
    std::vector<Stroke> strokes;
    const char *expected;
  };
  const Case cases[] = {
      {"Latin-1 letter", {{{XK_odiaeresis, XK_Odiaeresis}, false}}, "\xF6"},
      {"shifted", {{{XK_odiaeresis, XK_Odiaeresis}, true}}, "\xD6"},
      {"euro sign", {{{XK_EuroSign}, false}}, "\x80"},
      {"outside the code page", {{{XK_Cyrillic_a}, false}}, "?"},
      {"dead key and letter", {{{XK_dead_acute}, false}, {{XK_e}, false}}, "\xE9"},
      {"dead key and shifted letter", {{{XK_dead_diaeresis}, false}, {{XK_u, XK_U}, true}}, "\xDC"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    documentLog().typed.clear();
    std::vector<KeyCode> keys;
    for (const Stroke &s : c.strokes) {
      const KeyCode code = driver_->mapSpareKey(s.symbols);
      ASSERT_NE(code, 0);
      keys.push_back(code);
    }
    for (size_t i = 0; i < keys.size(); ++i) driver_->keyCode(keys[i], c.strokes[i].shifted);
    const std::string expected = c.expected;
    EXPECT_TRUE(usertest::pumpUntil([&] { return documentLog().typed.size() >= expected.size(); }));
    settle();
    EXPECT_EQ(documentLog().typed, expected);
    for (KeyCode k : keys) driver_->unmapKey(k);
  }
}

// AltGr reaches the program as Ctrl with the right Alt: a key typed with it is a character, not a menu key.
TEST_F(KeyboardTest, AltGrKeysAreCharacters) {
  makeFrame();
  const KeyCode altGr = driver_->mapSpareKey({XK_ISO_Level3_Shift});
  ASSERT_NE(altGr, 0);
  driver_->holdKey(altGr, true);
  driver_->key(XK_q);
  driver_->holdKey(altGr, false);
  EXPECT_TRUE(usertest::pumpUntil([] { return !documentLog().typed.empty(); }));
  settle();
  EXPECT_EQ(documentLog().typed, "q");
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x80, 0);  // both let go
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x80, 0);
  driver_->unmapKey(altGr);
}

}  // namespace
}  // namespace displaytest
