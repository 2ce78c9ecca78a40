// MENU: a MENUITEMTEMPLATEHEADER and nested item templates; MF_END marks the last item of each level.
#include "byte_writer.h"
#include "parser.h"
#include "winport/styles.h"

namespace rc {

namespace {

struct MenuOption {
  std::string_view keyword;
  uint16_t flag;
};

// GRAYED and INACTIVE are separate flags and can be combined, as menuOptions() ORs what it finds.
constexpr MenuOption kMenuOptions[] = {{"CHECKED", MF_CHECKED},           {"GRAYED", MF_GRAYED},
                                       {"INACTIVE", MF_DISABLED},         {"MENUBREAK", MF_MENUBREAK},
                                       {"MENUBARBREAK", MF_MENUBARBREAK}, {"HELP", MF_HELP}};

}  // namespace

// A separator is an item with no flags, id 0 and an empty text.
struct Parser::MenuItem {
  uint16_t flags = 0;
  uint16_t id = 0;
  std::u16string text;
  std::vector<MenuItem> children;  // popups only
};

namespace {

void writeItems(ByteWriter &w, const std::vector<Parser::MenuItem> &items);

}  // namespace

// The tree is parsed completely before writing, because an item's MF_END flag depends on whether
// another item follows it.
void Parser::menu(const ResId &name, const Location &where) {
  const uint16_t language = blockOptions();
  const std::vector<MenuItem> items = menuItems();
  ByteWriter w;
  w.u16(0);  // version
  w.u16(0);  // header size
  writeItems(w, items);
  add(ResId::number(type::kMenu), name, language, w.take(), where);
}

// Reads one level from BEGIN to END and calls itself for a popup, with the depth check bounding
// the recursion.
std::vector<Parser::MenuItem> Parser::menuItems(int depth) {
  const Location opened = c_.expectBegin();
  checkNesting(depth, opened);
  std::vector<MenuItem> items;
  while (!c_.acceptEnd(opened)) {
    const Token statement = c_.peek();
    MenuItem item;
    if (c_.acceptKeyword("MENUITEM")) {
      if (!c_.acceptKeyword("SEPARATOR")) {
        item.text = string("the item's text");
        c_.expectPunct(",");
        item.id = word("command id");
        item.flags = menuOptions();
      }
    } else if (c_.acceptKeyword("POPUP")) {
      item.text = string("the popup's text");
      item.flags = MF_POPUP | menuOptions();
      item.children = menuItems(depth + 1);
    } else {
      c_.fail("expected MENUITEM or POPUP before " + TokenCursor::describe(statement));
    }
    items.push_back(std::move(item));
  }
  // An empty level, nested or not, would have no item to carry MF_END, and a reader could not find
  // its end.
  if (items.empty()) throw CompileError(opened, "a menu needs at least one item");
  return items;
}

// Options after an item: keywords, with or without commas between them.
uint16_t Parser::menuOptions() {
  uint16_t flags = 0;
  for (;;) {
    const size_t ahead = c_.isPunct(",") ? 1 : 0;
    const Token &t = c_.peek(ahead);
    const MenuOption *option = nullptr;
    for (const MenuOption &o : kMenuOptions)
      if (t.kind == TokenKind::Identifier && upper(t.text) == o.keyword) option = &o;
    if (!option) return flags;
    if (ahead) c_.next();
    c_.next();
    flags |= option->flag;
  }
}

namespace {

// Writes depth first: a popup's children follow its text directly, before its next sibling. Of
// three items only the one at index 2 gets MF_END, and nested levels mark their own last item.
void writeItems(ByteWriter &w, const std::vector<Parser::MenuItem> &items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const Parser::MenuItem &item = items[i];
    w.u16(static_cast<uint16_t>(item.flags | (i + 1 == items.size() ? MF_END : 0)));
    // A popup has no id field in the template, so writing one would shift the text that follows.
    if (!(item.flags & MF_POPUP)) w.u16(item.id);
    w.text(item.text);
    if (item.flags & MF_POPUP) writeItems(w, item.children);
  }
}

}  // namespace

}  // namespace rc
