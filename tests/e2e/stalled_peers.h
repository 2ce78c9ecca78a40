// Peers that connect to a running plotter's sockets and then stall, for the tests of any plotter, however started.
#ifndef KORVEX_TESTS_E2E_STALLED_PEERS_H
#define KORVEX_TESTS_E2E_STALLED_PEERS_H

#include <sys/types.h>

#include <functional>
#include <string>

#include <winport.h>

// Peers of the user that stall on the plotter's window socket and its DDE socket (under XDG_RUNTIME_DIR), each with
// a request cut off after 5 bytes and 1,100 connections that send nothing, hold no one up: `served` (which checks
// that another client is served in time) is run meanwhile, and the cut-off requests are let go.
void StalledPeersHoldNoOtherClient(pid_t plotter, const std::function<void()> &served);

// The path of the plotter's DDE socket under XDG_RUNTIME_DIR; empty when there is none.
std::string PlotterDdeSocket(pid_t plotter);

// A connection to the socket at path, made without waiting; -1 when the program does not take it before the deadline.
int ConnectBefore(const std::string &path, DWORD deadline);

// Whether the program closed the connection before the deadline.
bool ClosedBefore(int fd, DWORD deadline);

#endif
