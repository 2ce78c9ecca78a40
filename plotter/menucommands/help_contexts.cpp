/*
 * Translates menu commands, system commands and frame hit-test codes into help context numbers,
 * which kv_ShowCommandHelp then opens. The three lookups only compute a number and change no
 * state. They all use 0 for a missing context, and kv_ShowCommandHelp answers 0 with a message box
 * instead of help.
 */
#include "menucommands/help_contexts.h"

#include "framebase/configuration.h"
#include "toolbar/help_mode.h"
#include "support/command_ids.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/messages.h"
#include "documents/scale_type_names.h"
#include "support/help_contexts.h"

inline namespace kv_menucommands {

namespace {

// Both ends belong to the range, so a single command has the same number as first and last.
struct ContextRange {
  int first, last, context;
};

// Commands 4096..4751 with a help context; the others have none.
constexpr ContextRange kCommandContexts[] = {
    {4104, 4105, 0x4309}, {4106, 4106, 0x5300}, {4107, 4107, 0x5301}, {4110, 4110, 0x5004}, {4112, 4112, 0x5000},
    {4125, 4125, 0x4500}, {4126, 4126, 0x4310}, {4127, 4127, 0x4311}, {4128, 4128, 0x4312}, {4129, 4181, 0x4500},
    {4182, 4182, 0x5404}, {4183, 4183, 0x4C01}, {4184, 4184, 0x5401}, {4185, 4185, 0x4C00}, {4186, 4186, 0x5401},
    {4187, 4187, 0x4E01}, {4188, 4189, 0x5401}, {4190, 4190, 0x4605}, {4191, 4199, 0x5401}, {4200, 4200, 0x5801},
    {4201, 4215, 0x5401}, {4216, 4231, 0x5303}, {4232, 4236, 0x4702}, {4238, 4238, 0x4F01}, {4239, 4239, 0x4D01},
    {4240, 4241, 0x4F01}, {4242, 4242, 0x5312}, {4243, 4243, 0x4D09}, {4244, 4244, 0x4F01}, {4245, 4247, 0x430A},
    {4248, 4248, 0x4E02}, {4249, 4249, 0x4F01}, {4250, 4250, 0x4603}, {4251, 4251, 0x4F01}, {4252, 4252, 0x430F},
    {4253, 4253, 0x4F01}, {4254, 4254, 0x4702}, {4255, 4255, 0x4709}, {4256, 4261, 0x4F01}, {4262, 4265, 0x4C03},
    {4266, 4266, 0x4F01}, {4267, 4267, 0x4702}, {4268, 4268, 0x5209}, {4269, 4269, 0x4F01}, {4270, 4270, 0x4206},
    {4271, 4271, 0x4F01}, {4273, 4277, 0x4F01}, {4278, 4278, 0x5601}, {4279, 4279, 0x4207}, {4280, 4280, 0x4905},
    {4281, 4281, 0x4F07}, {4282, 4282, 0x4102}, {4283, 4283, 0x4700}, {4284, 4284, 0x4313}, {4285, 4285, 0x4902},
    {4286, 4286, 0x4405}, {4287, 4287, 0x4700}, {4288, 4288, 0x5003}, {4289, 4289, 0x4600}, {4290, 4290, 0x4801},
    {4291, 4291, 0x4608}, {4292, 4292, 0x4700}, {4293, 4293, 0x4609}, {4294, 4294, 0x4607}, {4295, 4295, 0x460A},
    {4296, 4296, 0x4D0A}, {4297, 4299, 0x4700}, {4300, 4300, 0x5800}, {4301, 4301, 0x5406}, {4302, 4302, 0x4205},
    {4303, 4303, 0x5316}, {4304, 4304, 0x5317}, {4305, 4305, 0x5318}, {4306, 4306, 0x4103}, {4307, 4307, 0x4700},
    {4308, 4308, 0x5802}, {4309, 4310, 0x4700}, {4311, 4312, 0x4900}, {4313, 4313, 0x4903}, {4314, 4314, 0x5304},
    {4315, 4318, 0x4900}, {4319, 4325, 0x5600}, {4326, 4326, 0x500D}, {4327, 4331, 0x5600}, {4338, 4339, 0x5600},
    {4341, 4354, 0x5701}, {4367, 4367, 0x470B}, {4702, 4751, 0x500F},
};

// Scale types not named here give 0, and so end in the box that says there is no help.
int ScaleOptionsContext(int scale) {
  switch (scale) {
    case kTripartiteScale: return kTripartiteHelpContext;
    case kGrainSizeScale: return kGrainSizeHelpContext;
    case kPolarScale: return kPolarHelpContext;
    case kBarChartScale: return kBarChartOptionsHelpContext;
    case kTriangleScale: return kTriangleHelpContext;
    default: return 0;
  }
}

}  // namespace

// The first two ids depend on the document and are settled before the table is searched, so a
// table range that covers them has no effect on them.
int kv_CommandHelpContext(int id, int kind, int scale) {
  if (id == IDM_SYMBOLS) return kind == 7 || kind == 9 ? 0x5320 : 0x5313;
  if (id == IDM_SCALEOPTIONS) return ScaleOptionsContext(scale);
  // These are the system command values in decimal, for example 61472 = 0xF020. They lie far above
  // the table's last id, 4751.
  switch (id) {
    case 61472: return 0x5308;  // SC_MINIMIZE
    case 61504: return 0x530A;  // SC_NEXTWINDOW
    case 61536: return 0x5306;  // SC_CLOSE
    case 61728: return 0x530B;  // SC_RESTORE
    default: break;
  }
  // The ranges do not overlap, so their order does not affect the result. In this loop 4130 falls
  // within 4129..4181 and gives 0x4500, while 4108 lies in a gap and ends at 0.
  for (const ContextRange &range : kCommandContexts)
    if (id >= range.first && id <= range.last) return range.context;
  return 0;
}

int kv_SystemCommandHelpContext(WPARAM command) {
  // Windows uses the low four bits of this wParam internally, so they are masked off before
  // comparing: 0xF012 becomes 0xF010, SC_MOVE, and gives 0x5309.
  switch (command & 0xFFF0) {
    case SC_RESTORE: return 0x530B;
    case SC_SIZE: return 0x530C;
    case SC_MOVE: return 0x5309;
    case SC_MINIMIZE: return 0x5308;
    case SC_MAXIMIZE: return 0x5307;
    case SC_NEXTWINDOW: return 0x530A;
    case SC_CLOSE: return 0x5306;
    case SC_TASKLIST: return 0x530D;
    default: return 0;
  }
}

int kv_FramePartHelpContext(int hit, bool maximised) {
  if (hit == HTCAPTION) return 0x5402;
  if (hit == HTMINBUTTON) return 0x4D06;
  // On a maximised window the same button restores the size, so it has a context of its own in
  // that state.
  if (hit == HTMAXBUTTON) return maximised ? 0x5203 : 0x4D03;
  // The hit-test codes of the four borders and four corners are consecutive, from HTLEFT to
  // HTBOTTOMRIGHT, and share one context.
  if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) return 0x530F;
  return 0;
}

void kv_ShowCommandHelp(HWND frame, int context) {
  // The mode ends before either path continues, so it is already off while the help or the modal
  // box is shown.
  kv_SetHelpMode(0);
  if (context != 0) {
    kv_ShowHelp(frame, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(context));
    return;
  }
  char text[256];
  kv_LoadStringText(113, text, sizeof text);
  kv_MessageBox(frame, text, g_AppTitle, MB_OK);
}

}  // namespace kv_menucommands
