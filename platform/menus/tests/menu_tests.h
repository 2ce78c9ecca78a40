// Ids of the resources the menu tests load.
#pragma once

#define IDM_MAIN 100
#define IDA_MAIN 101
#define IDM_FRAME 102
#define IDM_OTHER 103

#define CMD_NEW 1001
#define CMD_OPEN 1002
#define CMD_SAVE 1003
#define CMD_EXIT 1004
#define CMD_COPY 1011
#define CMD_PASTE 1012
#define CMD_LINEAR 1021
#define CMD_LOG 1022
#define CMD_PROBABILITY 1023
#define CMD_ABOUT 1031
#define CMD_TILE 1041
#define CMD_CASCADE 1042
#define CMD_ARRANGE 1043
// The main menu does not hold this id; tests use it to show that lookups by command fail and
// change nothing.
#define CMD_ABSENT 1999
#define FIRST_CHILD 4345
