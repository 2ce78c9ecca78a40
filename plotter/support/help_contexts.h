// The help contexts of the program's dialogs and boxes: the topic the help viewer opens from each one's Help button,
// F1 or context help. Each is named here once; a dialog holds its context while it is open (HelpContextScope, or
// kv_OpenOptionDialog's help context).
#ifndef KORVEX_SUPPORT_HELP_CONTEXTS_H
#define KORVEX_SUPPORT_HELP_CONTEXTS_H

inline namespace kv_support {

// Message boxes and the small dialogs opened over a command (a curve to pick, a value or limits to type).
constexpr int kSmallDialogHelpContext = 0x4404;
constexpr int kMessageBoxHelpContext = kSmallDialogHelpContext;
constexpr int kPickCurveHelpContext = kSmallDialogHelpContext;
constexpr int kHideHelpContext = kSmallDialogHelpContext;
constexpr int kReadOnlyHelpContext = 0x5200;

// Files, windows and printing.
constexpr int kGetHelpContext = 0x4705;
constexpr int kSaveDialogHelpContext = 0x4706;
constexpr int kSaveAsHelpContext = 0x4707;
constexpr int kSaveHelpContext = 0x4708;
constexpr int kNewWindowHelpContext = 0x4E00;
constexpr int kScrollBarHelpContext = 0x5305;
constexpr int kPageSetupHelpContext = 0x5000;
constexpr int kPrintHelpContext = 0x5004;
constexpr int kMultipleHelpId = 0x12500;  // What's-This help of Print's "multiple" control
constexpr int kToolbarHelpContext = 0x4305;
constexpr int kGeneralOptionsHelpContext = 0x470A;
constexpr int kCopyDimsHelpContext = 0x4312;

// Plot options.
constexpr int kExtentsHelpContext = 0x4D01;
constexpr int kMultipleAxesHelpContext = 0x4D09;
constexpr int kContourHelpContext = 0x430F;
constexpr int kScatterHelpContext = 0x5315;
constexpr int kNumberFormatsHelpContext = 0x4E02;
constexpr int kBarChartOptionsHelpContext = 0x531A;
constexpr int kGrainSizeHelpContext = 0x531B;
constexpr int kPolarHelpContext = 0x531C;
constexpr int kTripartiteHelpContext = 0x531D;
constexpr int kTriangleHelpContext = 0x531E;
constexpr int kBoxWhiskerHelpContext = 0x4203;
constexpr int kBoxWhiskerAttributesHelpContext = 0x4204;
constexpr int kDotGraphHelpContext = 0x4413;
constexpr int kGroupSummaryHelpContext = 0x4F03;
constexpr int kScanHelpContext = 0x5304;

// Styles.
constexpr int kBubbleOptionsHelpContext = 0x4206;
constexpr int kFillHelpContext = 0x4603;
constexpr int kOhlcHelpContext = 0x4F07;
constexpr int kVectorOptionsHelpContext = 0x5601;
constexpr int kErrorBarsHelpContext = 0x4577;
constexpr int kSymbolsHelpContext = 0x5313;
constexpr int kSymbols3HelpContext = 0x5320;
constexpr int kRefLinesHelpContext = 0x5209;

// Texts, notes, labels and pictures.
constexpr int kFontsHelpContext = 0x4605;
constexpr int kLegendHelpContext = 0x4C01;
constexpr int kAxisLabelsHelpContext = 0x5801;
constexpr int kTitlesHelpContext = 0x5404;
constexpr int kNoteHelpContext = 0x4E01;
constexpr int kPointLabelsHelpContext = 0x4C00;
constexpr int kBackgroundImageHelpContext = 0x4207;
constexpr int kImagePropertiesHelpContext = 0x4904;
constexpr int kImageDialogHelpContext = 0x4905;

}  // namespace kv_support

#endif  // KORVEX_SUPPORT_HELP_CONTEXTS_H
