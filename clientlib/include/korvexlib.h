/* korvexlib: the public C interface of the client library. */
#ifndef KORVEXLIB_H
#define KORVEXLIB_H
#endif
