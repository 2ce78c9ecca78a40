// The programs that serve hot links, found through the file-type registrations of HKEY_CLASSES_ROOT.
#ifndef KORVEX_TABLES_SPREADSHEET_LOOKUP_H
#define KORVEX_TABLES_SPREADSHEET_LOOKUP_H

#include <string>

inline namespace kv_tables {

// A registered open command cleaned into a program path: an opening double quote dropped, cut at the next one,
// lower case, cut right after ".exe" when it holds one.
std::string kv_CleanProgramPath(const std::string &command);

// The program registered to open ".xls" files; 1 when found, else 0.
int kv_FindXlsProgram(std::string &path);

// The program registered to open the file-type class (for "soffice" also through its current version's class);
// 1 when found, else 0.
int kv_FindSpreadsheetProgram(const std::string &class_name, std::string &path);

// The DDE command that opens the workbook of a link topic: the class's (or the service's, or the ".xls" class's)
// registered "ddeexec" value with "%1" and what follows replaced by the workbook's name, a double quote, ")" and
// "]", cut at its first ";". 1 when found; 0 when there is none, or when the workbook's name holds a double quote,
// a bracket, a parenthesis or a semicolon, which would change the command.
int kv_GetSpreadsheetDdeCommand(const std::string &class_name, const std::string &service, const std::string &topic,
                                std::string &command);

}  // namespace kv_tables

#endif
