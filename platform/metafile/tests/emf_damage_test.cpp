// Damaged enhanced metafiles: the readers refuse what breaks the format and play what holds together without
// trusting the counts and offsets inside records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "emf_reader.h"
#include "gdi/tests/canvas.h"
#include "winport.h"

using gdi_test::Canvas;

namespace {

void put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> sample() {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, "Korvex\0Damage\0\0");
  Rectangle(dc, 1, 1, 30, 20);
  TextOutA(dc, 2, 2, "abc", 3);
  HENHMETAFILE h = CloseEnhMetaFile(dc);
  std::vector<uint8_t> b(GetEnhMetaFileBits(h, 0, nullptr));
  GetEnhMetaFileBits(h, static_cast<UINT>(b.size()), b.data());
  DeleteEnhMetaFile(h);
  return b;
}

// A metafile of the given records after a plain header, and the end record.
std::vector<uint8_t> build(const std::vector<std::vector<uint32_t>> &records) {
  std::vector<uint8_t> b(108, 0);
  put32(b, 0, 1);
  put32(b, 4, 108);
  put32(b, 16, 100);  // bounds
  put32(b, 20, 100);
  put32(b, 32, 2646);  // frame: 100 pixels at 96 dpi
  put32(b, 36, 2646);
  put32(b, 40, 0x464D4520);
  put32(b, 44, 0x10000);
  put32(b, 56, 4);  // handles
  put32(b, 72, 1920);
  put32(b, 76, 1080);
  put32(b, 80, 508);
  put32(b, 84, 286);
  auto append = [&](const std::vector<uint32_t> &fields) {
    const size_t at = b.size();
    b.resize(at + 4 * fields.size());
    for (size_t i = 0; i < fields.size(); ++i) put32(b, at + 4 * i, fields[i]);
  };
  for (const auto &r : records) append(r);
  append({14, 20, 0, 16, 20});
  put32(b, 48, static_cast<uint32_t>(b.size()));
  put32(b, 52, static_cast<uint32_t>(records.size() + 2));
  return b;
}

struct Damage {
  const char *name;
  std::function<void(std::vector<uint8_t> &)> apply;
};

}  // namespace

TEST(EnhMetaFileDamage, EveryTruncationIsRefused) {
  const std::vector<uint8_t> good = sample();
  ASSERT_TRUE(emf_test::parseEmf(good).errors.empty());
  for (size_t n = 0; n < good.size(); ++n) {
    // An exact-size copy, so a read past the end is a read outside the allocation.
    std::vector<uint8_t> cut(good.begin(), good.begin() + n);
    SetLastError(0);
    EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(n), n ? cut.data() : nullptr), nullptr) << n;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << n;
  }
  const std::string path = std::string(::testing::TempDir()) + "/" + std::to_string(getpid()) + "_cut.emf";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(good.data()), good.size() - 4);
  EXPECT_EQ(GetEnhMetaFileA(path.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  std::remove(path.c_str());
  EXPECT_EQ(GetEnhMetaFileA(path.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(EnhMetaFileDamage, BrokenStructureIsRefused) {
  const std::vector<uint8_t> good = sample();
  const size_t second = emf_test::le32(good, 4);  // the record after the header
  const std::vector<Damage> cases = {
      {"not a header first", [](auto &b) { put32(b, 0, 2); }},
      {"bad signature", [](auto &b) { put32(b, 40, 0x20464D45); }},
      {"header size beyond the data", [](auto &b) { put32(b, 4, static_cast<uint32_t>(b.size() + 4)); }},
      {"header size not a multiple of 4", [](auto &b) { put32(b, 4, 110); }},
      {"file size field beyond the data", [](auto &b) { put32(b, 48, static_cast<uint32_t>(b.size() + 8)); }},
      {"description outside the header", [](auto &b) { put32(b, 60, 4000); }},
      {"record size zero", [&](auto &b) { put32(b, second + 4, 0); }},
      {"record size not a multiple of 4", [&](auto &b) { put32(b, second + 4, 13); }},
      {"record size past the end", [&](auto &b) { put32(b, second + 4, 0x7FFFFFF0); }},
      {"no end record", [](auto &b) { put32(b, b.size() - 20, 70); }},
      {"second header", [&](auto &b) { put32(b, second, 1); }},
  };
  for (const Damage &d : cases) {
    std::vector<uint8_t> b = good;
    d.apply(b);
    EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data()), nullptr) << d.name;
  }
}

TEST(EnhMetaFileDamage, LyingRecordsDrawNothingAndDoNotCrash) {
  // Records whose own counts, offsets and indexes point outside them or at nothing.
  const std::vector<std::vector<std::vector<uint32_t>>> cases = {
      {{87, 28, 0, 0, 99, 99, 0x40000000}},                                      // polyline of a billion points
      {{91, 36, 0, 0, 99, 99, 0xFFFFFFFF, 3, 3}},                                // polypolygon with too many polygons
      {{37, 12, 3}, {43, 24, 1, 1, 90, 90}},                                     // selecting an object never made
      {{37, 12, 0x80000000 | 4000}, {43, 24, 1, 1, 90, 90}},                     // a stock object that does not exist
      {{75, 20, 0x100000, 5, 0}},                                                // clip region data past the record
      {{75, 48, 32, 5, 32, 1, 0x10000000, 0, 0, 0, 0, 0}},                       // clip region claiming more rectangles
      {{83, 76, 0, 0, 0, 0, 1, 0, 0, 10, 10, 0x7FFFFFF0, 0, 0, 0, 0, 0, 0, 0}},  // text beyond the record
      {{81, 80, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 80, 40, 120, 4, 0, 0xCC0020, 50, 50}},  // DIB info past the end
      {{81, 124,      0,  0,  0,  0,          0,          0,        0, 0, 1, 1, 80, 40, 120, 4,
        0,  0xCC0020, 50, 50, 40, 0x7FFFFFFF, 0x7FFFFFFF, 0x200001, 0, 0, 0, 0, 0,  0,  1}},  // a DIB of impossible size
      {{82, 20, 1, 0, 0}},                                                                    // font record cut short
      {{49, 16, 1, 0x7FFF0300}},                     // palette claiming 32767 entries
      {{34, 12, 0xFFFFFF00}, {33, 8}, {34, 12, 5}},  // restoring states never saved
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::vector<uint8_t> b = build(cases[i]);
    HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data());
    ASSERT_NE(h, nullptr) << i;
    Canvas canvas(120, 120);
    const RECT r{0, 0, 100, 100};
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), h, &r)) << i;
    if (i == 2 || i == 3) {
      // The rectangle is drawn with the objects the DC had: a black frame, white inside.
      EXPECT_EQ(canvas.at(1, 50), RGB(0, 0, 0)) << i;
      EXPECT_EQ(canvas.count(RGB(0, 0, 0)), 4 * 88) << i;
    } else {
      EXPECT_EQ(canvas.count(RGB(255, 255, 255)), 120 * 120) << i;
    }
    DeleteEnhMetaFile(h);
  }
}

// A StretchDIBits record of a 2 x 2 red DIB whose source rectangle's far edge lies past the ints draws nothing;
// the same record with a near source draws its 20 x 20 pixels.
TEST(EnhMetaFileDamage, SourceRectanglesPastTheIntsDrawNothing) {
  const auto record = [](uint32_t xs, uint32_t ys, uint32_t ws, uint32_t hs) {
    return std::vector<uint32_t>{81, 136, 0,   0,  0, 0,        10,       10,       xs,       ys,      ws, hs,
                                 80, 40,  120, 16, 0, 0xCC0020, 20,       20,       40,       2,       2,  0x200001,
                                 0,  16,  0,   0,  0, 0,        0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
  };
  const struct {
    const char *name;
    std::vector<uint32_t> record;
    int red;
  } cases[] = {
      {"near", record(0, 0, 2, 2), 400},
      {"x past the ints", record(1718812672, 0, 762275923, 2), 0},
      {"y past the ints", record(0, 2147483000, 2, 1000), 0},
      {"top row of a bottom-up DIB past the ints", record(0, 0x80000001, 2, 1), 0},
  };
  for (const auto &c : cases) {
    const std::vector<uint8_t> b = build({c.record});
    HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data());
    ASSERT_NE(h, nullptr) << c.name;
    Canvas canvas(120, 120);
    const RECT r{0, 0, 100, 100};
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), h, &r)) << c.name;
    EXPECT_EQ(canvas.count(RGB(255, 0, 0)), c.red) << c.name;
    EXPECT_EQ(canvas.count(RGB(255, 255, 255)), 120 * 120 - c.red) << c.name;
    DeleteEnhMetaFile(h);
  }
}
