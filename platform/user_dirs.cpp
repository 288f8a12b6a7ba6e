/*
 * Finds the user's data and picture folders by the XDG rules. The environment is read into a
 * struct once, and the other functions read only that struct. Data comes from XDG_DATA_HOME,
 * otherwise HOME/.local/share. Pictures come from XDG_PICTURES_DIR, then from user-dirs.dirs under
 * the config home, then from HOME/Pictures. Relative values are ignored, and an empty string means
 * no folder was found.
 */
#include "platform/user_dirs.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

#include "platform/regular_file.h"

namespace tamiru {
namespace {

std::string Variable(const char* name) {
  const char* value = getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

bool IsAbsolute(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

// The value of a line's right-hand side: quoted (shell escapes undone) or bare up to the first
// blank. False when a quote is left open.
bool Unquote(std::string_view raw, std::string* value) {
  // A bare value ends at the first blank, or takes the whole rest when there is none; $HOME/x # c
  // gives $HOME/x.
  value->clear();
  if (raw.empty() || raw[0] != '"') {
    *value = std::string(raw.substr(0, raw.find_first_of(" \t")));
    return true;
  }
  for (size_t i = 1; i < raw.size(); ++i) {
    if (raw[i] == '"')
      return true;
    // A backslash makes the next character literal; a backslash at the very end is kept as itself.
    if (raw[i] == '\\' && i + 1 < raw.size())
      ++i;
    value->push_back(raw[i]);
  }
  return false;
}

}  // namespace

UserDirsEnvironment UserDirsEnvironment::FromProcess() {
  UserDirsEnvironment env;
  env.home = Variable("HOME");
  env.configHome = Variable("XDG_CONFIG_HOME");
  env.dataHome = Variable("XDG_DATA_HOME");
  env.picturesDir = Variable("XDG_PICTURES_DIR");
  return env;
}

// Empty when neither the variable nor HOME is absolute.
std::string UserDataHome(const UserDirsEnvironment& env) {
  if (IsAbsolute(env.dataHome))
    return env.dataHome;
  return IsAbsolute(env.home) ? env.home + "/.local/share" : std::string();
}

std::string UserPicturesDirectory(const UserDirsEnvironment& env) {
  if (IsAbsolute(env.picturesDir))
    return env.picturesDir;
  const bool hasHome = IsAbsolute(env.home);
  std::string configHome = env.configHome;
  if (!IsAbsolute(configHome))
    configHome = hasHome ? env.home + "/.config" : std::string();
  std::string text;
  std::string folder;
  // The file is read only when a config home is known; if it is missing or has no usable entry,
  // HOME/Pictures is used.
  if (!configHome.empty() && ReadRegularFile(configHome + "/user-dirs.dirs", &text) &&
      UserDirsEntry(text, "XDG_PICTURES_DIR", env.home, &folder)) {
    return folder;
  }
  return hasHome ? env.home + "/Pictures" : std::string();
}

// Every line is scanned, so a later valid entry overrides an earlier one, while an invalid later
// entry leaves the earlier value in place. Leading blanks are allowed, but '=' must follow the
// name directly.
bool UserDirsEntry(std::string_view text,
                   std::string_view name,
                   const std::string& home,
                   std::string* folder) {
  bool found = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    // A longer name such as XDG_PICTURES_DIR_X fails here because the next character must be '='.
    if (line.substr(0, name.size()) != name || line.substr(name.size(), 1) != "=")
      continue;
    std::string value;
    if (!Unquote(line.substr(name.size() + 1), &value))
      continue;
    constexpr std::string_view kHome = "$HOME";
    // With home /home/u, "$HOME/Pictures" gives /home/u/Pictures; "$HOMEX" is not this case and,
    // being relative, is skipped.
    if (value.substr(0, kHome.size()) == kHome &&
        (value.size() == kHome.size() || value[kHome.size()] == '/')) {
      // A $HOME entry cannot be resolved without an absolute home, so the line is dropped.
      if (!IsAbsolute(home))
        continue;
      value = home + value.substr(kHome.size());
    } else if (!IsAbsolute(value)) {
      continue;
    }
    // "$HOME/" names the home folder itself: the trailing separator is not part of the name.
    while (value.size() > 1 && value.back() == '/')
      value.pop_back();
    *folder = value;
    found = true;
  }
  return found;
}

// O_EXCL and O_NOFOLLOW make open fail on any existing name or link, so no existing file is
// written; a leftover probe with this pid also gives false.
bool CanCreateFilesIn(const std::string& folder) {
  const std::string probe =
      folder + "/.tamiru-write-probe-" + std::to_string(static_cast<long>(getpid()));
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0)
    return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

}  // namespace tamiru
