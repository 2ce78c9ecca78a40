// The pointer held to a rectangle of the screen while a mouse mode runs its own loop (a zoom band, a marked range):
// the clip found before is put back when the mode ends, and lifted while a message the mode hands on is served, so
// that a menu, a dialog or a box opened meanwhile takes the clicks aimed at it.
#ifndef KORVEX_SUPPORT_CURSOR_CONFINEMENT_H
#define KORVEX_SUPPORT_CURSOR_CONFINEMENT_H

#include <winport.h>

inline namespace kv_support {

class CursorConfinement {
 public:
  // Saves the clip in force and confines the pointer to `clip` (screen pixels).
  explicit CursorConfinement(const RECT &clip);
  ~CursorConfinement() { End(); }
  CursorConfinement(const CursorConfinement &) = delete;
  CursorConfinement &operator=(const CursorConfinement &) = delete;

  // Translates and dispatches a message the mode does not use, the saved clip in force meanwhile.
  void Dispatch(const MSG &msg);
  // Puts the saved clip back; the confinement is over (a second call does nothing).
  void End();

 private:
  RECT saved_{};
  RECT clip_{};
  bool held_ = true;
};

}  // namespace kv_support

#endif
