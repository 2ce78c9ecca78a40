// The statements of resource scripts, turned into resources in their Win32 binary forms.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "script.h"
#include "token_cursor.h"

namespace rc {

class Parser {
 public:
  Parser(const std::vector<Token> &tokens, const Location &end, std::filesystem::path scriptDir,
         std::vector<std::filesystem::path> includeDirs);

  // Reads every statement; throws CompileError at the first fault.
  void parse();

  std::vector<Resource> takeResources() { return std::move(resources_); }
  // Files the statements referenced (icons, bitmaps, raw data).
  const std::vector<std::filesystem::path> &files() const { return files_; }

  // Pieces of menus, version information and dialogs, defined where they are built.
  struct MenuItem;
  struct VersionNode;
  struct Control;

 private:
  struct TableString {
    std::u16string text;
    Location where;
  };

  // parser.cpp: top level, string tables, accelerators, raw data, files
  void statement();
  ResId resourceName();
  void stringTable();
  void emitStringTables();
  void accelerators(const ResId &name, const Location &where);
  void rawData(const ResId &type, const ResId &name, const Location &where, const std::string &statement);
  std::vector<uint8_t> inlineData();
  void bitmap(const ResId &name, const Location &where);
  void iconGroup(const ResId &name, bool cursor, const Location &where);

  // parse_dialog.cpp
  void dialog(const ResId &name, bool ex, const Location &where);
  Control control(bool ex);

  // parse_menu.cpp
  void menu(const ResId &name, const Location &where);
  std::vector<MenuItem> menuItems(int depth = 1);
  uint16_t menuOptions();

  // parse_version.cpp
  void versionInfo(const ResId &name, const Location &where);
  std::vector<VersionNode> versionBlock(int depth = 1);

  // Deepest nesting of POPUP and BLOCK blocks: far beyond real menus and version blocks, and a bound on recursion.
  static constexpr int kMaxBlockNesting = 64;
  // Throws at `opened` when a block lies deeper than kMaxBlockNesting.
  static void checkNesting(int depth, const Location &opened);

  // Shared pieces of statements.
  void skipMemoryOptions();
  uint16_t blockOptions();  // memory options, then LANGUAGE / CHARACTERISTICS / VERSION; returns the language
  uint16_t languageArguments();
  int64_t number();
  uint32_t number32();
  uint16_t word(const char *what);  // 0..65535, or -32768..-1 taken as 16 bits
  int16_t coordinate();
  std::u16string string(const char *what);
  std::filesystem::path fileArgument();
  std::vector<uint8_t> readFile(const std::filesystem::path &path, const Location &where);
  void add(const ResId &type, const ResId &name, uint16_t language, std::vector<uint8_t> data, const Location &where);

  TokenCursor c_;
  std::filesystem::path scriptDir_;
  std::vector<std::filesystem::path> includeDirs_;
  uint16_t language_;
  uint16_t nextIconId_ = 1;
  uint16_t nextCursorId_ = 1;
  std::map<uint16_t, std::map<uint16_t, TableString>> strings_;  // language -> id -> text
  std::vector<Resource> resources_;
  std::vector<std::filesystem::path> files_;
};

}  // namespace rc
