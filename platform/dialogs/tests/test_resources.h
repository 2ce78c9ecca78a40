// Ids of the resources compiled into the dialogs test program (test_resources.rc).
#ifndef TEST_RESOURCES_H
#define TEST_RESOURCES_H

#define IDS_HELLO 1
#define IDS_DEGREE 2
#define IDS_LONG 17
#define IDS_EMPTY 18

#define IDR_DATA 101
#define IDR_LANGUAGES 102

#define IDD_SAMPLE 200
#define IDC_NAME 201

#endif
