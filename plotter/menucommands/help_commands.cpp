/*
 * Turns each Help menu id into one action: a help topic, a web address, the About box or a switch
 * of context-help mode. The result tells the caller whether the id was taken here, not whether the
 * action succeeded.
 */
#include "menucommands/help_commands.h"

#include "menucommands/about_box.h"
#include "support/command_ids.h"
#include "framebase/configuration.h"
#include "menucommands/forums_page.h"
#include "framebase/frame_state.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/help.h"
#include "support/launch.h"
#include "toolbar/help_mode.h"

inline namespace kv_menucommands {

namespace {

constexpr int kSupportTopic = 21504;
constexpr int kStartTopic = 20997, kStartTopicBeforePreferences = 20996, kOtherTopic = 18187;

}  // namespace

bool kv_HelpCommand(HWND frame, int id) {
  switch (id) {
    case IDM_HELPCONTENTS: kv_ShowHelp(frame, kv_Setup().HelpFile, kHelpContents, 0); return true;
    case IDM_SUPPORT: kv_ShowHelp(frame, kv_Setup().HelpFile, kHelpContext, kSupportTopic); return true;
    // The size includes the terminator; sizeof works here because the constant is an array, not a
    // pointer.
    case IDM_HOMEPAGE: kv_Launch(kHomePageAddress, sizeof kHomePageAddress); return true;
    case IDM_REGISTERFORUMS: kv_OpenForumsPage(); return true;
    case IDM_FORUMS: kv_Launch(kForumsAddress, sizeof kForumsAddress); return true;
    case IDM_ABOUT: kv_ShowAboutBox(frame); return true;
    // The topic depends on whether preferences were loaded: 20997 if so, 20996 otherwise.
    case IDM_HELPSTART:
      kv_ShowHelp(frame, kv_Setup().HelpFile, kHelpContext,
                  kv_Configuration().PrefsLoaded != 0 ? kStartTopic : kStartTopicBeforePreferences);
      return true;
    case IDM_HELPTOPIC: kv_ShowHelp(frame, kv_Setup().HelpFile, kHelpContext, kOtherTopic); return true;
    case IDM_CONTEXTHELP:
      // The command is a toggle. Leaving the mode needs no condition, while entering it goes
      // through the check for installed help.
      if (g_HelpMode == 1)
        kv_SetHelpMode(0);
      else
        kv_EnterHelpMode(frame);
      return true;
    default: return false;
  }
}

void kv_EnterHelpMode(HWND owner) {
  if (kv_HelpInstalled(owner)) kv_SetHelpMode(1);
}

}  // namespace kv_menucommands
