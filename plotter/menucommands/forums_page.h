// The forum registration page of the maker's web site.
#ifndef KORVEX_MENUCOMMANDS_FORUMS_PAGE_H
#define KORVEX_MENUCOMMANDS_FORUMS_PAGE_H

inline namespace kv_menucommands {

// Opens the forum registration page for this version and today's Julian day number.
void kv_OpenForumsPage();

}  // namespace kv_menucommands

#endif
