// DIALOG and DIALOGEX templates: header fields, fonts, item templates, default styles and NOT, alignment.
#include "rc_test_support.h"
#include "winport/styles.h"

namespace {

// Gives the scripts the style and control id macros from winport.h. As a .h file it contributes
// only its directives, so its C declarations never reach the parser.
class RcDialog : public RcTest {
 protected:
  bool compileWithHeaders(const std::string &script) {
    rc::CompileOptions options;
    options.includeDirs = {WINPORT_INCLUDE_DIR};
    return compile("#include <winport.h>\n" + script, options);
  }
};

// A class or title field: 0xFFFF and an ordinal, or a text.
struct Field {
  // Zero marks a text, so an ordinal of 0 cannot be told apart from one.
  uint16_t ordinal;  // 0: the text
  std::u16string text;
  bool operator==(const Field &) const = default;
};

// Lets failed comparisons print readably, as #128 or "Left". Each UTF-16 unit is narrowed to a
// char, which suits the ASCII texts used here.
std::ostream &operator<<(std::ostream &out, const Field &f) {
  return f.ordinal ? out << "#" << f.ordinal : out << '"' << std::string(f.text.begin(), f.text.end()) << '"';
}

Field readField(ByteReader &r) {
  const uint16_t first = r.u16();
  if (first == 0xFFFF) return Field{r.u16(), {}};
  // The word was the text's first character, or its terminator if the text is empty, so step back
  // and read it again as part of the text.
  r.seek(r.offset() - 2);
  return Field{0, r.text()};
}

// The styles controls get without asking; the CONTROL with NOT WS_VISIBLE shows that they can be
// taken away again.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;

// Runs the control statements through one plain DIALOG and reads the binary template back field by
// field. The reads must follow the template's layout exactly, since one wrong width shifts
// everything after it.
TEST_F(RcDialog, DialogTemplate) {
  ASSERT_TRUE(compileWithHeaders(
      "10 DIALOG DISCARDABLE 1, 2, 300, 200\n"
      "STYLE DS_MODALFRAME | WS_POPUP\n"
      "CAPTION \"Dlg\"\n"
      "FONT 8, \"MS Sans Serif\"\n"
      "MENU MainMenu\n"
      "CLASS \"MyClass\"\n"
      "BEGIN\n"
      "  LTEXT \"Left\", 100, 1, 2, 3, 4\n"
      "  RTEXT \"Right\", 101, 1, 2, 3, 4, SS_NOPREFIX\n"
      "  CTEXT \"Ctr\", 102, 1, 2, 3, 4, NOT WS_GROUP\n"
      "  PUSHBUTTON \"P\", 103, 1, 2, 3, 4\n"
      "  DEFPUSHBUTTON \"D\", 104, 1, 2, 3, 4, WS_GROUP | NOT WS_TABSTOP\n"
      "  CHECKBOX \"C\", 105, 1, 2, 3, 4\n"
      "  AUTOCHECKBOX \"AC\", 106, 1, 2, 3, 4\n"
      "  STATE3 \"S3\", 107, 1, 2, 3, 4\n"
      "  AUTO3STATE \"A3\", 108, 1, 2, 3, 4\n"
      "  RADIOBUTTON \"R\", 109, 1, 2, 3, 4\n"
      "  AUTORADIOBUTTON \"AR\", 110, 1, 2, 3, 4\n"
      "  GROUPBOX \"G\", 111, 1, 2, 3, 4\n"
      "  PUSHBOX \"PB\", 112, 1, 2, 3, 4\n"
      "  EDITTEXT 113, 1, 2, 3, 4, ES_MULTILINE | NOT WS_BORDER, WS_EX_CLIENTEDGE\n"
      "  LISTBOX 114, 1, 2, 3, 4\n"
      "  COMBOBOX 115, 1, 2, 3, 4, CBS_DROPDOWN | WS_VSCROLL\n"
      "  SCROLLBAR 116, 1, 2, 3, 4\n"
      "  ICON \"App\", 117, 1, 2\n"
      "  ICON 5, 118, 1, 2, 0, 0\n"
      "  CONTROL \"\", 119, \"Button\", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4\n"
      "  CONTROL \"spin\", 120, \"msctls_updown32\", UDS_SETBUDDYINT | NOT WS_VISIBLE, 1, 2, 3, 4, WS_EX_STATICEDGE\n"
      "  CONTROL 7, IDC_STATIC, STATIC, SS_BITMAP, 1, 2, -3, 4\n"
      "END\n"));
  const std::vector<uint8_t> bytes = resource(5, 10);
  ByteReader r(bytes);
  // The script's STYLE names only the first two; CAPTION adds WS_CAPTION and FONT adds DS_SETFONT.
  EXPECT_EQ(r.u32(), static_cast<uint32_t>(DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(r.u32(), 0u);
  // The number of controls, which must match the rows of items below.
  EXPECT_EQ(r.u16(), 22);
  for (uint16_t v : {1, 2, 300, 200}) EXPECT_EQ(r.u16(), v);
  // Menu, class, caption and font come in this fixed order, whatever the order of the statements.
  // The unquoted menu name is turned to upper case, while the quoted class keeps its spelling.
  EXPECT_EQ(readField(r), (Field{0, u"MAINMENU"}));
  EXPECT_EQ(readField(r), (Field{0, u"MyClass"}));
  EXPECT_EQ(r.text(), u"Dlg");
  // A plain DIALOG stores only the point size and face name, with no weight, italic or character
  // set between them.
  EXPECT_EQ(r.u16(), 8);
  EXPECT_EQ(r.text(), u"MS Sans Serif");

  // One row per control, in script order. The styles show each statement's defaults combined with
  // the script's own: RTEXT keeps WS_GROUP beside SS_NOPREFIX, while NOT WS_GROUP strips it from
  // CTEXT.
  const struct {
    uint32_t style;
    uint32_t exStyle;
    uint16_t id;
    Field cls;
    Field title;
  } items[] = {
      {kChild | SS_LEFT | WS_GROUP, 0, 100, {WINPORT_ATOM_STATIC, {}}, {0, u"Left"}},
      {kChild | SS_RIGHT | WS_GROUP | SS_NOPREFIX, 0, 101, {WINPORT_ATOM_STATIC, {}}, {0, u"Right"}},
      {kChild | SS_CENTER, 0, 102, {WINPORT_ATOM_STATIC, {}}, {0, u"Ctr"}},
      {kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 103, {WINPORT_ATOM_BUTTON, {}}, {0, u"P"}},
      {kChild | BS_DEFPUSHBUTTON | WS_GROUP, 0, 104, {WINPORT_ATOM_BUTTON, {}}, {0, u"D"}},
      {kChild | BS_CHECKBOX | WS_TABSTOP, 0, 105, {WINPORT_ATOM_BUTTON, {}}, {0, u"C"}},
      {kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 106, {WINPORT_ATOM_BUTTON, {}}, {0, u"AC"}},
      {kChild | BS_3STATE | WS_TABSTOP, 0, 107, {WINPORT_ATOM_BUTTON, {}}, {0, u"S3"}},
      {kChild | BS_AUTO3STATE | WS_TABSTOP, 0, 108, {WINPORT_ATOM_BUTTON, {}}, {0, u"A3"}},
      {kChild | BS_RADIOBUTTON | WS_TABSTOP, 0, 109, {WINPORT_ATOM_BUTTON, {}}, {0, u"R"}},
      {kChild | BS_AUTORADIOBUTTON | WS_TABSTOP, 0, 110, {WINPORT_ATOM_BUTTON, {}}, {0, u"AR"}},
      {kChild | BS_GROUPBOX, 0, 111, {WINPORT_ATOM_BUTTON, {}}, {0, u"G"}},
      {kChild | BS_PUSHBOX | WS_TABSTOP, 0, 112, {WINPORT_ATOM_BUTTON, {}}, {0, u"PB"}},
      {kChild | ES_LEFT | ES_MULTILINE | WS_TABSTOP, WS_EX_CLIENTEDGE, 113, {WINPORT_ATOM_EDIT, {}}, {0, u""}},
      {kChild | LBS_NOTIFY | WS_BORDER, 0, 114, {WINPORT_ATOM_LISTBOX, {}}, {0, u""}},
      {kChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0, 115, {WINPORT_ATOM_COMBOBOX, {}}, {0, u""}},
      {kChild | SBS_HORZ, 0, 116, {WINPORT_ATOM_SCROLLBAR, {}}, {0, u""}},
      {kChild | SS_ICON, 0, 117, {WINPORT_ATOM_STATIC, {}}, {0, u"App"}},
      {kChild | SS_ICON, 0, 118, {WINPORT_ATOM_STATIC, {}}, {5, {}}},
      {kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 119, {WINPORT_ATOM_BUTTON, {}}, {0, u""}},
      {WS_CHILD | UDS_SETBUDDYINT, WS_EX_STATICEDGE, 120, {0, u"msctls_updown32"}, {0, u"spin"}},
      {kChild | SS_BITMAP, 0, 0xFFFF, {WINPORT_ATOM_STATIC, {}}, {7, {}}},
  };
  for (const auto &item : items) {
    // Each item starts on a 4-byte boundary, and the texts before it can end off one.
    r.align4();
    EXPECT_EQ(r.u32(), item.style) << "item " << item.id;
    EXPECT_EQ(r.u32(), item.exStyle) << "item " << item.id;
    EXPECT_EQ(r.u16(), 1);
    EXPECT_EQ(r.u16(), 2);
    const bool icon = item.id == 117 || item.id == 118;  // no size, or 0 x 0
    // The last control is -3 wide, which is stored as 65536 - 3 = 0xFFFD.
    EXPECT_EQ(r.u16(), icon ? 0 : item.id == 0xFFFF ? 0xFFFD : 3) << "item " << item.id;
    EXPECT_EQ(r.u16(), icon ? 0 : 4) << "item " << item.id;
    // A plain template holds ids as 16 bits, so IDC_STATIC, which is -1, reads as 0xFFFF.
    EXPECT_EQ(r.u16(), item.id);
    EXPECT_EQ(readField(r), item.cls) << "item " << item.id;
    EXPECT_EQ(readField(r), item.title) << "item " << item.id;
    EXPECT_EQ(r.u16(), 0) << "no creation data";
  }
  // Nothing may follow the last item, not even padding.
  EXPECT_TRUE(r.atEnd());
}

// Covers how STYLE, CAPTION and FONT combine. Without STYLE the dialog gets a popup, border and
// system menu default, and STYLE replaces that default entirely, as the bare WS_CHILD case shows.
// In the last case WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so NOT WS_BORDER leaves
// WS_DLGFRAME, and the earlier FONT still adds DS_SETFONT.
TEST_F(RcDialog, DefaultDialogStyles) {
  const struct {
    const char *statements;
    uint32_t style;
  } cases[] = {
      {"", WS_POPUP | WS_BORDER | WS_SYSMENU},
      {"CAPTION \"x\"\n", WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION},
      {"STYLE WS_CHILD\n", WS_CHILD},
      {"STYLE WS_POPUP | DS_SETFONT\nFONT 9, \"Arial\"\n", WS_POPUP | DS_SETFONT},
      {"FONT 9, \"Arial\"\nSTYLE WS_POPUP | WS_CAPTION | NOT WS_BORDER\n", WS_POPUP | WS_DLGFRAME | DS_SETFONT},
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(compileWithHeaders(std::string("1 DIALOG 0, 0, 10, 10\n") + c.statements + "BEGIN\nEND\n"))
        << c.statements;
    ByteReader r(resource(5, 1));
    // The style is the first field of a plain template, so one read is enough.
    EXPECT_EQ(r.u32(), c.style) << c.statements;
  }
}

// Checks what the extended template adds: help ids, full font details and 32-bit control ids. The
// second dialog checks the values used when FONT gives only a size and a face.
TEST_F(RcDialog, DialogExTemplate) {
  ASSERT_TRUE(
      compileWithHeaders("20 DIALOGEX 5, 6, 70, 80, 4711\n"
                         "STYLE DS_SHELLFONT | WS_POPUP\n"
                         "EXSTYLE WS_EX_CONTEXTHELP\n"
                         "CAPTION \"Ex\"\n"
                         "FONT 9, \"Segoe UI\", 700, 1, 0\n"
                         "MENU 30\n"
                         "{\n"
                         "  LTEXT \"Odd\", IDC_STATIC, 1, 2, 3, 4, SS_NOTIFY, WS_EX_TRANSPARENT, 77\n"
                         "  CONTROL \"Ok\", IDOK, \"BUTTON\", BS_DEFPUSHBUTTON, 1, 2, 3, 4, 0, 88\n"
                         "}\n"
                         "21 DIALOGEX 0, 0, 10, 10\n"
                         "FONT 8, \"MS Shell Dlg\"\n"
                         "BEGIN\n"
                         "END\n"));
  ByteReader r(resource(5, 20));
  // Version 1 followed by 0xFFFF marks the extended form; a plain template has its style in these
  // four bytes.
  EXPECT_EQ(r.u16(), 1);
  EXPECT_EQ(r.u16(), 0xFFFF);
  // The help id is the fifth number after DIALOGEX. The extended style then comes before the
  // style, the reverse of a plain template.
  EXPECT_EQ(r.u32(), 4711u);
  EXPECT_EQ(r.u32(), static_cast<uint32_t>(WS_EX_CONTEXTHELP));
  EXPECT_EQ(r.u32(), static_cast<uint32_t>(DS_SHELLFONT | WS_POPUP | WS_CAPTION));
  EXPECT_EQ(r.u16(), 2);
  for (uint16_t v : {5, 6, 70, 80}) EXPECT_EQ(r.u16(), v);
  EXPECT_EQ(readField(r), (Field{30, {}}));
  // Without a CLASS statement the field is a single zero word, which reads as an empty text.
  EXPECT_EQ(readField(r), (Field{0, u""}));
  EXPECT_EQ(r.text(), u"Ex");
  EXPECT_EQ(r.u16(), 9);
  // Weight takes a word, while italic and character set take one byte each, all stored ahead of
  // the face name.
  EXPECT_EQ(r.u16(), 700);
  EXPECT_EQ(r.u8(), 1);
  EXPECT_EQ(r.u8(), 0);
  EXPECT_EQ(r.text(), u"Segoe UI");

  const struct {
    uint32_t helpId, exStyle, style, id;
    uint16_t atom;
    const char16_t *title;
  } items[] = {
      {77, WS_EX_TRANSPARENT, kChild | SS_LEFT | WS_GROUP | SS_NOTIFY, 0xFFFFFFFF, WINPORT_ATOM_STATIC, u"Odd"},
      {88, 0, kChild | BS_DEFPUSHBUTTON, 1, WINPORT_ATOM_BUTTON, u"Ok"},
  };
  for (const auto &item : items) {
    r.align4();
    EXPECT_EQ(r.offset() % 4, 0u);
    EXPECT_EQ(r.u32(), item.helpId);
    EXPECT_EQ(r.u32(), item.exStyle);
    EXPECT_EQ(r.u32(), item.style);
    for (uint16_t v : {1, 2, 3, 4}) EXPECT_EQ(r.u16(), v);
    EXPECT_EQ(r.u32(), item.id) << "DIALOGEX ids are DWORDs";
    // The class written as "BUTTON" in quotes is still stored as the predefined ordinal, not as
    // text.
    EXPECT_EQ(readField(r), (Field{item.atom, {}}));
    EXPECT_EQ(r.text(), item.title);
    EXPECT_EQ(r.u16(), 0);
  }
  EXPECT_TRUE(r.atEnd());

  ByteReader plain(resource(5, 21));
  // The offset is 16 bytes up to the end of the style, 2 for the count, 8 for the position and
  // size, and three empty fields of 2 bytes: 16 + 2 + 8 + 6 = 32.
  plain.seek(32);  // after the header fields, the empty menu, class and caption
  EXPECT_EQ(plain.u16(), 8);
  EXPECT_EQ(plain.u16(), 0) << "weight left to the default";
  EXPECT_EQ(plain.u8(), 0);
  EXPECT_EQ(plain.u8(), 1) << "DEFAULT_CHARSET";
  EXPECT_EQ(plain.text(), u"MS Shell Dlg");
}

}  // namespace
