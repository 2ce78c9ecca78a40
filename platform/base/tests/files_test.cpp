/*
 * Drives file handles from CreateFileA through reading, writing, seeking, resizing and closing, on
 * real files in the fixture's work folder. The tests open files through one helper, act on the
 * handle, and then look at the disk separately through readFile, exists or modeOf. Last errors are
 * read right after the call they belong to, and often preset to another value to show whether the
 * call sets them. Sharing is checked between open handles, so a handle left open can make a later
 * open of the same file fail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/tests/temp_folder.h"
#include "winport/base.h"
#include "winport/files.h"
#include "winport/memory.h"

namespace {

class Files : public TempFolderTest {
 protected:
  // Takes the disposition before the share mode, the reverse of CreateFileA, so that most calls
  // can leave out the last two arguments. The default share of 0 lets no second handle open the
  // file. Attributes such as FILE_ATTRIBUTE_READONLY go into flags as well, since CreateFileA
  // takes both in one parameter.
  HANDLE open(const std::string &name, DWORD access, DWORD disposition, DWORD share = 0, DWORD flags = 0) {
    return CreateFileA(name.c_str(), access, share, nullptr, disposition, flags, nullptr);
  }
};

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

TEST_F(Files, CreateFileDispositions) {
  struct Case {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;
    const char *contentsAfter;  // nullptr: the file does not exist afterwards
  };
  // Each disposition is tried on a missing and on an existing file. CREATE_ALWAYS and OPEN_ALWAYS
  // succeed on an existing file and still report ERROR_ALREADY_EXISTS, which is how a caller
  // learns that the file was there before.
  const Case cases[] = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << (c.exists ? " existing" : " missing"));
    // A fresh name for each row, file0, file1 and so on, keeps the rows independent of each other.
    const std::string name = at("file" + std::to_string(n++));
    if (c.exists) writeFile(name, "old");
    // With this value preset, a row that expects ERROR_SUCCESS passes only if the successful open
    // resets the last error.
    SetLastError(12345);
    const HANDLE h = open(name, kReadWrite, c.disposition);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
    if (h != INVALID_HANDLE_VALUE) { EXPECT_TRUE(CloseHandle(h)); }
    EXPECT_EQ(exists(name), c.contentsAfter != nullptr);
    if (c.contentsAfter) { EXPECT_EQ(readFile(name), c.contentsAfter); }
  }
}

TEST_F(Files, CreateFileErrors) {
  struct Case {
    const char *name;
    DWORD access;
    DWORD disposition;
    DWORD flags;
    DWORD error;
  };
  ASSERT_EQ(mkdir(at("folder").c_str(), 0755), 0);
  // The dispositions 0 and 6 lie just outside the valid range of 1 to 5. TRUNCATE_EXISTING needs
  // write access, so with GENERIC_READ alone it is an invalid parameter, reported ahead of the
  // fact that "x" does not exist.
  const Case cases[] = {
      {"missing/file", GENERIC_READ, OPEN_EXISTING, 0, ERROR_PATH_NOT_FOUND},
      {"missing/file", kReadWrite, CREATE_NEW, 0, ERROR_PATH_NOT_FOUND},
      {"", GENERIC_READ, OPEN_EXISTING, 0, ERROR_PATH_NOT_FOUND},
      {"folder", GENERIC_READ, OPEN_EXISTING, 0, ERROR_ACCESS_DENIED},
      {"folder", kReadWrite, OPEN_EXISTING, 0, ERROR_ACCESS_DENIED},
      {"x", GENERIC_READ, 0, 0, ERROR_INVALID_PARAMETER},
      {"x", GENERIC_READ, 6, 0, ERROR_INVALID_PARAMETER},
      {"x", GENERIC_READ, TRUNCATE_EXISTING, 0, ERROR_INVALID_PARAMETER},
      {"x", kReadWrite, CREATE_ALWAYS, FILE_FLAG_OVERLAPPED, ERROR_NOT_SUPPORTED},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(open(c.name, c.access, c.disposition, 0, c.flags), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // The overlapped row asks for CREATE_ALWAYS, so its refusal has to come before the file is
  // created.
  EXPECT_FALSE(exists(at("x")));
  // A folder opens with backup semantics.
  const HANDLE folder = open("folder", GENERIC_READ, OPEN_EXISTING, 0, FILE_FLAG_BACKUP_SEMANTICS);
  ASSERT_NE(folder, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(folder));
}

TEST_F(Files, ReadWriteSeekRoundTrip) {
  const HANDLE h = open("data.bin", kReadWrite, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The handle has to fit in 31 bits, so it survives being kept in a 32-bit integer and stays
  // positive there.
  EXPECT_LE(reinterpret_cast<uintptr_t>(h), 0x7FFFFFFFu);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);
  EXPECT_EQ(GetFileSize(h, nullptr), 11u);

  char buffer[32] = {};
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), 0u);
  ASSERT_TRUE(ReadFile(h, buffer, 5, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "hello");
  // Five back from the end of 11 bytes is position 6, the "w". The read that follows asks for 32
  // bytes and gets the 5 that remain.
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "world");
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &done, nullptr));  // at the end: success with nothing read
  EXPECT_EQ(done, 0u);

  // A seek before the start fails and leaves the pointer alone.
  EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  LARGE_INTEGER zero{}, position{};
  ASSERT_TRUE(SetFilePointerEx(h, zero, &position, FILE_CURRENT));
  // The pointer stood at 11, and 20 back would be -9; after the refused seek it must still be 11.
  EXPECT_EQ(position.QuadPart, 11);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // Cut the file at 5, then extend it with a write past the end.
  EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_BEGIN), 5u);
  ASSERT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 5u);
  // Two past the new end of 5 is position 7. The seek alone does not grow the file; the one-byte
  // write at 7 makes it 8 bytes long, with zeros at 5 and 6.
  EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_END), 7u);
  ASSERT_TRUE(WriteFile(h, "!", 1, &done, nullptr));
  ASSERT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));
  // The length is given because the zero bytes would otherwise end the string after "hello".
  EXPECT_EQ(readFile(at("data.bin")), std::string("hello\0\0!", 8));
}

TEST_F(Files, OffsetsBeyondFourGigabytesUseTheHighWord) {
  const HANDLE h = open("sparse.bin", kReadWrite, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  LONG high = 1;
  // High word 1 and low word 0x10 form the offset 0x100000010, 16 bytes past 4 GiB. On return,
  // high holds the upper half of the new position.
  ASSERT_EQ(SetFilePointer(h, 0x10, &high, FILE_BEGIN), 0x10u);
  EXPECT_EQ(high, 1);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(h, "Z", 1, &done, nullptr));  // the file stays sparse

  DWORD sizeHigh = 0;
  // One byte written at 0x100000010 makes the size 0x100000011, reported as low word 0x11 and high
  // word 1.
  EXPECT_EQ(GetFileSize(h, &sizeHigh), 0x11u);
  EXPECT_EQ(sizeHigh, 1u);
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size.QuadPart, 0x100000011ll);

  // Without a high word, a position past 32 bits cannot be told and the call fails without moving.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // The high word is both input and output: 0 goes in as part of the distance, 1 comes back as
  // part of the position. The low word 0x11 confirms that the failed call did not move the
  // pointer.
  high = 0;
  EXPECT_EQ(SetFilePointer(h, 0, &high, FILE_CURRENT), 0x11u);
  EXPECT_EQ(high, 1);

  // A negative low word with a high word is one 64-bit distance.
  high = -1;
  // High -1 and low -2 together are the 64-bit value -2, and 0x100000011 minus 2 is 0x10000000F.
  // The first read then returns a zero from the hole and the second the "Z" at 0x100000010.
  EXPECT_EQ(SetFilePointer(h, -2, &high, FILE_CURRENT), 0xFu);
  EXPECT_EQ(high, 1);
  char c = 0;
  ASSERT_TRUE(ReadFile(h, &c, 1, &done, nullptr));
  EXPECT_EQ(c, '\0');
  ASSERT_TRUE(ReadFile(h, &c, 1, &done, nullptr));
  EXPECT_EQ(c, 'Z');

  // A low word of 0xFFFFFFFF is a success told apart by the last error.
  high = 0;
  // 0xFFFFFFFF is also the value of INVALID_SET_FILE_POINTER, so a caller can recognise success
  // only by NO_ERROR. Presetting another error proves that the call resets it.
  SetLastError(ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetFilePointer(h, -1, &high, FILE_BEGIN), 0xFFFFFFFFu);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(high, 0);
  EXPECT_TRUE(CloseHandle(h));
}

TEST_F(Files, AccessAndHandleChecks) {
  writeFile(at("f"), "abc");
  // Both handles share reading and writing, so they can be open together and the refusals below
  // come from their access rights alone.
  const HANDLE reader = open("f", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE);
  const HANDLE writer = open("f", GENERIC_WRITE, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char buffer[4];
  // Preset to 99 to show that a refused write still sets the count to 0.
  DWORD done = 99;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(done, 0u);
  EXPECT_FALSE(ReadFile(writer, buffer, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(SetEndOfFile(reader));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  // Neither handle was opened with FILE_FLAG_OVERLAPPED, and passing a non-null structure to the
  // read is refused.
  alignas(8) char overlapped[32] = {};
  EXPECT_FALSE(ReadFile(reader, buffer, 1, &done, reinterpret_cast<LPOVERLAPPED>(overlapped)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  EXPECT_TRUE(CloseHandle(reader));
  EXPECT_TRUE(CloseHandle(writer));
  // The closed reader stands for a stale handle: its old value must be rejected like null and
  // INVALID_HANDLE_VALUE, also by a second close.
  for (HANDLE bad : {reader, static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    EXPECT_FALSE(ReadFile(bad, buffer, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  // CloseHandle does not close handles of kinds it does not serve.
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(memory, nullptr);
  EXPECT_FALSE(CloseHandle(memory));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // GlobalFree returns null on success, which shows that the refused CloseHandle left the block
  // allocated.
  EXPECT_EQ(GlobalFree(memory), nullptr);
}

TEST_F(Files, ShareModesBetweenHandles) {
  struct Case {
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool allowed;
  };
  // The check works in both directions: the first handle's share mode must allow the access the
  // second asks for, and the second's share mode must allow the access the first already has. In
  // the second row the first handle shares only reading, so the writer is refused; in the third it
  // shares writing too, and the same writer gets in.
  const Case cases[] = {
      {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
      {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ, false},
      {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_READ, true},
      {kReadWrite, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, false},  // the second must share writing
      {kReadWrite, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {GENERIC_READ, 0, GENERIC_READ, FILE_SHARE_READ, false},
  };
  writeFile(at("shared"), "x");
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess
                                    << "/" << c.secondShare);
    const HANDLE first = open("shared", c.firstAccess, OPEN_EXISTING, c.firstShare);
    // This also shows that closing the handles of the previous row released their claims on the
    // file.
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    const HANDLE second = open("shared", c.secondAccess, OPEN_EXISTING, c.secondShare);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.allowed);
    if (second == INVALID_HANDLE_VALUE)
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    else
      CloseHandle(second);
    CloseHandle(first);
  }
  // A refused CREATE_ALWAYS does not truncate the file it could not share.
  const HANDLE holder = open("shared", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
  EXPECT_EQ(open("shared", kReadWrite, CREATE_ALWAYS, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
  EXPECT_EQ(readFile(at("shared")), "x");
  CloseHandle(holder);
}

TEST_F(Files, ReadOnlyFilesRefuseWriters) {
  const HANDLE created = open("ro", kReadWrite, CREATE_NEW, 0, FILE_ATTRIBUTE_READONLY);
  ASSERT_NE(created, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(created, "data", 4, &done, nullptr));  // the creating handle may still write
  CloseHandle(created);
  EXPECT_EQ(modeOf(at("ro")) & 0222, 0u);
  EXPECT_EQ(GetFileAttributesA("ro") & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));

  // The creating handle is closed by now, so these refusals come from the read-only attribute and
  // not from sharing. CREATE_ALWAYS has to be refused before it truncates, as the contents are
  // checked afterwards.
  for (DWORD disposition : {static_cast<DWORD>(OPEN_EXISTING), static_cast<DWORD>(CREATE_ALWAYS)}) {
    EXPECT_EQ(open("ro", kReadWrite, disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(readFile(at("ro")), "data");
  const HANDLE reader = open("ro", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(reader);
}

TEST_F(Files, DeleteOnCloseRemovesTheFile) {
  const HANDLE h = open("scratch", kReadWrite, CREATE_NEW, 0, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The file keeps its name while the handle is open; it is the close that removes it.
  EXPECT_TRUE(exists(at("scratch")));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(exists(at("scratch")));
}

}  // namespace
