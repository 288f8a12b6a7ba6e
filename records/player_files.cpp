/*
 * Decides where the player's files live and builds their paths. LocatePlayerFiles probes each of
 * the game's config/ and save/ folders through FolderWritable. Only when one of them fails does it
 * make a folder below the data home, named by GameFolderName, and CopyIntoNewPlace fills that
 * folder from the game folder. The returned PlayerFiles puts its root in front of every relative
 * name, and the copy writes through that object's store. Every fallback returns a default
 * PlayerFiles, so the files stay in the game folder.
 */
#include "records/player_files.h"

#include "records/aids_file.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tamiru {
namespace {

// The two folders probed at start-up and made by MakeFolders.
constexpr const char* kFolders[] = {"config", "save"};
// At most this many bytes of the base name are kept, before the hash suffix is added.
constexpr size_t kMaxBaseName = 48;
// A settings file, save or slot list larger than this is not one of the game's.
constexpr size_t kLargestCopied = 64u << 20;

// Whether the game's folder `name` takes new files: the folder itself when it exists, else
// the game folder, where it would be made.
bool FolderWritable(const std::string& gameFolder, const char* name, const FolderProbe& canWrite) {
  const std::string folder = gameFolder + "/" + name;
  std::error_code error;
  // is_directory with an error code never throws. A missing or unreadable folder counts as absent,
  // so the game folder, where the folder would be created, is probed instead.
  return canWrite(std::filesystem::is_directory(folder, error) ? folder : gameFolder);
}

// 32-bit FNV-1a: short, and stable across builds and machines (std::hash is neither promised).
uint32_t PathHash(std::string_view path) {
  uint32_t hash = 2166136261u;
  for (char c : path) {
    // Each byte is taken unsigned, so bytes above 0x7F hash the same whether char is signed or
    // not.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

bool IsSafeByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

// Copies the player's files that the game folder holds and the new place lacks.
void CopyIntoNewPlace(const std::string& gameFolder, const PlayerFiles& moved) {
  // The files to copy are the settings, kAidsFile, saves 1..100 and slot lists 1..10. The 32-byte
  // buffer holds the longest name, "save/save100.dat".
  std::vector<std::string> names = {"config/conf.dat", std::string(kAidsFile)};
  char name[32];
  for (int number = 1; number <= 100; ++number) {
    std::snprintf(name, sizeof(name), "save/save%02d.dat", number);
    names.push_back(name);
  }
  for (int page = 1; page <= 10; ++page) {
    std::snprintf(name, sizeof(name), "save/svl%02d.dat", page);
    names.push_back(name);
  }
  FileStore& store = moved.Store();
  int settings = 0, saves = 0, lists = 0;
  std::string failed;
  for (const std::string& relative : names) {
    const std::string from = gameFolder + "/" + relative;
    const std::string to = moved.Path(relative);
    // A file already in the new place is never overwritten, and a name the game folder lacks is
    // skipped.
    if (store.IsFile(to) || !store.IsFile(from))
      continue;
    std::vector<uint8_t> bytes;
    std::string reason;
    // A source that cannot be read is passed over without a message.
    if (store.Read(from, kLargestCopied, &bytes, &reason) != FileStore::Found::kRead)
      continue;
    // The target's parent folder, everything before its last '/', is made first, and Replace runs
    // only when that succeeded.
    Status status = store.MakeFolders(to.substr(0, to.rfind('/')));
    if (status)
      status = store.Replace(to, bytes);
    if (!status) {
      // Only the first failure's reason is kept, for the single message below.
      if (failed.empty())
        failed = status.reason();
      continue;
    }
    // Files are counted by prefix: config/ as the settings, save/save as a save, and any other
    // name as a slot list.
    if (relative.starts_with("config/")) {
      ++settings;
    } else if (relative.starts_with("save/save")) {
      ++saves;
    } else {
      ++lists;
    }
  }
  if (settings + saves + lists > 0) {
    std::fprintf(stderr,
                 "tamiru: copied from the game folder to %s: %s%d saves and %d slot lists (files "
                 "already there were kept)\n",
                 moved.Root().c_str(), settings > 0 ? "the settings, " : "", saves, lists);
  }
  if (!failed.empty())
    std::fprintf(stderr, "tamiru: not every file of the game folder could be copied: %s\n",
                 failed.c_str());
}

}  // namespace

PlayerFiles::PlayerFiles(std::string folder) : root(std::move(folder)) {
  // The trailing '/' lets Path join root and relative name by plain concatenation. An empty root
  // stays empty, so paths stay relative to the current directory.
  if (!root.empty() && root.back() != '/')
    root += '/';
}

void PlayerFiles::MakeFolders() const {
  // Failures are ignored here; the writes that follow report them.
  std::error_code ignored;
  for (const char* folder : kFolders)
    std::filesystem::create_directories(Path(folder), ignored);
}

std::string GameFolderName(std::string_view gameFolder) {
  std::string_view trimmed = gameFolder;
  // A lone "/" is kept. For example, "/games/Foo//" trims to "/games/Foo", whose base is "Foo",
  // and the name becomes "Foo-" plus eight hex digits of the hash of "/games/Foo".
  while (trimmed.size() > 1 && trimmed.back() == '/')
    trimmed.remove_suffix(1);
  // When there is no '/', rfind gives npos and npos + 1 wraps to 0, so the whole string is the
  // base.
  std::string_view base = trimmed.substr(trimmed.rfind('/') + 1);
  std::string name;
  for (char c : base.substr(0, kMaxBaseName))
    name += IsSafeByte(c) ? c : '_';
  // A leading dot would hide the folder (or make it "." or "..").
  if (name.empty() || name[0] == '.')
    name.insert(0, "game");
  char hash[16];
  // %08x pads to eight digits, and '-' plus eight digits plus the NUL fit the 16-byte buffer.
  std::snprintf(hash, sizeof(hash), "-%08x", PathHash(trimmed));
  return name + hash;
}

PlayerFiles LocatePlayerFiles(const std::string& gameFolder,
                              const std::string& dataHome,
                              const FolderProbe& canWrite) {
  bool writable = true;
  // The && stops probing at the first folder that cannot be written.
  for (const char* folder : kFolders)
    writable = writable && FolderWritable(gameFolder, folder, canWrite);
  if (writable)
    return PlayerFiles();
  if (dataHome.empty()) {
    std::fprintf(stderr,
                 "tamiru: the game folder %s cannot be written, and there is no folder for "
                 "settings and saves (neither XDG_DATA_HOME nor HOME is set); they will not be "
                 "kept\n",
                 gameFolder.c_str());
    return PlayerFiles();
  }
  const std::string folder = dataHome + "/tamiru/" + GameFolderName(gameFolder);
  std::error_code error;
  // The error is ignored; canWrite below decides whether the folder can be used.
  std::filesystem::create_directories(folder, error);
  if (!canWrite(folder)) {
    std::fprintf(stderr,
                 "tamiru: the game folder %s cannot be written, nor %s; settings and saves will "
                 "not be kept\n",
                 gameFolder.c_str(), folder.c_str());
    return PlayerFiles();
  }
  std::fprintf(stderr,
               "tamiru: the game folder %s cannot be written; settings and saves are kept in %s\n",
               gameFolder.c_str(), folder.c_str());
  PlayerFiles moved(folder);
  // The copy runs only after the new folder passed the probe, and before the caller uses it.
  CopyIntoNewPlace(gameFolder, moved);
  return moved;
}

}  // namespace tamiru
