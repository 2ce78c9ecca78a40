// The per-user folders the layer keeps its state in. Read from the environment on every call.
#pragma once

#include <string>

namespace wp {

// $HOME, or the password database's home folder. No trailing slash.
std::string homeFolder();
// $XDG_CONFIG_HOME (when absolute), else ~/.config. No trailing slash.
std::string userConfigFolder();
// $XDG_DATA_HOME (when absolute), else ~/.local/share. No trailing slash.
std::string userDataFolder();
// The layer's own per-user folder (the registry file, WIN.INI): <config>/winport, created with mode 0700 when
// missing. It also serves as the Windows folder for profile files named without a folder. No trailing slash.
std::string layerFolder();
// Creates a folder and its missing parents with the given mode; true when it exists afterwards.
bool makeFolders(const std::string &path, unsigned mode);

}  // namespace wp
