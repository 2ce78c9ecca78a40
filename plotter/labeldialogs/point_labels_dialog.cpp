#include "labeldialogs/point_labels_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "axes/length_units.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "labeldialogs/label_dialog_ids.h"
#include "labeldialogs/label_dialog_state.h"
#include "support/frame_state.h"
#include "support/help.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "support/window_utils.h"
#include "text/dialog_values.h"
#include "undo/undo.h"

namespace {

constexpr int32_t kOffsetFlag = 0x010, kMostLabels = 14128181;
constexpr int kDefaultHead = 150;
constexpr const char *kCaption = "Point Labels";

PlotDocument &Scratch() { return g_ScratchDocument; }
PointLabelDialogState &State() { return g_LabelDialog; }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
int Points(int c) { return c >= 1 && c <= kMaxCurves ? Scratch().NumPoints[c] : 0; }

int32_t DefaultBackground() {
  const PlotDocument &d = Scratch();
  return d.bkPlotColor >= 0 ? d.bkPlotColor
         : d.bkColor >= 0   ? d.bkColor
                            : static_cast<int32_t>(GetSysColor(COLOR_WINDOW));
}

int32_t PickedBackground(HWND dialog) {
  const auto colour = static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_LABEL_BACKGROUND, kPickerGetColor, 0, 0));
  return colour == DefaultBackground() ? -1 : colour;
}

// The controls that work on a label.
void EnableLabelControls(HWND dialog, bool on) {
  for (int id : {IDC_LABEL_JUMP_GROUP, IDC_LABEL_CURVES, IDC_LABEL_INCREMENT, IDC_LABEL_TEXT, IDC_LABEL_JUMP_X,
                 IDC_LABEL_SCROLL, IDC_LABEL_SPIN, IDC_LABEL_DELETE, IDC_LABEL_ALL, IDC_LABEL_GO, IDC_LABEL_YMAX,
                 IDC_LABEL_YMIN, IDC_LABEL_BACKGROUND, IDC_LABEL_POSITION_X_CAPTION, IDC_LABEL_POSITION_Y_CAPTION,
                 IDC_LABEL_POSITION_X, IDC_LABEL_POSITION_Y, IDC_LABEL_POSITION_GROUP, 108})
    kv_EnableDlgItem(dialog, id, on ? 1 : 0);
  for (int id = 96; id <= 106; ++id) kv_EnableDlgItem(dialog, id, on ? 1 : 0);
  for (int id = IDC_LABEL_VALUE_ONLY; id <= IDC_LABEL_MOUSE; ++id) kv_EnableDlgItem(dialog, id, on ? 1 : 0);
}

void EnableHeads(HWND dialog, bool on) {
  for (int id :
       {IDC_LABEL_ARROW_WIDTH_CAPTION, IDC_LABEL_ARROW_HEIGHT_CAPTION, IDC_LABEL_ARROW_WIDTH, IDC_LABEL_ARROW_HEIGHT})
    kv_EnableDlgItem(dialog, id, on ? 1 : 0);
}

double ReadInches(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  double inches = 0;
  kv_ParseLengthInches(text, inches);
  return inches;
}

// Arrowhead sizes of 0 or less become the defaults and are shown.
void ShowHeads(HWND dialog) {
  int32_t *leader = Scratch().PointLabelLeader;  // [0] line width, [1] height, [2] width
  if (leader[1] <= 0) leader[1] = kDefaultHead;
  if (leader[2] <= 0) leader[2] = leader[1] / 2;
  kv_SetDlgItemLengthMils(dialog, IDC_LABEL_ARROW_HEIGHT, leader[1]);
  kv_SetDlgItemLengthMils(dialog, IDC_LABEL_ARROW_WIDTH, leader[2]);
}

void FillLabelList(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_LABEL_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int k = 1; k <= Scratch().NumPointLabels; ++k)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kv_LabelListEntry(k).c_str()));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(State().current_label - 1), 0);
}

void ShowOptions(HWND dialog) {
  PointLabelDialogState &s = State();
  const PointLabel &label = kv_DialogLabel(s.current_label);
  std::string text(label.Template, strnlen(label.Template, sizeof label.Template));
  text.erase(text.find_last_not_of(' ') + 1);
  SetDlgItemTextA(dialog, IDC_LABEL_TEXT, text.c_str());
  const int32_t f = label.Flags;
  Check(dialog, IDC_LABEL_VALUE_ONLY, (f & 0x001) != 0);
  Check(dialog, IDC_LABEL_OPAQUE, (f & 0x002) != 0);
  Check(dialog, IDC_LABEL_FRAME, (f & 0x004) != 0);
  Check(dialog, IDC_LABEL_VERTICAL, (f & 0x008) != 0);
  Check(dialog, IDC_LABEL_MOUSE, (f & 0x020) != 0);
  SendDlgItemMessageA(dialog, IDC_LABEL_BACKGROUND, kPickerSetColor,
                      static_cast<WPARAM>(label.Background == -1 ? DefaultBackground() : label.Background), 0);
  CheckRadioButton(dialog, IDC_LABEL_OFFSET, IDC_LABEL_ABSOLUTE,
                   (f & kOffsetFlag) != 0 ? IDC_LABEL_OFFSET : IDC_LABEL_ABSOLUTE);
  CheckRadioButton(dialog, IDC_LABEL_LEFT, IDC_LABEL_RIGHT,
                   (f & 0x040) != 0   ? IDC_LABEL_CENTRE
                   : (f & 0x080) != 0 ? IDC_LABEL_RIGHT
                                      : IDC_LABEL_LEFT);
  CheckRadioButton(dialog, IDC_LABEL_TOP, IDC_LABEL_BOTTOM,
                   (f & 0x100) != 0   ? IDC_LABEL_TOP
                   : (f & 0x200) != 0 ? IDC_LABEL_BOTTOM
                                      : IDC_LABEL_MIDDLE);
  const int c = s.current_curve;
  const int jumps = c >= 1 && c <= kMaxCurves && s.max_y_point[c] != 0 ? 1 : 0;
  kv_EnableDlgItem(dialog, IDC_LABEL_YMAX, jumps);
  kv_EnableDlgItem(dialog, IDC_LABEL_YMIN, jumps);
  kv_ShowCurrentPoint(dialog);
}

void ReadPosition(HWND dialog, PointLabel &label) {
  if ((label.Flags & kOffsetFlag) != 0) {
    label.PositionX = ReadInches(dialog, IDC_LABEL_POSITION_X);
    label.PositionY = ReadInches(dialog, IDC_LABEL_POSITION_Y);
    return;
  }
  int ok = 0;
  kv_GetDlgItemValue(dialog, IDC_LABEL_POSITION_X, label.PositionX, 1, ok);
  kv_GetDlgItemValue(dialog, IDC_LABEL_POSITION_Y, label.PositionY, 1, ok);
}

void ReadTemplate(HWND dialog, char (&field)[64]) {
  char text[sizeof field + 1] = "";
  GetDlgItemTextA(dialog, IDC_LABEL_TEXT, text, sizeof text);
  std::memset(field, ' ', sizeof field);
  std::memcpy(field, text, std::min(std::strlen(text), sizeof field));
}

// Saving steps 1 (with `moved`) to 3.
void SaveEdits(HWND dialog, bool moved) {
  PointLabelDialogState &s = State();
  if (s.current_label == 0) return;
  PointLabel &label = kv_DialogLabel(s.current_label);
  if (moved && (label.Curve != s.current_curve || label.Point != s.current_point)) {
    label.Curve = s.current_curve, label.Point = s.current_point;
    kv_PlaceLabelAtPoint(label);
  }
  ReadTemplate(dialog, label.Template);
  ReadPosition(dialog, label);
}

// The current label's curve and point taken by the picker, and its options shown.
void FollowLabel(HWND dialog) {
  PointLabelDialogState &s = State();
  const PointLabel &label = kv_DialogLabel(s.current_label);
  s.current_curve = std::max(1, label.Curve);
  s.current_point = std::clamp(label.Point, 1, std::max(1, Points(s.current_curve)));
  kv_SelectLabelCurve(dialog, s.current_curve);
  ShowOptions(dialog);
}

void SelectLabel(HWND dialog) {
  const auto index = SendDlgItemMessageA(dialog, IDC_LABEL_LIST, LB_GETCURSEL, 0, 0);
  if (index < 0 || index + 1 == State().current_label) return;
  SaveEdits(dialog, true);
  State().current_label = static_cast<int>(index) + 1;
  FollowLabel(dialog);
}

// The scratch copy's own label block: the document keeps its block until OK.
bool OwnLabelBlock() {
  PlotDocument &d = Scratch();
  if (d.LabelDataHandle == 0 || d.PointLabelCapacity <= 0) return true;
  const size_t bytes = static_cast<size_t>(d.PointLabelCapacity) * sizeof(PointLabel);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto *labels = block != nullptr ? static_cast<PointLabel *>(GlobalLock(block)) : nullptr;
  if (labels == nullptr) return false;
  std::memcpy(labels, d.LabelData, bytes);
  d.LabelData = labels;
  d.LabelDataHandle = kv_HandleId(block);
  return true;
}

void FreeBlock(uint32_t handle) {
  if (handle == 0) return;
  HGLOBAL block = kv_HandleFrom<HGLOBAL>(handle);
  GlobalUnlock(block);
  GlobalFree(block);
}

void Add(HWND dialog) {
  PlotDocument &d = Scratch();
  PointLabelDialogState &s = State();
  if (d.NumPointLabels >= d.PointLabelCapacity) kv_GrowPointLabels(0);
  if (d.NumPointLabels >= d.PointLabelCapacity) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (s.current_label == 0) EnableLabelControls(dialog, true);
  SaveEdits(dialog, false);
  PointLabel &label = d.LabelData[d.NumPointLabels++];
  label.Curve = s.first_visible_curve, label.Point = 1;
  s.current_label = d.NumPointLabels;
  FillLabelList(dialog);
  s.current_curve = std::max(1, label.Curve);
  s.current_point = std::min(std::max(label.Point, 1), std::max(1, Points(s.current_curve)));
  kv_SelectLabelCurve(dialog, s.current_curve);
  kv_PlaceLabelAtPoint(label);
  ShowOptions(dialog);
}

void Delete(HWND dialog) {
  PlotDocument &d = Scratch();
  PointLabelDialogState &s = State();
  if (s.current_label == 0) return;
  for (int k = s.current_label; k < d.NumPointLabels; ++k) kv_CopyPointLabel(d, k, k + 1);
  std::memset(d.LabelData[d.NumPointLabels - 1].Template, ' ', sizeof d.LabelData[0].Template);
  --d.NumPointLabels;
  s.current_label = std::min(s.current_label, d.NumPointLabels);
  FillLabelList(dialog);
  if (s.current_label > 0) {
    FollowLabel(dialog);
    return;
  }
  kv_HideCrosshair();
  EnableLabelControls(dialog, false);
  s.x_readout.clear(), s.y_readout.clear();
  InvalidateRect(dialog, nullptr, TRUE);
}

int32_t OptionFlags(HWND dialog) {
  int32_t flags = 0;
  for (const auto &[id, bit] :
       {std::pair{IDC_LABEL_VALUE_ONLY, 0x001}, std::pair{IDC_LABEL_OPAQUE, 0x002}, std::pair{IDC_LABEL_FRAME, 0x004},
        std::pair{IDC_LABEL_VERTICAL, 0x008}, std::pair{IDC_LABEL_OFFSET, kOffsetFlag},
        std::pair{IDC_LABEL_MOUSE, 0x020}, std::pair{IDC_LABEL_CENTRE, 0x040}, std::pair{IDC_LABEL_RIGHT, 0x080},
        std::pair{IDC_LABEL_TOP, 0x100}, std::pair{IDC_LABEL_BOTTOM, 0x200}})
    if (Checked(dialog, id)) flags |= bit;
  return flags;
}

bool Listed(const PlotDocument &d, int c) {
  return d.CurveHidden[c] == 0 && d.HoldsErrorValues[c] == 0 && d.HoldsBubbleValues[c] == 0 &&
         d.HoldsVectorAngles[c] == 0 && d.HoldsVectorMagnitudes[c] == 0;
}

void LabelAll(HWND dialog) {
  PlotDocument &d = Scratch();
  PointLabelDialogState &s = State();
  long long total = 0;
  for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves); ++c)
    if (Listed(d, c)) total += d.NumPoints[c];
  char text[256];
  if (total > kMostLabels) {
    std::snprintf(text, sizeof text,
                  "The maximum number of labels that may be allocated is %d. The total number of points in all curves "
                  "is %lld. Cannot proceed.",
                  kMostLabels, total);
    kv_MessageBox(dialog, text, g_AppTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(total) * sizeof(PointLabel));
  auto *labels = block != nullptr ? static_cast<PointLabel *>(GlobalLock(block)) : nullptr;
  if (labels == nullptr || total == 0) {
    if (block != nullptr) GlobalFree(block);
    std::snprintf(text, sizeof text, "Error allocating %lld labels. Cannot continue.", total);
    kv_MessageBox(dialog, text, g_AppTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  PointLabel model{};
  model.Flags = OptionFlags(dialog);
  if ((model.Flags & kOffsetFlag) != 0) {
    model.PositionX = ReadInches(dialog, IDC_LABEL_POSITION_X);
    model.PositionY = ReadInches(dialog, IDC_LABEL_POSITION_Y);
  }
  model.Background = PickedBackground(dialog);
  ReadTemplate(dialog, model.Template);
  model.BoxLeft = model.BoxTop = model.BoxRight = model.BoxBottom = -1;
  FreeBlock(d.LabelDataHandle);
  d.LabelData = labels;
  d.LabelDataHandle = kv_HandleId(block);
  d.NumPointLabels = d.PointLabelCapacity = static_cast<int32_t>(total);
  int k = 0;
  for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves); ++c) {
    if (!Listed(d, c)) continue;
    for (int p = 1; p <= d.NumPoints[c]; ++p) {
      PointLabel &label = labels[k++];
      label = model;
      label.Curve = c, label.Point = p;
      if ((model.Flags & kOffsetFlag) == 0) kv_PlaceLabelAtPoint(label);
    }
  }
  s.current_label = 1;
  s.current_curve = labels[0].Curve, s.current_point = labels[0].Point;
  FillLabelList(dialog);
  kv_SelectLabelCurve(dialog, s.current_curve);
  const int jumps = s.max_y_point[s.current_curve] != 0 ? 1 : 0;
  kv_EnableDlgItem(dialog, IDC_LABEL_YMAX, jumps);
  kv_EnableDlgItem(dialog, IDC_LABEL_YMIN, jumps);
  kv_ShowCurrentPoint(dialog);
}

void CopyToAll(HWND dialog) {
  PlotDocument &d = Scratch();
  if (State().current_label == 0) return;
  PointLabel &source = kv_DialogLabel(State().current_label);
  ReadPosition(dialog, source);
  for (int k = 1; k <= d.NumPointLabels; ++k) {
    if (k == State().current_label) continue;
    PointLabel &label = kv_DialogLabel(k);
    label.Flags = source.Flags;
    label.Background = source.Background;
    if ((source.Flags & kOffsetFlag) != 0) label.PositionX = source.PositionX, label.PositionY = source.PositionY;
  }
}

void Recover(HWND dialog) {
  if (State().current_label == 0) return;
  PointLabel &label = kv_DialogLabel(State().current_label);
  const PlotDocument &d = Scratch();
  if ((label.Flags & kOffsetFlag) != 0) {
    label.PositionX = label.PositionY = 0;
  } else if (label.Curve >= 1 && label.Point >= 1 && label.Point <= Points(label.Curve)) {
    label.PositionY = kv_Y(d, label.Point, label.Curve);
    if (d.DocumentKind != kKindOneD) label.PositionX = kv_X(d, label.Point, label.Curve);
  }
  kv_ShowCurrentPoint(dialog);
}

void Option(HWND dialog, int id, int code) {
  if (State().current_label == 0) return;
  PointLabel &label = kv_DialogLabel(State().current_label);
  switch (id) {
    case IDC_LABEL_VALUE_ONLY: label.Flags = (label.Flags & ~0x001) | (Checked(dialog, id) ? 0x001 : 0); break;
    case IDC_LABEL_FRAME: label.Flags = (label.Flags & ~0x004) | (Checked(dialog, id) ? 0x004 : 0); break;
    case IDC_LABEL_OPAQUE: label.Flags = (label.Flags & ~0x002) | (Checked(dialog, id) ? 0x002 : 0); break;
    case IDC_LABEL_VERTICAL: label.Flags = (label.Flags & ~0x008) | (Checked(dialog, id) ? 0x008 : 0); break;
    case IDC_LABEL_MOUSE: label.Flags = (label.Flags & ~0x020) | (Checked(dialog, id) ? 0x020 : 0); break;
    case IDC_LABEL_OFFSET:
      label.Flags |= kOffsetFlag;
      label.PositionX = label.PositionY = 0;
      SetDlgItemTextA(dialog, IDC_LABEL_POSITION_X, "0");
      SetDlgItemTextA(dialog, IDC_LABEL_POSITION_Y, "0");
      break;
    case IDC_LABEL_ABSOLUTE: label.Flags &= ~kOffsetFlag; break;
    case IDC_LABEL_LEFT:
    case IDC_LABEL_CENTRE:
    case IDC_LABEL_RIGHT:
      label.Flags = (label.Flags & ~0x0C0) | (id == IDC_LABEL_CENTRE ? 0x040 : id == IDC_LABEL_RIGHT ? 0x080 : 0);
      break;
    case IDC_LABEL_TOP:
    case IDC_LABEL_MIDDLE:
    case IDC_LABEL_BOTTOM:
      label.Flags = (label.Flags & ~0x300) | (id == IDC_LABEL_TOP ? 0x100 : id == IDC_LABEL_BOTTOM ? 0x200 : 0);
      break;
    case IDC_LABEL_BACKGROUND:
      if (code == kPickerChosen) label.Background = PickedBackground(dialog);
      break;
    default: break;
  }
}

// Ends an opening that cannot go on: its snapshot dropped, the copy's own block released.
void Refuse(HWND dialog, const char *text) {
  kv_MessageBox(g_FrameWindow, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
  if (g_AllowUndo != 0) kv_UndoDropLast(State().document);
  FreeBlock(Scratch().LabelDataHandle);
  EndDialog(dialog, 0);
}

BOOL Open(HWND dialog, LPARAM parameter) {
  PointLabelDialogState &s = State();
  s = PointLabelDialogState{};
  s.document = g_ActiveDocument;
  const PlotDocument *doc = kv_Document(s.document);
  if (doc == nullptr || s.document > kMaxDocuments || !IsWindow(g_DocumentWindows[s.document])) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  UpdateWindow(g_DocumentWindows[s.document]);
  if (g_AllowUndo != 0) kv_UndoSaveState(s.document, kUndoRecord | kUndoLabels, "Edit labels");
  g_ScratchDocument = *doc;
  PlotDocument &d = Scratch();
  for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves) && s.first_visible_curve == 0; ++c)
    if (d.CurveHidden[c] == 0) s.first_visible_curve = c;
  if (!OwnLabelBlock()) {
    d.LabelDataHandle = 0;
    Refuse(dialog, "Cannot copy the point labels: no memory.");
    return TRUE;
  }
  if (s.first_visible_curve == 0) {
    Refuse(dialog, "All curves are hidden. You cannot add labels to invisible curves.");
    return TRUE;
  }
  if (d.ScaleType == 8) {
    SetDlgItemTextA(dialog, IDC_LABEL_X_CAPTION, "angle=");
    SetDlgItemTextA(dialog, IDC_LABEL_JUMP_CAPTION, "angle=");
    SetDlgItemTextA(dialog, IDC_LABEL_Y_CAPTION, "R=");
    SetDlgItemTextA(dialog, IDC_LABEL_YMAX, "Rmax");
    SetDlgItemTextA(dialog, IDC_LABEL_YMIN, "Rmin");
  }
  s.current_label = d.NumPointLabels > 0 ? std::clamp(static_cast<int>(parameter), 1, d.NumPointLabels) : 0;
  for (int id : {IDC_LABEL_X_VALUE, IDC_LABEL_Y_VALUE}) {
    SetDlgItemTextA(dialog, id, "");
    ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  }
  if (d.DocumentKind == kKindOneD) {
    SetDlgItemTextA(dialog, IDC_LABEL_X_CAPTION, "Y=");
    SetDlgItemTextA(dialog, IDC_LABEL_Y_CAPTION, "");
    SetDlgItemTextA(dialog, IDC_LABEL_CURVE_CAPTION, "Group:");
    for (int id : {IDC_LABEL_JUMP_CAPTION, IDC_LABEL_JUMP_X, IDC_LABEL_GO}) kv_EnableDlgItem(dialog, id, 0);
    s.curve_prefix = "Group #";
  }
  FillLabelList(dialog);
  if (!kv_FillLabelCurveList(dialog)) {
    Refuse(dialog, "All curves in this document are invisible or not drawn. Cannot add point labels");
    return TRUE;
  }
  s.current_curve = s.current_label > 0 ? std::max(1, kv_DialogLabel(s.current_label).Curve) : 1;
  kv_SelectLabelCurve(dialog, s.current_curve);
  kv_PreparePointPicker(dialog);
  s.current_point = s.current_label > 0 ? kv_DialogLabel(s.current_label).Point : 1;
  if (s.current_label == 0) {
    EnableLabelControls(dialog, false);
    CheckRadioButton(dialog, IDC_LABEL_OFFSET, IDC_LABEL_ABSOLUTE, IDC_LABEL_OFFSET);
    CheckRadioButton(dialog, IDC_LABEL_LEFT, IDC_LABEL_RIGHT, IDC_LABEL_LEFT);
    CheckRadioButton(dialog, IDC_LABEL_TOP, IDC_LABEL_BOTTOM, IDC_LABEL_MIDDLE);
  } else {
    ShowOptions(dialog);
  }
  kv_SetDlgItemLengthMils(dialog, IDC_LABEL_LINE_WIDTH, d.PointLabelLeader[0]);
  const bool omitted = d.PointLabelLeader[1] < 0;
  Check(dialog, IDC_LABEL_OMIT_HEADS, omitted);
  EnableHeads(dialog, !omitted);
  if (!omitted) ShowHeads(dialog);
  if (s.current_label > 0 && parameter >= 1) {
    SetFocus(GetDlgItem(dialog, IDC_LABEL_TEXT));
    return FALSE;
  }
  return TRUE;
}

void Accept(HWND dialog) {
  kv_HideCrosshair();
  SaveEdits(dialog, true);
  int32_t *leader = Scratch().PointLabelLeader;
  leader[0] = kv_GetDlgItemLengthMils(dialog, IDC_LABEL_LINE_WIDTH);
  if (Checked(dialog, IDC_LABEL_OMIT_HEADS)) {
    leader[1] = leader[2] = -1;
  } else {
    leader[2] = kv_GetDlgItemLengthMils(dialog, IDC_LABEL_ARROW_WIDTH);
    leader[1] = kv_GetDlgItemLengthMils(dialog, IDC_LABEL_ARROW_HEIGHT);
  }
  PlotDocument &doc = *kv_Document(State().document);
  if (doc.LabelDataHandle != Scratch().LabelDataHandle) FreeBlock(doc.LabelDataHandle);
  doc = Scratch();
  EndDialog(dialog, 1);
}

void Cancel(HWND dialog) {
  kv_HideCrosshair();
  if (g_AllowUndo != 0) kv_UndoDropLast(State().document);
  const PlotDocument *doc = kv_Document(State().document);
  if (doc == nullptr || doc->LabelDataHandle != Scratch().LabelDataHandle) FreeBlock(Scratch().LabelDataHandle);
  EndDialog(dialog, 0);
}

BOOL Command(HWND dialog, int id, int code) {
  switch (id) {
    case IDC_LABEL_LIST:
      if (code != LBN_SELCHANGE) return FALSE;
      SelectLabel(dialog);
      return TRUE;
    case IDC_LABEL_ADD: Add(dialog); return TRUE;
    case IDC_LABEL_DELETE: Delete(dialog); return TRUE;
    case IDC_LABEL_ALL: LabelAll(dialog); return TRUE;
    case IDC_LABEL_COPY: CopyToAll(dialog); return TRUE;
    case IDC_LABEL_RECOVER: Recover(dialog); return TRUE;
    case IDC_LABEL_OMIT_HEADS:
      EnableHeads(dialog, !Checked(dialog, id));
      if (!Checked(dialog, id)) ShowHeads(dialog);
      return TRUE;
    case IDOK: Accept(dialog); return TRUE;
    case IDCANCEL: Cancel(dialog); return TRUE;
    case kHelpButton:
      kv_HideCrosshair();
      kv_ShowHelp(dialog, g_HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
      return TRUE;
    default:
      if ((id >= IDC_LABEL_OFFSET && id <= IDC_LABEL_BOTTOM) || (id >= IDC_LABEL_VALUE_ONLY && id <= IDC_LABEL_MOUSE) ||
          id == IDC_LABEL_BACKGROUND) {
        if (id == IDC_LABEL_BACKGROUND && code != kPickerChosen) return FALSE;
        Option(dialog, id, code);
        return TRUE;
      }
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK kv_PointLabelsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = FALSE;
  if (message != WM_INITDIALOG && State().document != 0 &&
      kv_PointPickerMessage(dialog, message, wparam, lparam, result))
    return result;
  switch (message) {
    case WM_INITDIALOG: return Open(dialog, lparam);
    case WM_COMMAND: return Command(dialog, LOWORD(wparam), HIWORD(wparam));
    case WM_CLOSE: Cancel(dialog); return TRUE;
    case WM_DESTROY: State() = PointLabelDialogState{}; return TRUE;
    default: return FALSE;
  }
}

int kv_OpenPointLabelsDialog(HWND owner, int label) {
  const PlotDocument *d = kv_Document(g_ActiveDocument);
  if (d == nullptr) return 0;
  if (d->DocumentKind != kKindXY && d->DocumentKind != kKindOneD) {
    winport_log("The point labels of document %d are not edited: the dialog LABELPOINTS3D is not built",
                g_ActiveDocument);
    return 0;
  }
  const INT_PTR result =
      kv_DialogWithHelp("LABELPOINTS2", owner, kv_PointLabelsDlgProc, label, kPointLabelsHelpContext);
  if (result <= 0) return 0;
  kv_UpdateMenus();
  return 1;
}
