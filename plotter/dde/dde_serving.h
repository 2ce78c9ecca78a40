// The program serving its DDE clients: start, message loop and end.
#ifndef KORVEX_DDE_DDE_SERVING_H
#define KORVEX_DDE_DDE_SERVING_H

// Registers the clipboard formats, readies the first, empty document, starts the DDE server and runs the message
// loop, in which the server's transactions are served, until WM_QUIT; then stops the server. Returns WM_QUIT's
// exit code, or 0 when the server could not start.
int kv_ServeDde();

#endif
