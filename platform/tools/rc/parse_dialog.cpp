// DIALOG and DIALOGEX: DLGTEMPLATE / DLGTEMPLATEEX with their DWORD-aligned item templates.
#include <algorithm>
#include <iterator>

#include "byte_writer.h"
#include "expression.h"
#include "parser.h"
#include "winport/styles.h"

namespace rc {

namespace {

// Used only when the dialog has no STYLE statement; a written style replaces it completely.
constexpr uint32_t kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr uint32_t kControlStyle = WS_CHILD | WS_VISIBLE;
constexpr uint8_t kDefaultCharset = 1;  // DEFAULT_CHARSET

// A template field that is absent, an ordinal (0xFFFF and a WORD) or a UTF-16 text.
struct NameOrOrdinal {
  // Says which of the two members below is in use; the other keeps its empty value.
  enum { None, Ordinal, Text } kind = None;
  uint16_t ordinal = 0;
  std::u16string text;
};

// A reader tells the forms apart by the first WORD: 0xFFFF announces an ordinal, 0 an absent
// field, and other values are the first character of a text. Ordinal 101 becomes the WORDs 0xFFFF,
// 101.
void write(ByteWriter &w, const NameOrOrdinal &field) {
  if (field.kind == NameOrOrdinal::Ordinal) {
    w.u16(0xFFFF);
    w.u16(field.ordinal);
  } else {
    w.text(field.text);  // None writes the empty text: a single 0 WORD
  }
}

NameOrOrdinal ordinal(uint16_t value) { return NameOrOrdinal{NameOrOrdinal::Ordinal, value, {}}; }
NameOrOrdinal text(std::u16string value) { return NameOrOrdinal{NameOrOrdinal::Text, 0, std::move(value)}; }

// Describes a standard control statement: the class atom it implies, its default style bits
// (WS_CHILD | WS_VISIBLE are added later) and whether a text or resource comes before the id.
struct ControlKind {
  std::string_view keyword;
  uint16_t atom;
  uint32_t style;
  bool hasText;
  uint32_t typeMask = 0;  // default type bits that a style written in the statement replaces
};

// COMBOBOX needs a type mask because its types are numbers in the low bits, not separate flags:
// CBS_SIMPLE is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3. Without the mask, a written CBS_DROPDOWN
// would combine with the default 1 into 3, a different type.
constexpr ControlKind kControls[] = {
    {"LTEXT", WINPORT_ATOM_STATIC, SS_LEFT | WS_GROUP, true},
    {"RTEXT", WINPORT_ATOM_STATIC, SS_RIGHT | WS_GROUP, true},
    {"CTEXT", WINPORT_ATOM_STATIC, SS_CENTER | WS_GROUP, true},
    {"ICON", WINPORT_ATOM_STATIC, SS_ICON, true},
    {"PUSHBUTTON", WINPORT_ATOM_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", WINPORT_ATOM_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", WINPORT_ATOM_BUTTON, BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", WINPORT_ATOM_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"STATE3", WINPORT_ATOM_BUTTON, BS_3STATE | WS_TABSTOP, true},
    {"AUTO3STATE", WINPORT_ATOM_BUTTON, BS_AUTO3STATE | WS_TABSTOP, true},
    {"RADIOBUTTON", WINPORT_ATOM_BUTTON, BS_RADIOBUTTON | WS_TABSTOP, true},
    {"AUTORADIOBUTTON", WINPORT_ATOM_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP, true},
    {"GROUPBOX", WINPORT_ATOM_BUTTON, BS_GROUPBOX, true},
    {"PUSHBOX", WINPORT_ATOM_BUTTON, BS_PUSHBOX | WS_TABSTOP, true},
    {"EDITTEXT", WINPORT_ATOM_EDIT, ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"LISTBOX", WINPORT_ATOM_LISTBOX, LBS_NOTIFY | WS_BORDER, false},
    {"COMBOBOX", WINPORT_ATOM_COMBOBOX, CBS_SIMPLE | WS_TABSTOP, false, CBS_DROPDOWNLIST},
    {"SCROLLBAR", WINPORT_ATOM_SCROLLBAR, SBS_HORZ, false},
};

struct PredefinedClass {
  std::string_view name;
  uint16_t atom;
};

constexpr PredefinedClass kPredefinedClasses[] = {
    {"BUTTON", WINPORT_ATOM_BUTTON},   {"EDIT", WINPORT_ATOM_EDIT},           {"STATIC", WINPORT_ATOM_STATIC},
    {"LISTBOX", WINPORT_ATOM_LISTBOX}, {"SCROLLBAR", WINPORT_ATOM_SCROLLBAR}, {"COMBOBOX", WINPORT_ATOM_COMBOBOX},
};

// The table holds upper-case names, so Button and BUTTON give the same atom. Returns null for a
// class that is not predefined; the caller then treats the class as a text or an atom number.
const PredefinedClass *predefinedClass(const std::string &name) {
  const std::string u = upper(name);
  for (const PredefinedClass &c : kPredefinedClasses)
    if (c.name == u) return &c;
  return nullptr;
}

// Turns each char into one UTF-16 unit without decoding, which is correct for ASCII text.
std::u16string widen(const std::string &ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

// One parsed control, kept until the whole list is known. The size stays 0 when an ICON statement
// omits it, and helpId is written only for DIALOGEX.
struct Parser::Control {
  uint32_t style = kControlStyle;
  uint32_t exStyle = 0;
  uint32_t helpId = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t id = 0;
  NameOrOrdinal cls;
  NameOrOrdinal title;
};

// Parses the header, the optional statements and the controls into locals first and writes the
// template afterwards, because the style and the control count stand before data that is parsed
// later. DIALOG and DIALOGEX share the parsing; ex adds the help id and the extra font fields and
// selects the layout.
void Parser::dialog(const ResId &name, bool ex, const Location &where) {
  skipMemoryOptions();
  const int16_t x = coordinate();
  c_.expectPunct(",");
  const int16_t y = coordinate();
  c_.expectPunct(",");
  const int16_t cx = coordinate();
  c_.expectPunct(",");
  const int16_t cy = coordinate();
  uint32_t helpId = 0;
  if (ex && c_.acceptPunct(",")) helpId = number32();

  uint32_t style = kDefaultDialogStyle, exStyle = 0;
  uint16_t language = language_;
  bool hasCaption = false, hasFont = false;
  std::u16string caption, face;
  NameOrOrdinal menuName, className;
  uint16_t pointSize = 0, weight = 0;
  uint8_t italic = 0, charset = kDefaultCharset;
  // Optional statements may come in any order up to BEGIN; a repeated one overwrites the earlier
  // value.
  while (!c_.isBegin()) {
    if (c_.acceptKeyword("STYLE")) {
      // Starts from 0, so the default popup style does not leak into a written style.
      style = evaluateStyle(c_, 0);
    } else if (c_.acceptKeyword("EXSTYLE")) {
      c_.acceptPunct("=");
      exStyle = evaluateStyle(c_, 0);
    } else if (c_.acceptKeyword("CAPTION")) {
      caption = string("a caption");
      // Kept apart from the text, so that an empty caption still turns on WS_CAPTION below.
      hasCaption = true;
    } else if (c_.acceptKeyword("FONT")) {
      pointSize = word("point size");
      c_.expectPunct(",");
      face = string("a font name");
      // Each further font field is tried only with its own comma, so trailing ones can be left
      // out. A plain DIALOG does not accept them: the comma stays unread and fails as an unknown
      // statement.
      if (ex && c_.acceptPunct(",")) weight = word("font weight");
      if (ex && c_.acceptPunct(",")) italic = static_cast<uint8_t>(number());
      if (ex && c_.acceptPunct(",")) charset = static_cast<uint8_t>(number());
      hasFont = true;
    } else if (c_.acceptKeyword("MENU")) {
      const Token &t = c_.peek();
      if (t.kind == TokenKind::Identifier || t.kind == TokenKind::String) {
        // Upper case matches resourceName(), which stores the names of resources in upper case.
        menuName = text(widen(upper(c_.next().text)));
      } else {
        menuName = ordinal(word("menu id"));
      }
    } else if (c_.acceptKeyword("CLASS")) {
      className = c_.peek().kind == TokenKind::String ? text(c_.next().wide) : ordinal(word("class atom"));
    } else if (c_.acceptKeyword("LANGUAGE")) {
      language = languageArguments();
    } else if (c_.acceptKeyword("CHARACTERISTICS") || c_.acceptKeyword("VERSION")) {
      // The value is parsed to move past it and then dropped.
      number();
    } else {
      c_.fail("unknown dialog statement " + TokenCursor::describe(c_.peek()));
    }
  }
  // DS_SETFONT tells a reader that the font fields follow the caption, so the bit and the fields
  // must agree. A FONT statement sets the bit by itself; the bit without a FONT is an error, since
  // the reader would take the first control's bytes for a font.
  if (hasCaption) style |= WS_CAPTION;
  if (hasFont)
    style |= DS_SETFONT;
  else if (style & DS_SETFONT)
    throw CompileError(where, "DS_SETFONT needs a FONT statement");

  const Location opened = c_.expectBegin();
  std::vector<Control> controls;
  while (!c_.acceptEnd(opened)) controls.push_back(control(ex));

  ByteWriter w;
  if (ex) {
    // Version 1 and the 0xFFFF signature mark the extended template. In the plain form these same
    // four bytes are the style. The two forms also order style and extended style differently,
    // here and in the items.
    w.u16(1);
    w.u16(0xFFFF);
    w.u32(helpId);
    w.u32(exStyle);
    w.u32(style);
  } else {
    w.u32(style);
    w.u32(exStyle);
  }
  w.u16(static_cast<uint16_t>(controls.size()));
  for (int16_t v : {x, y, cx, cy}) w.u16(static_cast<uint16_t>(v));
  write(w, menuName);
  write(w, className);
  w.text(caption);
  if (hasFont) {
    w.u16(pointSize);
    if (ex) {
      w.u16(weight);
      w.u8(italic);
      w.u8(charset);
    }
    w.text(face);
  }
  for (const Control &ctl : controls) {
    // Padding goes in front of an item, so the last one is not followed by padding.
    w.align4();
    if (ex) {
      w.u32(ctl.helpId);
      w.u32(ctl.exStyle);
      w.u32(ctl.style);
    } else {
      w.u32(ctl.style);
      w.u32(ctl.exStyle);
    }
    for (int16_t v : {ctl.x, ctl.y, ctl.cx, ctl.cy}) w.u16(static_cast<uint16_t>(v));
    // The plain item has only a WORD for the id: -1 is stored as 0xFFFFFFFF in DIALOGEX and as
    // 0xFFFF in DIALOG.
    if (ex)
      w.u32(ctl.id);
    else
      w.u16(static_cast<uint16_t>(ctl.id));
    write(w, ctl.cls);
    write(w, ctl.title);
    w.u16(0);  // no creation data
  }
  add(ResId::number(type::kDialog), name, language, w.take(), where);
}

// One control statement: CONTROL text, id, class, style, x, y, cx, cy [, exstyle [, helpid]], or a standard
// statement: [text,] id, x, y, cx, cy [, style [, exstyle [, helpid]]] (ICON: text, id, x, y [, cx, cy ...]).
// Styles start from the statement's default with WS_CHILD | WS_VISIBLE; NOT clears bits of it.
Parser::Control Parser::control(bool ex) {
  const Token keyword = c_.next();
  const std::string statement = upper(keyword.text);
  const bool generic = statement == "CONTROL";
  // For CONTROL this search finds nothing and kind is the end pointer, so the code below must test
  // generic before it reads through kind.
  const auto kind = std::find_if(std::begin(kControls), std::end(kControls),
                                 [&](const ControlKind &k) { return k.keyword == statement; });
  if (keyword.kind != TokenKind::Identifier || (!generic && kind == std::end(kControls)))
    TokenCursor::failAt(keyword, "unknown control statement " + TokenCursor::describe(keyword));

  Control ctl;
  if (generic || kind->hasText) {
    // A text, or a resource named by id or by a name (CONTROL and ICON refer to images this way).
    const Token &t = c_.peek();
    if (t.kind == TokenKind::String) {
      ctl.title = text(c_.next().wide);
    } else if (t.kind == TokenKind::Identifier && (generic || statement == "ICON")) {
      ctl.title = text(widen(c_.next().text));
    } else if (startsExpression(c_) && (generic || statement == "ICON")) {
      ctl.title = ordinal(word("resource id"));
    } else {
      c_.fail("expected the control's text before " + TokenCursor::describe(t));
    }
    c_.expectPunct(",");
  }
  ctl.id = number32();
  c_.expectPunct(",");
  if (generic) {
    const Token &t = c_.peek();
    // The class may be quoted or bare. A predefined name becomes its atom; another quoted name is
    // kept as text, and another bare word passes only if it starts an expression.
    const PredefinedClass *predefined =
        t.kind == TokenKind::String || t.kind == TokenKind::Identifier ? predefinedClass(t.text) : nullptr;
    if (predefined) {
      c_.next();
      ctl.cls = ordinal(predefined->atom);
    } else if (t.kind == TokenKind::String) {
      ctl.cls = text(c_.next().wide);
    } else if (startsExpression(c_)) {
      ctl.cls = ordinal(word("class atom"));
    } else {
      c_.fail("unknown control class " + TokenCursor::describe(t));
    }
    c_.expectPunct(",");
    // CONTROL gets only the child and visible bits as a start; extras such as WS_TABSTOP must be
    // written out, unlike in the standard statements.
    ctl.style = evaluateStyle(c_, kControlStyle);
    c_.expectPunct(",");
  } else {
    ctl.cls = ordinal(kind->atom);
    ctl.style = kind->style | kControlStyle;
  }
  ctl.x = coordinate();
  c_.expectPunct(",");
  ctl.y = coordinate();
  // For ICON the condition itself consumes the comma before the width; for the others the comma is
  // required inside. An ICON that stops after y keeps a size of 0 by 0.
  const bool sizeOptional = !generic && statement == "ICON";
  if (!sizeOptional || c_.acceptPunct(",")) {
    if (!sizeOptional) c_.expectPunct(",");
    ctl.cx = coordinate();
    c_.expectPunct(",");
    ctl.cy = coordinate();
    // CONTROL has already read its style, so its next comma leads to the extended style. A
    // standard statement first needs a comma for the style and another for the extended style.
    const bool more = generic || c_.acceptPunct(",");
    // Type bits under the mask are cleared before the written style is combined with the default;
    // the other default bits stay unless NOT removes them.
    if (!generic && more) ctl.style = evaluateStyle(c_, ctl.style & ~kind->typeMask);
    if (more && c_.acceptPunct(",")) {
      ctl.exStyle = evaluateStyle(c_, 0);
      if (ex && c_.acceptPunct(",")) ctl.helpId = number32();
    }
  }
  return ctl;
}

}  // namespace rc
