// The fixed virtual machine: a 1920 x 1080 screen at 96 dpi without a task bar (or the screen of the display the
// windows are shown on), the classic system colours and metrics, Windows 6.1. The same headless run always lays
// out and draws the same pixels.
#include <atomic>
#include <cstring>

#include "base/screen.h"
#include "winport/base.h"
#include "winport/sysinfo.h"

namespace {

// The fixed screen, used when no source is installed or the source returns false.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kCaptionHeight = 19;  // SM_CYCAPTION: caption bar plus its border line
constexpr int kFrame = 4;           // sizing frame
constexpr int kColorCount = 31;

// GetSysColor indexes this table directly, so the position of a row is its COLOR_ value. Rows must
// keep their order, and the unused slot 25 has to stay to keep the later ones in place. A row left
// out at the end would compile and read as 0, which is black.
constexpr COLORREF kSysColors[kColorCount] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // 25: unused slot
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

// Atomic because any thread may call the functions that read and write these two without a lock.
std::atomic<BOOL> g_fontSmoothing{TRUE};
std::atomic<wp::base::ScreenSource> g_screenSource{nullptr};

// Asks the source anew on each call and caches nothing, so a changed display shows in the next
// metric or work area. A source that returns false should leave the monitor fields alone, because
// the fallback sets just width, height and work. Its monitor count of 0 then means one monitor
// covering the screen.
wp::base::Screen screen() {
  wp::base::Screen s;
  // Loaded once, so the null test and the call use the same pointer even if setScreenSource runs
  // in between.
  const wp::base::ScreenSource source = g_screenSource;
  if (source && source(s)) return s;
  s.width = kScreenWidth;
  s.height = kScreenHeight;
  s.work = RECT{0, 0, kScreenWidth, kScreenHeight};
  return s;
}

}  // namespace

wp::base::Screen wp::base::currentScreen() { return screen(); }

namespace {

// Sizes that depend on the screen are worked out from one snapshot, so width, height and work area
// agree within a call. The other values are constants of the classic look.
int metric(int index) {
  const wp::base::Screen s = screen();
  const int workWidth = s.work.right - s.work.left, workHeight = s.work.bottom - s.work.top;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return s.width;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return s.height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 16;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXFULLSCREEN: return workWidth;
    // The client height of a maximised window without a menu: 1080 - 19 = 1061 on the fixed
    // screen.
    case SM_CYFULLSCREEN: return workHeight - kCaptionHeight;
    case SM_MOUSEPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    // The largest tracking size exceeds the screen by a frame on both sides plus 4: 1920 + 8 + 4 =
    // 1932 on the fixed screen.
    case SM_CXMAXTRACK: return s.width + 2 * kFrame + 4;
    case SM_CYMAXTRACK: return s.height + 2 * kFrame + 4;
    // A maximised window hangs its frame over the edges of the work area, hence one frame per
    // side: 1920 + 2 * 4 = 1928.
    case SM_CXMAXIMIZED: return workWidth + 2 * kFrame;
    case SM_CYMAXIMIZED: return workHeight + 2 * kFrame;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 15;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXMINIMIZED:
    case SM_CXMINSPACING: return 160;
    case SM_CYMINIMIZED:
    case SM_CYMINSPACING: return 24;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_NETWORK: return 1;
    case SM_ARRANGE: return 8;  // ARW_HIDE: minimised windows are hidden
    default: return 0;          // SM_DEBUG, SM_SWAPBUTTON, SM_XVIRTUALSCREEN, unknown indices
  }
}

// Builds the font that the non-client metrics report, with the weight as the one difference
// between captions and the rest.
LOGFONTA uiFont(LONG weight) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  // A negative height asks for the character height without internal leading, and 9 * 96 / 72
  // gives 12 pixels.
  lf.lfHeight = -12;  // 9 points at 96 dpi
  lf.lfWeight = weight;
  lf.lfCharSet = 1;  // DEFAULT_CHARSET
  std::strcpy(lf.lfFaceName, "Segoe UI");
  return lf;
}

}  // namespace

// Passing nullptr brings back the fixed screen.
void wp::base::setScreenSource(ScreenSource source) { g_screenSource = source; }

extern "C" {

int WINAPI GetSystemMetrics(int index) { return metric(index); }

// An index out of range gives 0, the same value as black, and sets no last error, so a caller
// cannot tell the two apart.
DWORD WINAPI GetSysColor(int index) { return index >= 0 && index < kColorCount ? kSysColors[index] : 0; }

// A handled action returns TRUE from inside the switch. Unknown actions and bad arguments break
// out of it and share the failure at the end. The last argument, the update flags, is ignored.
BOOL WINAPI SystemParametersInfoA(UINT action, UINT param, PVOID out, UINT) {
  switch (action) {
    case SPI_GETWORKAREA: {
      if (!out) break;
      *static_cast<RECT *>(out) = screen().work;
      return TRUE;
    }
    case SPI_GETNONCLIENTMETRICS: {
      auto *m = static_cast<NONCLIENTMETRICSA *>(out);
      // Two record sizes are accepted: the full one, and the shorter one that ends before
      // iPaddedBorderWidth, which older programs pass. The size must be given twice, in cbSize and
      // in param, and both must agree.
      if (!m ||
          (m->cbSize != sizeof(NONCLIENTMETRICSA) && m->cbSize != offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth)) ||
          param != m->cbSize)
        break;
      // Kept aside because the memset wipes cbSize too. Clearing by the caller's size rather than
      // sizeof keeps the write inside a short record, and leaves iPaddedBorderWidth at 0 in a full
      // one.
      const UINT size = m->cbSize;
      std::memset(m, 0, size);
      m->cbSize = size;
      m->iBorderWidth = 1;
      m->iScrollWidth = m->iScrollHeight = 16;
      m->iCaptionWidth = m->iCaptionHeight = 18;
      // Weight 700 is bold and 400 is normal.
      m->lfCaptionFont = uiFont(700);
      m->iSmCaptionWidth = 12;
      m->iSmCaptionHeight = 15;
      m->lfSmCaptionFont = uiFont(700);
      m->iMenuWidth = m->iMenuHeight = 18;
      m->lfMenuFont = m->lfStatusFont = m->lfMessageFont = uiFont(400);
      return TRUE;
    }
    case SPI_GETFONTSMOOTHING:
      if (!out) break;
      *static_cast<BOOL *>(out) = g_fontSmoothing;
      return TRUE;
    // The setting lives in this process and is read back by SPI_GETFONTSMOOTHING. Any nonzero
    // param is stored as TRUE.
    case SPI_SETFONTSMOOTHING: g_fontSmoothing = param ? TRUE : FALSE; return TRUE;
    default: break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

// Packs the major version into the low byte, the minor into the next and the build into the high
// word: 6, 1 and 7601 give 0x1DB10106. The values must match those in GetVersionExA.
DWORD WINAPI GetVersion(void) { return (7601u << 16) | (1u << 8) | 6u; }

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info) {
  // The caller states by the size field which of the two records it passed, so the field must be
  // set before the call.
  if (!info ||
      (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) && info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  const DWORD size = info->dwOSVersionInfoSize;
  std::memset(info, 0, size);
  info->dwOSVersionInfoSize = size;
  info->dwMajorVersion = 6;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 7601;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::strcpy(info->szCSDVersion, "Service Pack 1");
  // The extended fields lie beyond the end of the basic record, so they are written just when the
  // size shows there is room. Those not set here stay 0 from the memset.
  if (size == sizeof(OSVERSIONINFOEXA)) {
    auto *ex = reinterpret_cast<LPOSVERSIONINFOEXA>(info);
    ex->wServicePackMajor = 1;
    ex->wProductType = VER_NT_WORKSTATION;
  }
  return TRUE;
}

}  // extern "C"
