// Ids of the dialogs the dialog manager tests run (dialog_tests.rc).
#ifndef DIALOG_TESTS_H
#define DIALOG_TESTS_H

#define IDD_ALL 300
#define IDD_NAV 301
#define IDD_PLAIN 302
#define IDD_OWNERDRAW 303
#define IDD_COMBOS 304
#define IDD_PAGE 305
#define IDD_WITHMENU 306
#define IDD_MISSINGMENU 307
#define IDM_DIALOG 308
#define IDD_ICON 309
#define IDC_ICONSTATIC 330
#define IDC_ICONSTATIC2 331

#define IDC_LABEL 310
#define IDC_EDIT 311
#define IDC_CHECK 312
// CheckRadioButton is given IDC_RADIO1 to IDC_RADIO3 as a range, so these three stay consecutive.
#define IDC_RADIO1 313
#define IDC_RADIO2 314
#define IDC_RADIO3 315
#define IDC_GROUP 316
#define IDC_LIST 317
#define IDC_SCROLL 319
// Also the id of the first item in the IDD_WITHMENU menu, where the menu test looks it up by
// position.
#define IDC_APPLY 320
#define IDC_EDIT2 321
#define IDC_FRAME 322
#define IDC_COMBO 323
#define IDC_COMBO2 324
#define IDC_COMBO3 325
#define IDC_COMBO4 326
#define IDC_SPIN 327

#endif
