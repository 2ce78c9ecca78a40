// Instances, string handles, data handles and the last error.
#include <algorithm>

#include "dde_fixture.h"

using namespace ddetest;

namespace {

class DdeHandlesTest : public DdeTest {};

// The buffer starts as an empty string, so a handle the instance can't read yields "" instead of
// stack garbage. Tests rely on that to see that a string is gone.
std::string query(DWORD inst, HSZ h) {
  char buf[256] = "";
  DdeQueryStringA(inst, h, buf, sizeof buf, CP_WINANSI);
  return buf;
}

TEST_F(DdeHandlesTest, InitializeChecksItsArguments) {
  DWORD inst = 0;
  // Each of the first three calls spoils one argument and leaves the rest valid: no place for the
  // instance id, no callback, a nonzero reserved value.
  EXPECT_EQ(DdeInitializeA(nullptr, silentCallback, 0, 0), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  EXPECT_EQ(DdeInitializeA(&inst, nullptr, 0, 0), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  EXPECT_EQ(DdeInitializeA(&inst, silentCallback, 0, 1), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  EXPECT_EQ(DdeInitializeA(&inst, silentCallback, 0x1 /* monitor */, 0), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  inst = 12345;  // not an instance: re-initialising it fails
  EXPECT_EQ(DdeInitializeA(&inst, silentCallback, 0, 0), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  EXPECT_FALSE(DdeUninitialize(12345));
  EXPECT_EQ(DdeGetLastError(12345), static_cast<UINT>(DMLERR_DLL_NOT_INITIALIZED));
  const DWORD a = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  const DWORD b = makeInstance();
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
}

TEST_F(DdeHandlesTest, StringHandlesAreCaseInsensitiveCountedAtoms) {
  const DWORD inst = makeInstance();
  HSZ first = hsz(inst, "Curve050");
  ASSERT_NE(first, nullptr);
  // Below 2^31 the top bit of such a field is clear too, so widening it back gives the same handle
  // whether the field is signed or not.
  EXPECT_LT(reinterpret_cast<uintptr_t>(first), uintptr_t{1} << 31);  // fits a 32-bit field
  HSZ again = hsz(inst, "CURVE050");
  EXPECT_EQ(again, first);
  EXPECT_EQ(query(inst, again), "Curve050");  // the spelling of the first creation
  // Without a buffer the call returns the length, not counting the terminator: 8 for "Curve050".
  EXPECT_EQ(DdeQueryStringA(inst, first, nullptr, 0, CP_WINANSI), 8u);
  char small[4];
  // Four bytes hold three characters and the terminator. The result counts the characters copied,
  // not the full length of 8.
  EXPECT_EQ(DdeQueryStringA(inst, first, small, sizeof small, 0), 3u);
  EXPECT_STREQ(small, "Cur");
  EXPECT_EQ(DdeCmpStringHandles(first, again), 0);
  HSZ other = hsz(inst, "Curve051");
  // The comparison is a real ordering: swapping the arguments flips the sign, and a null handle
  // sorts before an existing one.
  EXPECT_EQ(DdeCmpStringHandles(first, other), -1);
  EXPECT_EQ(DdeCmpStringHandles(other, first), 1);
  EXPECT_EQ(DdeCmpStringHandles(nullptr, first), -1);
  // Two references: the handle outlives the first free.
  EXPECT_TRUE(DdeFreeStringHandle(inst, first));
  EXPECT_EQ(query(inst, first), "Curve050");
  // The count stands at 1 after the first free. Keeping raises it to 2, the next two frees bring
  // it to 0, and the third finds nothing left to release.
  EXPECT_TRUE(DdeKeepStringHandle(inst, first));
  EXPECT_TRUE(DdeFreeStringHandle(inst, first));
  EXPECT_TRUE(DdeFreeStringHandle(inst, first));
  EXPECT_FALSE(DdeFreeStringHandle(inst, first));
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_NO_ERROR));  // read and cleared
  EXPECT_EQ(DdeQueryStringA(inst, first, small, sizeof small, 0), 0u);
  // No reference to the old string remains, so this creation sets the spelling anew, in lower
  // case. Had the old entry survived, the query below would still give "Curve050".
  HSZ fresh = hsz(inst, "curve050");
  EXPECT_NE(fresh, first);  // a freed handle value does not come back at once
  EXPECT_EQ(query(inst, fresh), "curve050");
}

TEST_F(DdeHandlesTest, StringHandleArgumentsAreChecked) {
  const DWORD inst = makeInstance();
  // A null result alone doesn't mean failure: the empty string has no handle and sets no error,
  // while the overlong name below sets one.
  EXPECT_EQ(hsz(inst, ""), nullptr);
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_NO_ERROR));
  const std::string longName(256, 'x');
  EXPECT_EQ(hsz(inst, longName.c_str()), nullptr);
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  // Dropping one character leaves 255, the longest name accepted.
  EXPECT_NE(hsz(inst, longName.substr(1).c_str()), nullptr);
  EXPECT_EQ(DdeCreateStringHandleA(inst, "x", CP_WINUNICODE), nullptr);
  EXPECT_EQ(DdeCreateStringHandleA(12345, "x", CP_WINANSI), nullptr);
}

TEST_F(DdeHandlesTest, UninitializeDropsTheInstancesReferences) {
  const DWORD a = makeInstance(), b = makeInstance();
  HSZ shared = hsz(a, "Shared");
  // Both instances get the same handle for the same string, yet each holds its own reference to
  // it.
  EXPECT_EQ(hsz(b, "shared"), shared);
  HSZ own = hsz(a, "OnlyA");
  EXPECT_FALSE(DdeFreeStringHandle(b, own));  // b holds no reference to it
  BYTE bytes[] = {1, 2};
  const HDDEDATA dataA = DdeCreateDataHandle(a, bytes, 2, 0, nullptr, CF_TEXT, 0);
  const HDDEDATA dataB = DdeCreateDataHandle(b, bytes, 2, 0, nullptr, CF_TEXT, 0);
  ASSERT_TRUE(DdeUninitialize(a));
  // The string lives on through b's reference and keeps the spelling a gave it. "OnlyA" had no
  // reference but a's, so it reads as empty below.
  EXPECT_EQ(query(b, shared), "Shared");
  EXPECT_EQ(query(b, own), "");
  EXPECT_FALSE(DdeFreeDataHandle(dataA));  // went with its instance
  EXPECT_TRUE(DdeFreeDataHandle(dataB));
}

TEST_F(DdeHandlesTest, DataHandlesKeepExactSizesAndGrow) {
  const DWORD inst = makeInstance();
  BYTE source[] = {1, 2, 3, 4, 5, 6};
  // Here the offset counts into the source, and the handle starts at its own byte 0 with a size of
  // 4. In DdeAddData below the offset counts into the handle.
  HDDEDATA h = DdeCreateDataHandle(inst, source, 4, 2, nullptr, CF_TEXT, 0);  // bytes 3..6
  ASSERT_NE(h, nullptr);
  DWORD size = 0;
  const BYTE *p = DdeAccessData(h, &size);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(p[0], 3);
  EXPECT_TRUE(DdeUnaccessData(h));
  BYTE piece[] = {9, 9};
  EXPECT_EQ(DdeAddData(h, piece, 2, 7), h);  // grows to 9 bytes, the gap zero
  EXPECT_EQ(DdeGetData(h, nullptr, 0, 0), 9u);
  BYTE out[16] = {};
  // Nine bytes less the offset of 3 leave 6, so the result is what was copied and not the 16 the
  // buffer could take.
  EXPECT_EQ(DdeGetData(h, out, sizeof out, 3), 6u);
  const BYTE expected[] = {6, 0, 0, 0, 9, 9};
  // The lengths are given explicitly because the data contains zero bytes, at which a C string
  // comparison would stop.
  EXPECT_EQ(std::string(reinterpret_cast<char *>(out), 6), std::string(reinterpret_cast<const char *>(expected), 6));
  EXPECT_EQ(DdeGetData(h, out, 2, 0), 2u);
  // Offset 10 lies past the 9 bytes held. That is an error, not merely an empty read.
  EXPECT_EQ(DdeGetData(h, out, 2, 10), 0u);
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  EXPECT_TRUE(DdeFreeDataHandle(h));
  EXPECT_FALSE(DdeFreeDataHandle(h));
  EXPECT_EQ(DdeAccessData(h, &size), nullptr);
}

TEST_F(DdeHandlesTest, AnEmptyHandleFilledInPiecesAsTheClientLibraryDoes) {
  const DWORD inst = makeInstance();
  const DWORD total = 100000;
  HDDEDATA h = DdeCreateDataHandle(inst, nullptr, total, 0, hsz(inst, "Data"), RegisterClipboardFormatA("KX8"), 0);
  ASSERT_NE(h, nullptr);
  std::string piece(32768, '\0');
  // The 100000 bytes arrive as three pieces of 32768 and a last one of 1696.
  for (DWORD off = 0; off < total; off += 32768) {
    const DWORD n = std::min<DWORD>(32768, total - off);
    // The pattern repeats every 251 bytes, which doesn't divide the piece size. A piece stored at
    // another piece's offset would therefore show wrong values.
    for (DWORD i = 0; i < n; ++i) piece[i] = static_cast<char>((off + i) % 251);
    ASSERT_EQ(DdeAddData(h, reinterpret_cast<LPBYTE>(piece.data()), n, off), h);
  }
  DWORD size = 0;
  const BYTE *p = DdeAccessData(h, &size);
  ASSERT_EQ(size, total);
  // The last byte of the short final piece, 101. The next check reads 91 from inside the second
  // piece.
  EXPECT_EQ(p[99999], 99999 % 251);
  EXPECT_EQ(p[40000], 40000 % 251);
  DdeFreeDataHandle(h);
}

// Counts the releases of a block a handle took over, and remembers the block.
struct Released {
  int count = 0;
  void *bytes = nullptr;
  // Static, so it can be passed as a plain function pointer; the context argument brings back the
  // record to update.
  static void note(void *context, void *bytes) {
    auto *r = static_cast<Released *>(context);
    ++r->count;
    r->bytes = bytes;
  }
};

TEST_F(DdeHandlesTest, AHandleTakesOverTheCallersBytes) {
  const DWORD inst = makeInstance();
  BYTE block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  Released released;
  HDDEDATA h = winport_dde_adopt_data(inst, block, 6, Released::note, &released, CF_TEXT, 0);
  ASSERT_NE(h, nullptr);
  DWORD size = 0;
  EXPECT_EQ(DdeAccessData(h, &size), block);  // read where they lie
  EXPECT_EQ(size, 6u);
  BYTE two[] = {42, 43};
  // Bytes 1 and 2 lie within the 6 taken over, so nothing has to grow and the caller's block stays
  // in use.
  EXPECT_EQ(DdeAddData(h, two, 2, 1), h);  // written where they lie
  EXPECT_EQ(block[1], 42);
  EXPECT_EQ(released.count, 0);
  EXPECT_TRUE(DdeFreeDataHandle(h));
  EXPECT_EQ(released.count, 1);
  EXPECT_EQ(released.bytes, block);

  // Growing moves the bytes to a block of the layer's own and gives the caller's back at once.
  Released moved;
  h = winport_dde_adopt_data(inst, block, 4, Released::note, &moved, CF_TEXT, 0);
  ASSERT_NE(h, nullptr);
  BYTE tail[] = {9, 9, 9};
  // Writing 3 bytes at offset 5 needs 8, more than the 4 taken over. Byte 4 becomes part of the
  // data as zero, although the caller's block holds a 5 there.
  EXPECT_EQ(DdeAddData(h, tail, 3, 5), h);
  EXPECT_EQ(moved.count, 1);
  const BYTE *p = DdeAccessData(h, &size);
  ASSERT_EQ(size, 8u);
  EXPECT_NE(p, block);
  const BYTE expected[] = {1, 42, 43, 4, 0, 9, 9, 9};
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(p), 8),
            std::string(reinterpret_cast<const char *>(expected), 8));
  EXPECT_TRUE(DdeFreeDataHandle(h));
  // The block was given back when the data moved, so freeing the handle must not release it a
  // second time.
  EXPECT_EQ(moved.count, 1);

  // Refused: the bytes stay the caller's.
  Released refused;
  EXPECT_EQ(winport_dde_adopt_data(inst, block, 4, Released::note, &refused, CF_TEXT, 0x80), nullptr);
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  EXPECT_EQ(winport_dde_adopt_data(inst, block, 4, nullptr, nullptr, CF_TEXT, 0), nullptr);
  EXPECT_EQ(winport_dde_adopt_data(inst + 1000, block, 4, Released::note, &refused, CF_TEXT, 0), nullptr);
  // None of the refusals may call the release function, because the caller still owns the block
  // and would otherwise lose it twice.
  EXPECT_EQ(refused.count, 0);
}

TEST_F(DdeHandlesTest, AHandleWithoutSourceIsZeroAndFilledInPlace) {
  const DWORD inst = makeInstance();
  const DWORD total = 3 << 20;  // a block of its own pages
  HDDEDATA h = DdeCreateDataHandle(inst, nullptr, total, 0, nullptr, CF_TEXT, 0);
  ASSERT_NE(h, nullptr);
  DWORD size = 0;
  BYTE *p = DdeAccessData(h, &size);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(size, total);
  EXPECT_EQ(std::count(p, p + total, 0), static_cast<std::ptrdiff_t>(total));
  // Written through the accessed pointer and read back with DdeGetData, which shows that the
  // pointer leads to the handle's own bytes and not to a copy.
  p[total - 1] = 7;
  DdeUnaccessData(h);
  BYTE last = 0;
  EXPECT_EQ(DdeGetData(h, &last, 1, total - 1), 1u);
  EXPECT_EQ(last, 7);
  DdeFreeDataHandle(h);
}

TEST_F(DdeHandlesTest, DataArgumentsAreChecked) {
  const DWORD inst = makeInstance();
  EXPECT_EQ(DdeCreateDataHandle(inst, nullptr, 4, 0, nullptr, CF_TEXT, 0x80), nullptr);
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  EXPECT_EQ(DdeCreateDataHandle(12345, nullptr, 4, 0, nullptr, CF_TEXT, 0), nullptr);
  // A size that can't be provided is reported as a memory error, distinct from the invalid
  // parameter that the unknown flag gives above.
  EXPECT_EQ(DdeCreateDataHandle(inst, nullptr, 0x7FFFFFFF, 0, nullptr, CF_TEXT, 0), nullptr);
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_MEMORY_ERROR));
  HDDEDATA h = DdeCreateDataHandle(inst, nullptr, 0, 0, nullptr, CF_TEXT, HDATA_APPOWNED);
  ASSERT_NE(h, nullptr);
  // Preset to a nonzero value, so the 0 expected below must have been written by the call.
  DWORD size = 7;
  EXPECT_NE(DdeAccessData(h, &size), nullptr);  // an empty block still has an address
  EXPECT_EQ(size, 0u);
  // A null source is fine when creating a handle, but adding 3 bytes needs somewhere to read them
  // from.
  EXPECT_EQ(DdeAddData(h, nullptr, 3, 0), nullptr);
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  HSZ service = hsz(inst, "Svc");
  EXPECT_EQ(DdeNameService(inst, service, nullptr, DNS_REGISTER | DNS_UNREGISTER), nullptr);
  EXPECT_EQ(DdeNameService(inst, service, nullptr, DNS_FILTEROFF), nullptr);
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
  EXPECT_EQ(DdeNameService(inst, service, nullptr, DNS_UNREGISTER), nullptr);  // not registered
}

TEST_F(DdeHandlesTest, ClientOnlyInstancesCannotServe) {
  const DWORD inst = makeInstance(APPCMD_CLIENTONLY);
  EXPECT_EQ(DdeNameService(inst, hsz(inst, "Svc"), nullptr, DNS_REGISTER), nullptr);
  // The arguments are in order here; it is the kind of instance that rules the call out, hence a
  // usage error.
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_DLL_USAGE));
}

TEST_F(DdeHandlesTest, RegisteredFormatsHaveNames) {
  const UINT id = RegisterClipboardFormatA("KORVEX8");
  // Registered formats take ids from 0xC000 up, apart from predefined ones such as CF_TEXT.
  EXPECT_GE(id, 0xC000u);
  // Names match without regard to case, and the first spelling is the one reported below.
  EXPECT_EQ(RegisterClipboardFormatA("korvex8"), id);
  char name[16];
  EXPECT_EQ(GetClipboardFormatNameA(id, name, sizeof name), 7);
  EXPECT_STREQ(name, "KORVEX8");
  // As with string handles, a short buffer gets a cut name: three characters and the terminator.
  EXPECT_EQ(GetClipboardFormatNameA(id, name, 4), 3);
  // CF_TEXT is predefined and not registered, so it has no name to return.
  EXPECT_EQ(GetClipboardFormatNameA(CF_TEXT, name, sizeof name), 0);
}

}  // namespace
