// The per-user folders of the freedesktop.org conventions: where programs keep their data
// (XDG_DATA_HOME of the XDG base directories) and the player's pictures folder
// (XDG_PICTURES_DIR of the user-dirs file that xdg-user-dirs-update writes); and whether a
// folder takes new files at all.
#ifndef TAMIRU_PLATFORM_USER_DIRS_H_
#define TAMIRU_PLATFORM_USER_DIRS_H_

#include <string>
#include <string_view>

namespace tamiru {

// The environment variables the folders are found from; empty when unset.
struct UserDirsEnvironment {
  std::string home;         // $HOME
  std::string configHome;   // $XDG_CONFIG_HOME
  std::string dataHome;     // $XDG_DATA_HOME
  std::string picturesDir;  // $XDG_PICTURES_DIR

  // The values of this process.
  static UserDirsEnvironment FromProcess();
};

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share (relative values are
// ignored, as the XDG base directories ask); empty when neither is known.
std::string UserDataHome(const UserDirsEnvironment& env);

// $XDG_PICTURES_DIR when it is an absolute path; else the XDG_PICTURES_DIR line of
// user-dirs.dirs in $XDG_CONFIG_HOME (default ~/.config) when the file has a usable one; else
// ~/Pictures. Empty when none of them is known.
std::string UserPicturesDirectory(const UserDirsEnvironment& env);

// The folder that the entry `name` (for example "XDG_PICTURES_DIR") of a user-dirs.dirs file's
// text names. Values are "$HOME/path" or "/path", in double quotes, with shell escapes; as the
// file is meant to be sourced by a shell, a later line wins over an earlier one. False when
// the file has no usable line for the name.
bool UserDirsEntry(std::string_view text,
                   std::string_view name,
                   const std::string& home,
                   std::string* folder);

// Whether new files can be made in `folder`, found by trying: a probe file is created there and
// removed again. Permission bits alone do not tell (root writes whatever they say; a read-only
// mount refuses whatever they say).
bool CanCreateFilesIn(const std::string& folder);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_USER_DIRS_H_
