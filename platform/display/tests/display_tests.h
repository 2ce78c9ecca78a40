// Resource ids of the display tests.
#define IDM_FRAME 100
#define IDM_OPEN_DIALOG 110
#define IDM_EXIT 111
#define IDD_NAME 200
#define IDC_NAME 201
