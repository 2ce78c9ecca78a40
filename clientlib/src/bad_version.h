// The dialog that tells the user no installed plotter has the version the program asks for.
#ifndef KORVEXLIB_BAD_VERSION_H
#define KORVEXLIB_BAD_VERSION_H

// Shows BADVERSION modally, with the minimum and the installed versions, until the user closes it.
void ShowBadVersion();

#endif
