// A private X server for the window tests: Xvfb on a display number it picks itself.
#pragma once

#include <string>

#include <sys/types.h>

class PrivateXServer {
 public:
  // Starts Xvfb and waits (at most 20 s) until it reports its display; sets DISPLAY. Throws when it fails.
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer &) = delete;
  PrivateXServer &operator=(const PrivateXServer &) = delete;

  const std::string &display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
