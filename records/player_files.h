// Where the player's own files live: the settings record config/conf.dat, the saves
// save/saveNN.dat and the slot lists save/svlNN.dat.
//
// They live in the game folder, as every game expects, whenever the game folder lets them be
// written there. A game installed where the player cannot write (a package under
// /usr/share/games, a read-only medium) keeps them in $XDG_DATA_HOME/tamiru/<game name>/
// instead, with the same config/ and save/ layout below it. The application decides this once
// at start-up and hands the value to the screens in their context.
#ifndef TAMIRU_RECORDS_PLAYER_FILES_H_
#define TAMIRU_RECORDS_PLAYER_FILES_H_

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_store.h"

namespace tamiru {

class PlayerFiles {
 public:
  // The files in the game folder: paths stay relative to it (the current directory).
  PlayerFiles() = default;
  // The files below `root`, a folder outside the game.
  explicit PlayerFiles(std::string root);

  // Where the files are read and written: the disk, unless a test hands over another store
  // (which must outlive these files).
  FileStore& Store() const { return *store; }
  void UseStore(FileStore& other) { store = &other; }

  // The path of a player's file named relative to the game folder ("config/conf.dat",
  // "save/save01.dat").
  std::string Path(std::string_view relative) const { return root + std::string(relative); }
  // Empty in the game folder, else the folder with a trailing '/'.
  const std::string& Root() const { return root; }
  bool InGameFolder() const { return root.empty(); }

  // Makes the config/ and save/ folders (and the root) when missing, so that nothing the
  // player does is lost for want of them. Failures are left to the writes that follow.
  void MakeFolders() const;

 private:
  std::string root;
  FileStore* store = &DiskFiles();
};

// Tells whether new files can be made in a folder (by trying).
using FolderProbe = std::function<bool(const std::string& folder)>;

// Decides where the player's files of the game in `gameFolder` (an absolute path) live. They
// stay in the game folder when each of its config/ and save/ folders can be written (a folder
// that does not exist yet counts as writable when the game folder is). Otherwise they move to
// `dataHome`/tamiru/<GameFolderName>/, said once on standard error; when that folder cannot
// be made either (or `dataHome` is empty) they stay in the game folder, and the writes that
// fail say so. The settings, saves and slot lists still readable in the game folder are
// copied to the new place where it has no file of that name (never over one), so a player
// whose game folder has become read-only finds there everything that was there before; what
// was copied is said once.
PlayerFiles LocatePlayerFiles(const std::string& gameFolder,
                              const std::string& dataHome,
                              const FolderProbe& canWrite);

// The name of a game's folder below $XDG_DATA_HOME/tamiru: the game folder's base name with
// every byte but ASCII letters, digits, '-', '_' and '.' made '_', and "game" put in front of
// a name that is empty or starts with '.' (so it is one safe path component, never "." or ".."
// or hidden; at most 48 bytes of the base name are used), then '-' and eight hex digits of a
// hash of the whole path, so that two games in folders of the same base name never share
// their saves. The path is taken as the system gives it for the current directory (symbolic
// links resolved), so one game reached through two links keeps one folder.
std::string GameFolderName(std::string_view gameFolder);

}  // namespace tamiru

#endif  // TAMIRU_RECORDS_PLAYER_FILES_H_
