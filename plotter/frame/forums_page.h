// The forum registration page of the maker's web site.
#ifndef KORVEX_FRAME_FORUMS_PAGE_H
#define KORVEX_FRAME_FORUMS_PAGE_H

inline namespace kv_frame {

// Opens the forum registration page for this version and today's Julian day number.
void kv_OpenForumsPage();

}  // namespace kv_frame

#endif
