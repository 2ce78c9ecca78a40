/*
 * Joins the installers of the word groups into one function, so start-up code needs a single call
 * and no knowledge of the groups. No state is kept here: each installer registers its own words,
 * as kv_InstallContourWords does through kv_SetCommandHandler.
 */
#include "commandwords/command_words.h"

#include "commandwords/axis_words.h"
#include "commandwords/background_words.h"
#include "commandwords/clipboard_words.h"
#include "commandwords/contour_words.h"
#include "commandwords/curve_words.h"
#include "commandwords/data_words.h"
#include "commandwords/file_words.h"
#include "commandwords/label_words.h"
#include "commandwords/note_words.h"
#include "commandwords/picture_words.h"
#include "commandwords/placed_image_words.h"
#include "commandwords/plot_style_words.h"
#include "commandwords/point_label_words.h"
#include "commandwords/preference_words.h"
#include "commandwords/print_words.h"
#include "commandwords/program_words.h"
#include "commandwords/save_words.h"
#include "commandwords/scale_option_words.h"
#include "commandwords/stat_words.h"
#include "commandwords/style_words.h"
#include "commandwords/tick_words.h"
#include "commandwords/title_words.h"
#include "commandwords/view_words.h"

inline namespace kv_commandwords {

// The installers take no arguments and return nothing, so this call has no failure to report. A
// new group needs its header included above and its installer called here; without the call, its
// words get no handlers from this function.
void kv_InstallCommandWords() {
  kv_InstallAxisWords();
  kv_InstallBackgroundWords();
  kv_InstallClipboardWords();
  kv_InstallContourWords();
  kv_InstallCurveWords();
  kv_InstallDataWords();
  kv_InstallFileWords();
  kv_InstallLabelWords();
  kv_InstallNoteWords();
  kv_InstallPictureWords();
  kv_InstallPlacedImageWords();
  kv_InstallPlotStyleWords();
  kv_InstallPointLabelWords();
  kv_InstallPreferenceWords();
  kv_InstallPrintWords();
  kv_InstallProgramWords();
  kv_InstallSaveWords();
  kv_InstallScaleOptionWords();
  kv_InstallStatWords();
  kv_InstallStyleWords();
  kv_InstallTickWords();
  kv_InstallTitleWords();
  kv_InstallViewWords();
}

}  // namespace kv_commandwords
