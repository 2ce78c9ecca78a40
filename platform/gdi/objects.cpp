/*
 * Holds the stores for brushes, pens, fonts, palettes and regions, builds the stock objects, and
 * carries out the calls that describe or delete an object of any kind. A handle goes through
 * findObject, which gives the common GdiObject part and the kind; callers then switch on the kind
 * to reach the full record. DC states count their holds through retain and release, and
 * DeleteObject refuses an object while that count is above zero. The stock objects live in the
 * same stores as the others and differ by their stock flag. DeleteObject, GetObjectA and
 * UnrealizeObject hold gdiMutex from lookup to last use of the record, while findObject, retain
 * and release do not take it themselves.
 */
#include "gdi/objects.h"
#include "gdi/recording.h"

#include <algorithm>
#include <cstring>

#include "gdi/dc.h"
#include "winport/base.h"

namespace wp::gdi {

// Each store is a function-local static built on its first use, so code running during static
// initialization can already create objects.
HandleStore<Brush, HandleKind::Brush> &brushes() {
  static HandleStore<Brush, HandleKind::Brush> store;
  return store;
}
HandleStore<Pen, HandleKind::Pen> &pens() {
  static HandleStore<Pen, HandleKind::Pen> store;
  return store;
}
HandleStore<Font, HandleKind::Font> &fonts() {
  static HandleStore<Font, HandleKind::Font> store;
  return store;
}
HandleStore<Palette, HandleKind::Palette> &palettes() {
  static HandleStore<Palette, HandleKind::Palette> store;
  return store;
}
HandleStore<RegionObject, HandleKind::Region> &regions() {
  static HandleStore<RegionObject, HandleKind::Region> store;
  return store;
}

GdiMutex &gdiMutex() {
  static auto *m = new GdiMutex;  // never destroyed: GDI calls may come from static destructors
  return *m;
}

// The kind is written even when the result is nullptr, so callers must test the returned pointer
// before they rely on the kind.
GdiObject *findObject(const void *h, HandleKind *kind) {
  auto [k, object] = handles::findAny(handleId(h));
  if (kind) *kind = k;
  // Each case casts to the full record type first and lets the compiler convert that to GdiObject.
  // A new kind of object needs its own case here, or its handles will be reported as invalid.
  switch (k) {
    case HandleKind::Pen: return static_cast<Pen *>(object);
    case HandleKind::Brush: return static_cast<Brush *>(object);
    case HandleKind::Font: return static_cast<Font *>(object);
    case HandleKind::Bitmap: return static_cast<Bitmap *>(object);
    case HandleKind::Palette: return static_cast<Palette *>(object);
    case HandleKind::Region: return static_cast<RegionObject *>(object);
    default: return nullptr;
  }
}

// The count goes up once per hold, so an object held by a current state and one saved state stands
// at 2 and needs two releases before it can be deleted.
void retain(const void *h) {
  if (GdiObject *o = findObject(h)) ++o->selected;
}

// There is no floor at zero, so each release must match an earlier retain; an extra one would hide
// a real hold from DeleteObject.
void release(const void *h) {
  if (GdiObject *o = findObject(h)) --o->selected;
}

namespace {

// DC_PEN is the highest stock index, 19, which makes 20 slots. Index 9 belongs to no stock object
// and stays nullptr.
constexpr int kStockCount = DC_PEN + 1;

// The bitmap has a member of its own because GetStockObject has no index for it; it is reached
// through defaultBitmap.
struct StockTable {
  HGDIOBJ objects[kStockCount] = {};
  HBITMAP bitmap = nullptr;
};

// The flag is set before the move, since the store owns the record afterwards. It is what makes
// DeleteObject leave the object alone.
template <class T, class H, class Store>
H addStock(Store &store, std::unique_ptr<T> object) {
  object->stock = true;
  return store.template add<H>(std::move(object));
}

HBRUSH stockBrush(COLORREF color, UINT style = BS_SOLID, bool dcColor = false) {
  auto b = std::make_unique<Brush>();
  b->style = style;
  b->color = color;
  b->dcColor = dcColor;
  return addStock<Brush, HBRUSH>(brushes(), std::move(b));
}

HPEN stockPen(COLORREF color, DWORD style = PS_SOLID, bool dcColor = false) {
  auto p = std::make_unique<Pen>();
  p->style = style;
  p->color = color;
  p->dcColor = dcColor;
  return addStock<Pen, HPEN>(pens(), std::move(p));
}

HFONT stockFont(const char *face, LONG height, LONG weight, BYTE pitchAndFamily) {
  auto f = std::make_unique<Font>();
  f->lf.lfHeight = height;
  f->lf.lfWeight = weight;
  f->lf.lfCharSet = ANSI_CHARSET;
  f->lf.lfPitchAndFamily = pitchAndFamily;
  // At most LF_FACESIZE - 1 characters are copied, and lf starts zeroed, so the name ends in a
  // null even if it fills the field.
  std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
  return addStock<Font, HFONT>(fonts(), std::move(f));
}

// The twenty static colours of the default palette.
constexpr PALETTEENTRY kDefaultPalette[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};

// The lambda runs on the first call only. Both callers, stockObject and defaultBitmap, hold
// gdiMutex by then, so the stores are filled under the lock.
const StockTable &stock() {
  static StockTable *table = [] {
    auto *t = new StockTable;
    t->objects[WHITE_BRUSH] = stockBrush(RGB(255, 255, 255));
    t->objects[LTGRAY_BRUSH] = stockBrush(RGB(192, 192, 192));
    t->objects[GRAY_BRUSH] = stockBrush(RGB(128, 128, 128));
    t->objects[DKGRAY_BRUSH] = stockBrush(RGB(64, 64, 64));
    t->objects[BLACK_BRUSH] = stockBrush(RGB(0, 0, 0));
    t->objects[NULL_BRUSH] = stockBrush(0, BS_NULL);
    t->objects[DC_BRUSH] = stockBrush(RGB(255, 255, 255), BS_SOLID, true);
    t->objects[WHITE_PEN] = stockPen(RGB(255, 255, 255));
    t->objects[BLACK_PEN] = stockPen(RGB(0, 0, 0));
    t->objects[NULL_PEN] = stockPen(0, PS_NULL);
    t->objects[DC_PEN] = stockPen(RGB(0, 0, 0), PS_SOLID, true);
    t->objects[OEM_FIXED_FONT] = stockFont("Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    t->objects[ANSI_FIXED_FONT] = stockFont("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    t->objects[ANSI_VAR_FONT] = stockFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    t->objects[SYSTEM_FONT] = stockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    t->objects[DEVICE_DEFAULT_FONT] = stockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    t->objects[SYSTEM_FIXED_FONT] = stockFont("Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    // A negative height asks for a character height of 11 units, while the positive heights above
    // are cell heights, which include internal leading.
    t->objects[DEFAULT_GUI_FONT] = stockFont("MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    auto pal = std::make_unique<Palette>();
    pal->entries.assign(std::begin(kDefaultPalette), std::end(kDefaultPalette));
    t->objects[DEFAULT_PALETTE] = addStock<Palette, HPALETTE>(palettes(), std::move(pal));
    t->bitmap = addStock<Bitmap, HBITMAP>(bitmaps(), makeDeviceBitmap(1, 1, 1));
    return t;
  }();
  return *table;
}

}  // namespace

// An index out of range gives nullptr without setting an error, and so does the unassigned index 9
// inside the range.
HGDIOBJ stockObject(int index) {
  if (index < 0 || index >= kStockCount) return nullptr;
  std::lock_guard<GdiMutex> lock(gdiMutex());
  return stock().objects[index];
}

HBITMAP defaultBitmap() {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  return stock().bitmap;
}

namespace {

// Reports success without looking at the result of take, because DeleteObject has already found
// the handle under the same lock.
template <class T, HandleKind K>
BOOL destroy(HandleStore<T, K> &store, HGDIOBJ h) {
  store.take(h);
  return TRUE;
}

// A null dst asks for the size needed. A buffer that is too small gets nothing at all rather than
// a part, and a larger one is filled only up to full bytes.
int copyOut(void *dst, int size, const void *src, int full) {
  if (!dst) return full;
  if (size < full) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, src, full);
  return full;
}

int penObject(const Pen &p, int size, void *out) {
  // A pen from CreatePen answers with a LOGPEN. An extended pen answers with an EXTLOGPEN, unless
  // the buffer has exactly the size of a LOGPEN; a size query on it gets the EXTLOGPEN size.
  if (!p.extended || (out && size == int(sizeof(LOGPEN)))) {
    LOGPEN lp{p.style, {p.width, 0}, p.color};
    // LOGPEN knows only the basic line style, so the type, end cap and join bits are masked off.
    if (p.extended) lp.lopnStyle = p.style & PS_STYLE_MASK;
    return copyOut(out, size, &lp, sizeof lp);
  }
  const int n = static_cast<int>(p.userStyle.size());
  // The size is counted from the start of elpStyleEntry, which is declared with one element. With
  // no entries the answer is therefore shorter than sizeof(EXTLOGPEN).
  const int full = static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) + sizeof(DWORD) * n);
  // The buffer never gets smaller than the whole structure, so writing through e stays in bounds
  // when there are no entries.
  std::vector<uint8_t> buf(std::max<size_t>(full, sizeof(EXTLOGPEN)));
  auto *e = reinterpret_cast<EXTLOGPEN *>(buf.data());
  e->elpPenStyle = p.style;
  e->elpWidth = static_cast<DWORD>(p.width);
  e->elpBrushStyle = p.brushStyle;
  e->elpColor = p.color;
  e->elpHatch = p.hatch;
  e->elpNumEntries = static_cast<DWORD>(n);
  std::copy(p.userStyle.begin(), p.userStyle.end(), e->elpStyleEntry);
  return copyOut(out, size, e, full);
}

int bitmapObject(Bitmap &b, int size, void *out) {
  // This has to happen before the pointer is reported: the caller can then read the memory
  // directly, with no further call in which the clear could be done.
  if (b.dib && b.owesClear) b.payClear();  // the bits are handed out
  BITMAP bm{};
  bm.bmWidth = b.width;
  bm.bmHeight = b.height;
  bm.bmPlanes = 1;
  bm.bmBitsPixel = static_cast<WORD>(b.bpp);
  // Rows of a device bitmap are reported as padded to 16 bits: 10 pixels at 1 bit give (10 + 15) /
  // 16 * 2 = 2 bytes. A DIB reports its real stride.
  bm.bmWidthBytes = b.dib ? b.stride : ((b.width * b.bpp + 15) / 16) * 2;
  bm.bmBits = b.dib ? b.bits : nullptr;
  // A DIB section gives its longer record only if size has room for it, so a size query with c = 0
  // is answered with the size of a BITMAP.
  if (!b.dib || size < int(sizeof(DIBSECTION))) return copyOut(out, size, &bm, sizeof bm);
  DIBSECTION ds{};
  ds.dsBm = bm;
  ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
  ds.dsBmih.biWidth = b.width;
  // A positive height marks rows stored from the bottom up, a negative one rows stored from the
  // top down.
  ds.dsBmih.biHeight = b.bottomUp ? b.height : -b.height;
  ds.dsBmih.biPlanes = 1;
  ds.dsBmih.biBitCount = static_cast<WORD>(b.bpp);
  ds.dsBmih.biCompression = BI_RGB;
  ds.dsBmih.biSizeImage = static_cast<DWORD>(b.stride * b.height);
  ds.dsBmih.biClrUsed = static_cast<DWORD>(b.colors.size());
  return copyOut(out, size, &ds, sizeof ds);
}

}  // namespace

}  // namespace wp::gdi

using namespace wp;
using namespace wp::gdi;

extern "C" {

HGDIOBJ WINAPI GetStockObject(int i) { return stockObject(i); }

BOOL WINAPI DeleteObject(HGDIOBJ h) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  HandleKind kind;
  GdiObject *o = findObject(h, &kind);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Deleting a stock object counts as success but changes nothing.
  if (o->stock) return TRUE;
  // Holds of saved DC states count as well as current ones. Bitmaps also carry selectedIn, which
  // is checked on its own.
  if (o->selected > 0 || (kind == HandleKind::Bitmap && static_cast<Bitmap *>(o)->selectedIn)) {
    SetLastError(ERROR_BUSY);
    return FALSE;
  }
  // The notice goes out while the record still exists, because the switch below removes it from
  // its store.
  notifyObjectDeleted(h);
  switch (kind) {
    case HandleKind::Pen: return destroy(pens(), h);
    case HandleKind::Brush: return destroy(brushes(), h);
    case HandleKind::Font: return destroy(fonts(), h);
    case HandleKind::Bitmap: return destroy(bitmaps(), h);
    case HandleKind::Palette: return destroy(palettes(), h);
    case HandleKind::Region: return destroy(regions(), h);
    default: return FALSE;
  }
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  HandleKind kind;
  GdiObject *o = findObject(h, &kind);
  if (!o || kind == HandleKind::Region) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // Sizes of zero or less must stop here: the font case hands the smaller of c and the structure
  // size to memcpy, where a negative value would turn into a huge one.
  if (pv && c <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  switch (kind) {
    case HandleKind::Pen: return penObject(*static_cast<Pen *>(o), c, pv);
    case HandleKind::Brush: {
      const auto *b = static_cast<Brush *>(o);
      LOGBRUSH lb{b->style, b->color, static_cast<ULONG_PTR>(b->hatch)};
      return copyOut(pv, c, &lb, sizeof lb);
    }
    case HandleKind::Font: {  // a font answers with as much of its LOGFONTA as the buffer takes
      // Unlike copyOut, a short buffer is no error here: with c = 20 the first 20 bytes are copied
      // and 20 is returned.
      const int n = pv ? std::min<int>(c, sizeof(LOGFONTA)) : sizeof(LOGFONTA);
      if (pv) std::memcpy(pv, &static_cast<Font *>(o)->lf, n);
      return n;
    }
    case HandleKind::Bitmap: return bitmapObject(*static_cast<Bitmap *>(o), c, pv);
    case HandleKind::Palette: {
      // A palette answers with its number of entries as a WORD; the entries themselves come from
      // GetPaletteEntries.
      const WORD n = static_cast<WORD>(static_cast<Palette *>(o)->entries.size());
      return copyOut(pv, c, &n, sizeof n);
    }
    default: return 0;
  }
}

BOOL WINAPI UnrealizeObject(HGDIOBJ h) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  HandleKind kind;
  if (!findObject(h, &kind) || (kind != HandleKind::Brush && kind != HandleKind::Palette)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;  // brush origins apply at every fill and palettes resolve at every draw: nothing is cached
}

}  // extern "C"
