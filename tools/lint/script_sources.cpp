#include "tools/lint/script_sources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/regular_file.h"
#include "platform/text_encoding.h"
#include "resources/data_file.h"
#include "resources/pack_archive.h"

namespace tamiru {
namespace {

namespace fs = std::filesystem;

// The archives that may hold the scripts when there is no data/scp directory, in the order the
// game searches them.
constexpr std::string_view kScriptArchives[] = {"data/scp.cab", "data.cab"};

bool IsScriptName(std::string_view name) {
  if (name.size() < 4)
    return false;
  std::string extension(name.substr(name.size() - 4));
  std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return extension == ".txt";
}

std::string BareName(std::string_view path) {
  size_t separator = LastPathSeparator(path);
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::optional<std::string> ReadLooseFile(const std::string& path) {
  std::string contents;
  if (!ReadRegularFile(path, &contents))
    return std::nullopt;
  return contents;
}

// Reads a data file the way the game does: loose, or from the first archive up its path.
std::optional<std::string> ReadDataFile(const std::string& path) {
  DataFile file(nullptr);
  if (file.OpenData(path) != 0)
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(file.Data()), file.Size());
}

// The scripts of one archive; false when the archive is not there.
bool ArchiveScripts(const std::string& root, std::string_view archive, ScriptSet* set) {
  const std::string archivePath = root + std::string(archive);
  // A named pipe or directory of the archive's name is no archive, and is not waited on.
  std::FILE* file = OpenRegularFile(std::string(archive));
  if (file == nullptr)
    return false;
  FilePackSource source(file);
  PackDirectoryResult listing;
  if (source.Valid()) {
    listing = ReadPackDirectory(source);
  } else {
    listing.error = "cannot find the archive's length";
  }
  std::fclose(file);
  if (!listing.directory) {
    set->problems.push_back({archivePath, listing.error});
    return false;
  }
  for (const PackEntry& entry : listing.directory->entries) {
    if (!IsScriptName(entry.name))
      continue;
    ScriptSource script;
    script.displayName = archivePath + "(" + ShiftJisToUtf8(entry.name) + ")";
    script.fileName = entry.name;
    script.text = ReadDataFile("data/scp/" + entry.name);
    set->scripts.push_back(std::move(script));
  }
  return true;
}

}  // namespace

ScriptSet GameScripts(std::string_view displayRoot) {
  ScriptSet set;
  // The root as a prefix of the names shown: "game/", or nothing for the current directory.
  std::string trimmed(displayRoot);
  while (trimmed.size() > 1 && trimmed.back() == '/')
    trimmed.pop_back();
  const std::string root = trimmed == "."   ? std::string()
                           : trimmed == "/" ? trimmed
                                            : trimmed + "/";
  const fs::path scriptDir = fs::path("data") / "scp";
  std::error_code error;
  if (fs::is_directory(scriptDir, error)) {
    std::vector<std::string> names;
    fs::recursive_directory_iterator entry(scriptDir, fs::directory_options::skip_permission_denied,
                                           error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      std::error_code typeError;
      if (!entry->is_regular_file(typeError))
        continue;
      std::string relative = entry->path().lexically_relative(scriptDir).generic_string();
      if (IsScriptName(relative))
        names.push_back(std::move(relative));
    }
    if (error)
      set.problems.push_back({root + scriptDir.string(), error.message()});
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      ScriptSource script;
      script.displayName = root + "data/scp/" + name;
      script.fileName = BareName(name);
      script.text = ReadLooseFile("data/scp/" + name);
      set.scripts.push_back(std::move(script));
    }
    return set;
  }
  for (std::string_view archive : kScriptArchives) {
    if (ArchiveScripts(root, archive, &set))
      return set;
  }
  set.problems.push_back({trimmed, "no data/scp directory and no usable data/scp.cab or data.cab"});
  return set;
}

ScriptSet NamedScripts(const std::vector<std::string>& paths) {
  ScriptSet set;
  for (const std::string& path : paths) {
    set.scripts.push_back({path, BareName(path), ReadLooseFile(path)});
  }
  return set;
}

}  // namespace tamiru
