/*
 * Runs the MDI child window that shows one document, with the document's number kept in the
 * window's own extra words. A paint copies the cached bitmap when it still fits the client area;
 * otherwise it draws the document into a new bitmap that later paints reuse. Closing goes through
 * the close query, which asks about unsaved changes and then either releases the document's slot
 * or empties the last document and keeps its window. Left-button and move messages go to the
 * handlers in document_window_mouse, and a message not finished here falls through to
 * DefMDIChildProcA.
 */
#include "frame/document_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "commands/active_document.h"
#include "mouse/note_popup.h"
#include "dde/dde_server.h"
#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "documents/plot_bitmap.h"
#include "files/document_file.h"
#include "framebase/configuration.h"
#include "menucommands/context_menus.h"
#include "frame/document_window_mouse.h"
#include "frame/frame_window.h"
#include "menucommands/help_contexts.h"
#include "menucommands/menu_update.h"
#include "painter/draw_to_dc.h"
#include "preferences/preference_values.h"
#include "documents/drawing_settings.h"
#include "framebase/frame_state.h"
#include "framebase/program_state.h"
#include "support/help.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/status_bar.h"
#include "support/window_calls.h"
#include "surface4d/widen_extents.h"
#include "text/note_chain.h"
#include "text/notes.h"
#include "undo/undo.h"

inline namespace kv_frame {

namespace {

int DocumentOf(HWND window) { return static_cast<int>(GetWindowLongA(window, kWordDocument)); }

// The document window's document when its number is in range and it has a record; 0 otherwise.
int LiveDocument(HWND window) {
  const int n = DocumentOf(window);
  return kv_Document(n) != nullptr ? n : 0;
}

// The size word describes the bitmap being freed, so both are reset together; the next paint then
// finds no bitmap and draws again.
void DropCache(HWND window, int n) {
  kv_FreePlotBitmap(n);
  SetWindowLongA(window, kWordBitmapSize, 0);
}

// For an MDI child, lpCreateParams points at the MDICREATESTRUCT, and the low word of its lParam
// carries the document number. Without that structure the window takes document 1.
LRESULT Create(HWND window, LPARAM lparam) {
  int n = 1;
  const auto *create = reinterpret_cast<const CREATESTRUCTA *>(lparam);
  if (create != nullptr && create->lpCreateParams != nullptr)
    n = LOWORD(static_cast<const MDICREATESTRUCTA *>(create->lpCreateParams)->lParam);
  SetWindowLongA(window, kWordDocument, n);
  // Makes the window's first handled WM_MDIACTIVATE clear this word instead of updating the menus.
  SetWindowLongA(window, kWordSkipMenuUpdate, 1);
  // The number also indexes the window and undo tables, so it is checked before either is written;
  // a reused number starts with an empty undo book.
  if (n >= 1 && n <= kMaxDocuments) {
    g_DocumentWindows[n] = window;
    kv_UndoHistory().UndoBooks[n] = UndoBook{};
  }
  if (PlotDocument *doc = kv_Document(n))
    for (int c = 1; c <= kMaxCurves; ++c) doc->AdviseCurveChanged[c] = 0;
  return 0;
}

// Decides whether a paint can be left to default processing, which validates the window without
// drawing. A document with an output window is always painted, even when minimised. Otherwise the
// paint is skipped behind another maximised document, during a close of everything when no bitmap
// is cached, and while the frame or this window is minimised. The caller must have checked that
// document n has a record.
bool SkipPaint(HWND window, int n) {
  const PlotDocument &doc = *kv_Document(n);
  if (doc.OutputWindow != 0) return false;
  if (g_ActiveDocument != n && kv_WindowExists(g_DocumentWindows[g_ActiveDocument]) &&
      IsZoomed(g_DocumentWindows[g_ActiveDocument]))
    return true;
  if (kv_Program().ClosingAll != 0 && doc.Settled.PlotBitmap == 0) return true;
  return (g_FrameWindow != nullptr && IsIconic(g_FrameWindow)) || IsIconic(window);
}

// A negative bkColor selects the system window colour. Both branches create a new brush, so the
// caller has to delete it.
HBRUSH BackgroundBrush(const PlotDocument &doc) {
  return doc.bkColor < 0 ? CreateSolidBrush(GetSysColor(COLOR_WINDOW)) : CreateSolidBrush(doc.bkColor);
}

// Why the drawing failed, in a box over the frame once the paint is done; the paints the box brings about while it
// is open say nothing more.
void ReportDrawing(const std::string &failure) {
  static bool reporting = false;
  if (failure.empty() || reporting) return;
  reporting = true;
  kv_ReportMessage(g_FrameWindow, failure.c_str(), nullptr, MB_ICONEXCLAMATION | MB_OK);
  reporting = false;
}

// Renders document n into a new 32-bit DIB section of the target size, copies it to the target and keeps it as the
// cached bitmap; without a DIB section, draws straight into the target (nothing cached, so the next paint draws
// again). An empty document is not drawn: the erased background stays. A drawing that fails is reported after the
// paint.
void Render(HWND window, int n, HDC target, const RECT &target_rect, int width, int height, const RECT &client) {
  ProgramCursors &cursors = kv_Cursors();
  PlotDocument &doc = *kv_Document(n);
  if (doc.NumCurves < 1) return;
  // The current cursor is saved here and written back at the end, so a change made to it during
  // the drawing does not outlast the paint.
  HCURSOR saved_cursor = cursors.CurrentCursor;
  SetCursor(cursors.WaitCursor);
  kv_FindDrawnExtents(n);
  std::string failure;
  if (doc.NumCurves >= 1) {
    HDC memory = CreateCompatibleDC(target);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HBITMAP bitmap = CreateDIBSection(target, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    HBRUSH brush = BackgroundBrush(doc);
    if (bitmap != nullptr) {
      // Paint calls Render only when no bitmap is cached, so this handle replaces none that would
      // still need freeing. From here on the document keeps the bitmap, which is why it is not
      // deleted below.
      doc.Settled.PlotBitmap = kv_HandleId(bitmap);
      HGDIOBJ old = SelectObject(memory, bitmap);
      RECT area{0, 0, width, height};
      FillRect(memory, &area, brush);
      kv_DrawDocumentToDC(kv_MakeDrawRequest(n, memory, memory, area, DrawPurpose::Window), nullptr, nullptr, &failure);
      if (doc.OutputWindow != 0)
        BitBlt(target, target_rect.left, target_rect.top, width, height, memory, 0, 0, SRCCOPY);
      else
        BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      // Packs the client size, width in the low word and height in the high word, for Paint to
      // compare. A client area of 800 by 600 gives 600 * 65536 + 800 = 39322400.
      SetWindowLongA(window, kWordBitmapSize, (client.right & 0xFFFF) | (client.bottom << 16));
      // A bitmap can be selected into only one DC at a time, so it is taken out here before Paint
      // selects it into a DC of its own.
      SelectObject(memory, old);
    } else {
      FillRect(target, &target_rect, brush);
      kv_DrawDocumentToDC(kv_MakeDrawRequest(n, target, target, target_rect, DrawPurpose::Window), nullptr, nullptr,
                          &failure);
      SetWindowLongA(window, kWordBitmapSize, 0);
    }
    DeleteObject(brush);
    DeleteDC(memory);
  }
  cursors.CurrentCursor = saved_cursor;
  SetCursor(cursors.CurrentCursor);
  ReportDrawing(failure);
}

// The cached-bitmap paint: blit the cache, or render it first.
LRESULT Paint(HWND window, WPARAM wparam, LPARAM lparam) {
  const int n = LiveDocument(window);
  if (n == 0 || SkipPaint(window, n)) return DefMDIChildProcA(window, WM_PAINT, wparam, lparam);
  PlotDocument &doc = *kv_Document(n);
  HWND output = doc.OutputWindow != 0 ? kv_HandleFrom<HWND>(doc.OutputWindow) : nullptr;
  if (output != nullptr && !IsWindow(output)) {
    // A paint target that is gone (a client's window handle) is forgotten, never drawn into.
    doc.OutputWindow = 0;
    output = nullptr;
  }
  RECT client{};
  GetClientRect(window, &client);
  // The size is compared only when the window itself is the target. A mismatch frees the bitmap,
  // and the test of PlotBitmap below then leads to a new drawing.
  if (doc.Settled.PlotBitmap != 0 && output == nullptr) {
    const LONG size = GetWindowLongA(window, kWordBitmapSize);
    if ((size & 0xFFFF) != client.right || ((size >> 16) & 0xFFFF) != client.bottom) DropCache(window, n);
  }
  PAINTSTRUCT ps{};
  if (doc.Settled.PlotBitmap != 0) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, kv_HandleFrom<HGDIOBJ>(doc.Settled.PlotBitmap));
    BITMAP info{};
    GetObjectA(kv_HandleFrom<HGDIOBJ>(doc.Settled.PlotBitmap), sizeof info, &info);
    if (output != nullptr) {
      HDC dc = GetDC(output);
      BitBlt(dc, doc.OutputRect.left, doc.OutputRect.top, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
      ReleaseDC(output, dc);
      // Nothing is drawn between these two calls, but they validate the update region; without
      // them Windows would keep sending WM_PAINT for this window although the picture went to the
      // output window.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
    } else {
      HDC dc = BeginPaint(window, &ps);
      BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
      EndPaint(window, &ps);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    return 0;
  }
  // The painted document is made active only while it is drawn. Putting the previous number back
  // keeps the repaint of a background window from changing the user's active document.
  const int previous = g_ActiveDocument;
  g_ActiveDocument = n;
  if (output != nullptr) {
    BeginPaint(window, &ps);
    EndPaint(window, &ps);
    const RECT &r = doc.OutputRect;
    HDC dc = GetDC(output);
    Render(window, n, dc, r, r.right - r.left, r.bottom - r.top, client);
    ReleaseDC(output, dc);
  } else {
    HDC dc = BeginPaint(window, &ps);
    Render(window, n, dc, client, client.right, client.bottom, client);
    EndPaint(window, &ps);
  }
  g_ActiveDocument = previous;
  return 0;
}

// The last open document stays: it is emptied and set up as a new document.
void EmptyLastDocument(HWND window, int n) {
  // Called when the slot was not released, so the window stays open around an empty document. An
  // out-of-range number or a lost record is reported and nothing is touched.
  PlotDocument *doc = kv_Document(n);
  if (n < 1 || n > kMaxDocuments || doc == nullptr) {
    kv_ReportMessage(g_FrameWindow, n < 1 || n > kMaxDocuments
                                        ? "Invalid DocNum at WM_CLOSE. Please contact developer."
                                        : "Wiped out data structure for only open document. Please contact developer.");
    return;
  }
  kv_DeleteAllNotes(n);
  DropCache(window, n);
  // The pop-up's handle is read from the record, so the window is destroyed before the record is
  // cleared.
  if (doc->PointLabelPopupWindow != 0) {
    kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(doc->PointLabelPopupWindow));
    doc->PointLabelPopupWindow = 0;
  }
  kv_ClearDocument(*doc);
  kv_InitNewDocument(n, 0);
  kv_DeleteCurvePalette(*doc);
  // Reset after the clearing and the new set-up, so that neither can leave the empty document
  // marked as changed.
  doc->Changed = 0;
  kv_UpdateMenus();
  InvalidateRect(window, nullptr, TRUE);
}

// Returns 1 when the window may go and 0 when it must stay, which happens if the user cancels, if
// a save fails, or if the last document is merely emptied. When everything is closing, the window
// goes whatever the slot call returned.
LRESULT CloseQuery(HWND window, bool closing_all) {
  if (kv_ConfirmCloseDocument(window) == 0) return 0;
  const int n = DocumentOf(window);
  g_ActiveDocument = n;
  kv_UndoPurgeFiles(n);
  const int released = kv_OpenDocumentSlot(closing_all ? kSlotCloseAlways : kSlotClose, n);
  kv_DdeEndConversationsOf(n, closing_all);
  if (released != 0 || closing_all) {
    if (n >= 1 && n <= kMaxDocuments) g_DocumentWindows[n] = nullptr;
    g_ActiveDocument = 0;
    kv_UpdateMenus();
    return 1;
  }
  EmptyLastDocument(window, n);
  return 0;
}

// Windows sends this message to both the window losing activation and the one gaining it, with the
// same parameters. Switching from document 1 to document 2 therefore sets the active document to 2
// twice, which does no harm. With no window losing activation, wparam is 0 and nothing is done.
LRESULT MdiActivate(HWND window, WPARAM wparam, LPARAM lparam) {
  HWND activated = reinterpret_cast<HWND>(lparam);
  if (wparam == 0 || activated == nullptr) return 0;
  g_ActiveDocument = DocumentOf(activated);
  kv_RedrawStatusField();
  // The word read is that of the window receiving the message, which may be the one being
  // deactivated.
  if (GetWindowLongA(window, kWordSkipMenuUpdate) < 1)
    kv_UpdateMenus();
  else
    SetWindowLongA(window, kWordSkipMenuUpdate, 0);
  SendMessageA(activated, WM_QUERYNEWPALETTE, 0, 0);
  return 0;
}

// Realises the document's palette (else the program's default) in the foreground; the previous palette goes back
// as background. Returns the number of entries the first realisation changed.
LRESULT QueryNewPalette(HWND window, int n) {
  const PlotDocument *doc = kv_Document(n);
  HPALETTE palette = doc->Palette != 0 ? kv_HandleFrom<HPALETTE>(doc->Palette) : kv_DrawingSettings().DefaultPalette;
  HDC dc = GetDC(window);
  HPALETTE previous = SelectPalette(dc, palette, FALSE);
  const UINT changed = RealizePalette(dc);
  if (previous != nullptr) SelectPalette(dc, previous, TRUE);
  RealizePalette(dc);
  ReleaseDC(window, dc);
  // GDI_ERROR is the largest unsigned value, so it has to be excluded or a failed realisation
  // would count as a huge change. Only a real change of entries calls for a repaint.
  if (changed != 0 && changed != GDI_ERROR) InvalidateRect(window, nullptr, TRUE);
  return changed == GDI_ERROR ? 0 : static_cast<LRESULT>(changed);
}

}  // namespace

// Makes the window's document active even when no question is asked. Cancel keeps the window and
// No lets it close; otherwise the file is written, and the window may close only if written comes
// back as at least 1.
int kv_ConfirmCloseDocument(HWND window) {
  g_ActiveDocument = DocumentOf(window);
  PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (g_ActiveDocument <= 0 || doc == nullptr) return 1;
  // Commands run for a client ask nobody, nor does a program nobody sees: their closes (the program's end among them)
  // do not prompt.
  if (g_Preferences.SavePrompt == 0 || kv_BoxesLogged() || doc->Changed == 0 || doc->NumCurves <= 0) return 1;
  char title[4096] = "";
  GetWindowTextA(window, title, sizeof title);
  char message[4096];
  std::snprintf(message, sizeof message,
                "%s has changed.  Do you want to save the changes in a KORVEX file?\r\rNote: If you never want to "
                "be prompted to save a changed file, uncheck the \"Prompt to save changed plots\" option under "
                "Options>General.",
                title);
  const int answer = kv_MessageBox(window, message, g_AppTitle, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return 0;
  if (answer == IDNO) return 1;
  int written = 0;
  kv_WriteDocumentFile(g_FrameWindow, g_ActiveDocument, 1, written, doc->SavedCompressed);
  return written < 1 ? 0 : 1;
}

BOOL CALLBACK kv_DropOtherBitmapsEnumProc(HWND window, LPARAM keep) {
  const int n = DocumentOf(window);
  // EnumChildWindows also visits the children of the document windows, such as note buttons, whose
  // first word means something else; the parent test limits the work to direct children of the MDI
  // client.
  if (n > 0 && n != static_cast<int>(keep) && GetParent(window) == g_MdiClient) DropCache(window, n);
  return TRUE;
}

// A click on a note's push button: help in help mode, else the note's pop-up. False for any other command.
bool NoteButtonCommand(HWND window, WPARAM wparam, LPARAM lparam) {
  if (LOWORD(wparam) != kNoteButtonId) return false;
  const PlotDocument *doc = kv_Document(DocumentOf(window));
  uint32_t note = 0;
  if (doc != nullptr)
    kv_ForEachNote(*doc, [&](const NoteRecord &record, uint32_t handle) {
      if (kv_HandleFrom<HWND>(record.ButtonWindow) == reinterpret_cast<HWND>(lparam)) note = handle;
    });
  if (note == 0) return false;
  if (g_HelpMode != 0) {
    g_HelpMode = 0;
    kv_ShowCommandHelp(g_FrameWindow, 17154);
  } else if (HIWORD(wparam) == BN_CLICKED) {
    kv_OpenNotePopup(window, DocumentOf(window), note);
  }
  return true;
}

// Document n must have a record. An ExtentsState of 1 or more leaves the extents as they are.
void kv_FindDrawnExtents(int n) {
  kv_SetVisibleCurveRange(n);
  if (kv_Document(n)->ExtentsState < 1) kv_WidenEqualExtents(n);
}

LRESULT CALLBACK kv_KorvexDocWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: return Create(window, lparam);
    case WM_COMMAND:
      if (NoteButtonCommand(window, wparam, lparam)) return 1;
      break;
    case WM_PAINT: return Paint(window, wparam, lparam);
    // With a cached bitmap the coming paint covers the client area, so erasing first would only
    // cause flicker. Without one the default erase must run, because Render draws nothing for an
    // empty document and relies on that background.
    case WM_ERASEBKGND: {
      const int n = LiveDocument(window);
      if (n != 0 && kv_Document(n)->NumCurves >= 1 && kv_Program().ClosingAll == 0 &&
          kv_Document(n)->Settled.PlotBitmap != 0)
        return 1;
      break;
    }
    case WM_SIZE:
      // Minimising the frame is not a real change of size, so the preserved scale survives it. The
      // message still goes on to DefMDIChildProcA, which needs it to keep the MDI state right.
      if (g_FrameWindow == nullptr || !IsIconic(g_FrameWindow)) {
        if (PlotDocument *doc = kv_Document(DocumentOf(window))) {
          doc->PreserveScale = 0;
          doc->Settled.PreservedScale = 0.0;
        }
        InvalidateRect(window, nullptr, TRUE);
      }
      break;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are used by Windows itself and are masked off. In
      // help mode the commands that open the system menu pass, so an item can still be picked; the
      // others are swallowed, with or without a help text.
      if (g_HelpMode != 0 && (wparam & 0xFFF0) != SC_MOUSEMENU && (wparam & 0xFFF0) != SC_KEYMENU) {
        const int context = kv_SystemCommandHelpContext(wparam);
        if (context != 0) kv_ShowCommandHelp(g_FrameWindow, context);
        return 0;
      }
      // Restoring from maximised brings other documents back into view, so their bitmaps are
      // dropped and drawn anew; the active document keeps its own until Paint checks its size.
      if ((wparam & 0xFFF0) == SC_RESTORE && g_MdiClient != nullptr)
        EnumChildWindows(g_MdiClient, kv_DropOtherBitmapsEnumProc, g_ActiveDocument);
      break;
    case WM_NCLBUTTONDOWN:
      if (g_HelpMode != 0) {
        const int hit = static_cast<int>(wparam);
        // The hit codes from HTLEFT to HTBOTTOMRIGHT are consecutive, 10 to 17, and cover the
        // borders and corners. The maximise button has a different help text while the window is
        // maximised, since it then restores.
        const int context = hit == HTCAPTION                        ? 21506
                            : hit == HTMINBUTTON                    ? 19718
                            : hit == HTMAXBUTTON                    ? (IsZoomed(window) ? 20995 : 19715)
                            : hit >= HTLEFT && hit <= HTBOTTOMRIGHT ? 21263
                                                                    : 0;
        if (context != 0) {
          kv_ShowCommandHelp(g_FrameWindow, context);
          return 0;
        }
      }
      break;
    case WM_GETMINMAXINFO: {
      auto *info = reinterpret_cast<MINMAXINFO *>(lparam);
      // With frame and child both maximised, the tracking limit must not be narrower than the
      // maximised width, or the child could not reach it. Only the width is raised.
      if (g_FrameWindow != nullptr && IsZoomed(g_FrameWindow) && IsZoomed(window) &&
          info->ptMaxTrackSize.x < info->ptMaxSize.x) {
        info->ptMaxTrackSize.x = info->ptMaxSize.x;
        return 0;
      }
      break;
    }
    case WM_MENUSELECT:
      // A high word of 0xFFFF means that the menu was closed, so the status text is cleared.
      if (HIWORD(wparam) == 0xFFFF) {
        kv_FrameMenus().MenuOpen = 0;
        kv_ShowStatusString(0);
      } else {
        kv_FrameMenus().MenuOpen = 1;
        const bool popup = (HIWORD(wparam) & MF_POPUP) != 0;
        const bool system = (HIWORD(wparam) & MF_SYSMENU) != 0;
        // For a submenu the low word is a position, not a command id, so a fixed id is used
        // instead. The signed cast extends system commands: SC_CLOSE, 0xF060, becomes -4000 and is
        // passed on as 0xFFFFF060.
        kv_ShowStatusString(static_cast<UINT>(popup ? (system ? 8193 : 0) : static_cast<int16_t>(LOWORD(wparam))));
      }
      break;
    case WM_SETCURSOR:
      if (kv_SetProgramCursor(lparam)) return 0;
      break;
    case WM_MDIACTIVATE: return MdiActivate(window, wparam, lparam);
    case WM_QUERYNEWPALETTE:
      if (const int n = LiveDocument(window)) return QueryNewPalette(window, n);
      break;
    case WM_MOUSEMOVE:
      if (kv_DocumentMouseMove(window)) return 0;
      break;
    case WM_LBUTTONDOWN:
      if (kv_DocumentLeftDown(window)) return 0;
      break;
    case WM_LBUTTONUP:
      if (kv_DocumentLeftUp(window)) return 0;
      break;
    case WM_RBUTTONDOWN:
      if (kv_DocumentRightDown(window, lparam)) return 0;
      break;
    case WM_LBUTTONDBLCLK:
      if (kv_DocumentDoubleClick(window)) return 0;
      break;
    case WM_MOUSEWHEEL:
      // A turn of the wheel while the middle button is down is ignored; other turns are left to
      // the frame.
      if ((LOWORD(wparam) & MK_MBUTTON) != 0) return 0;
      if (g_FrameWindow != nullptr) SendMessageA(g_FrameWindow, message, wparam, lparam);
      return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION: {
      // The query releases the document before default processing destroys the window. A result
      // below 1 stops a WM_CLOSE and, for WM_QUERYENDSESSION, refuses the end of the session.
      if (SendMessageA(window, kDocumentCloseQuery, 0, 0) < 1) return 0;
      // Read now, because after a WM_CLOSE the window no longer exists to be asked.
      const int n = DocumentOf(window);
      const LRESULT result = DefMDIChildProcA(window, message, wparam, lparam);
      if (n >= 1 && n <= kMaxDocuments) g_DocumentWindows[n] = nullptr;
      return result;
    }
    case WM_DESTROY: {
      const int n = DocumentOf(window);
      kv_FreePlotBitmap(n);
      // A window destroyed without its close query (a poke that failed) releases its document and its undo
      // history here.
      if (n >= 1 && n <= kMaxDocuments && g_DocumentWindows[n] == window) {
        g_DocumentWindows[n] = nullptr;
        kv_UndoPurgeFiles(n);
        kv_OpenDocumentSlot(kSlotCloseAlways, n);
        if (g_ActiveDocument == n) g_ActiveDocument = 0;
      }
      return 0;
    }
    case kDocumentCloseQuery: return CloseQuery(window, wparam >= 1);
  }
  return DefMDIChildProcA(window, message, wparam, lparam);
}

}  // namespace kv_frame
