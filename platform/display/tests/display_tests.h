// Resource ids of the display tests.
#define IDM_FRAME 100
#define IDM_OPEN_DIALOG 110
#define IDM_EXIT 111
#define IDD_NAME 200
#define IDC_NAME 201
#define IDD_CONTROLS 300
// CheckRadioButton takes the first and last of these as a range, so they must stay consecutive.
#define IDC_RADIO0 301
#define IDC_RADIO1 302
#define IDC_RADIO2 303
#define IDC_VALUE 304
#define IDC_COUNT 305
#define IDC_SPIN 306
#define IDC_FRAMED 307
#define IDC_APPLY 308
