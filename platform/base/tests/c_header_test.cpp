// The public headers as a C11 compiler reads them agree with the C++ view, and the layer is callable from C.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "c_header.h"

namespace {

// Expands to a map entry, the type's text paired with its size and alignment as the C++ compiler
// sees them.
#define LAYOUT(type)                       \
  {                                        \
#type, { sizeof(type), alignof(type) } \
  }

const std::map<std::string, std::pair<size_t, size_t>> kCppLayouts = {
    LAYOUT(WCHAR),
    LAYOUT(BOOL),
    LAYOUT(WPARAM),
    LAYOUT(HWND),
    LAYOUT(RECT),
    LAYOUT(MSG),
    LAYOUT(LOGFONTA),
    LAYOUT(TEXTMETRICA),
    LAYOUT(BITMAPFILEHEADER),
    LAYOUT(BITMAPINFOHEADER),
    LAYOUT(BITMAPINFO),
    LAYOUT(WIN32_FIND_DATAA),
    LAYOUT(DLGTEMPLATE),
    LAYOUT(DLGITEMTEMPLATE),
    LAYOUT(NONCLIENTMETRICSA),
    LAYOUT(CONVCONTEXT),
    LAYOUT(WNDCLASSA),
    LAYOUT(PAINTSTRUCT),
    LAYOUT(SYSTEMTIME),
    LAYOUT(LARGE_INTEGER),
};

// Walks the C table and looks up each name here, so a record missing from this map fails inside
// the loop.
TEST(CHeaders, RecordsHaveTheSameLayoutInC) {
  size_t compared = 0;
  for (const CRecordLayout *c = kCRecordLayouts; c->name; ++c, ++compared) {
    SCOPED_TRACE(c->name);
    auto cpp = kCppLayouts.find(c->name);
    // Has to be fatal, as the lines below dereference the iterator.
    ASSERT_NE(cpp, kCppLayouts.end());
    EXPECT_EQ(c->size, cpp->second.first);
    EXPECT_EQ(c->align, cpp->second.second);
  }
  // Catches the opposite gap, a record listed here but missing from the C table.
  EXPECT_EQ(compared, kCppLayouts.size());
}

TEST(CHeaders, CCallsReachTheLayer) {
  EXPECT_EQ(c_header_last_error_round_trip(ERROR_FILE_NOT_FOUND), DWORD{ERROR_FILE_NOT_FOUND});
  // Reading the code again from C++ shows that both languages share one last error.
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
  EXPECT_EQ(c_header_rgb(0x12, 0x34, 0x56), RGB(0x12, 0x34, 0x56));
  // A low word with its top bit set would expose a sign extension spilling into the high word.
  EXPECT_EQ(c_header_make_long(0xBEEF, 0x1234), static_cast<LONG>(MAKELONG(0xBEEF, 0x1234)));
}

}  // namespace
