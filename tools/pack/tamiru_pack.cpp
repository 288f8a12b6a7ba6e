// tamiru-pack: makes, lists and unpacks the game's pack archives (.cab files).
//
//   tamiru-pack create [--version 1|2|3] ARCHIVE FILE...
//   tamiru-pack list ARCHIVE
//   tamiru-pack extract ARCHIVE [DIR]
//
// Entries are named after the files' base names. Listing and extracting read the directory
// strictly: an archive with any entry the game would refuse is reported as malformed.
// Exit status: 0 success, 1 a file or archive problem, 2 a usage error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"
#include "platform/regular_file.h"
#include "resources/data_file.h"
#include "resources/pack_archive.h"

namespace tamiru {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: tamiru-pack create [--version 1|2|3] ARCHIVE FILE...\n"
    "       tamiru-pack list ARCHIVE\n"
    "       tamiru-pack extract ARCHIVE [DIR]\n"
    "\n"
    "create   writes ARCHIVE holding the FILEs, named by their base names (default version 3;\n"
    "         names may have 63 bytes in versions 1 and 2, 255 in version 3)\n"
    "list     prints one line per entry: name, offset, size, stored size (tab-separated)\n"
    "extract  writes every entry as a file in DIR (default: the current directory)\n";

// Prints "tamiru-pack: MESSAGE" on standard error and gives the failure status.
int Fail(const std::string& message) {
  std::fprintf(stderr, "tamiru-pack: %s\n", message.c_str());
  return kExitFailure;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "tamiru-pack: %s\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

std::string ErrnoText() {
  return std::strerror(errno);
}

// Opens a file to read, refusing anything but a regular file (a named pipe is not waited on).
// Null on failure, with the error text naming the file.
std::FILE* OpenInput(const std::string& path, std::string* error) {
  FileOpen found = FileOpen::kOpened;
  std::FILE* file = OpenRegularFile(path, &found);
  if (file == nullptr) {
    *error = found == FileOpen::kNotRegular ? path + ": not a regular file"
                                            : path + ": cannot open: " + ErrnoText();
  }
  return file;
}

// Reads a whole regular file; the error text names the file.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  std::FILE* file = OpenInput(path, error);
  if (file == nullptr) {
    return std::nullopt;
  }
  std::string contents;
  const bool read = ReadRest(file, &contents);
  std::fclose(file);
  if (!read) {
    *error = path + ": cannot read";
    return std::nullopt;
  }
  return contents;
}

// True when an entry name cannot be written as a file of its own inside the target directory.
bool IsUnsafeName(std::string_view name) {
  return name.empty() || name == "." || name == ".." || LastPathSeparator(name) != name.npos;
}

// The directory part of a path ("." for a bare name).
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes `length` bytes as the file `path`, replacing any file of that name through a side
// file renamed over it (the file is never left half-written; see FileStore). False with
// `error` set on failure; nothing is left behind then.
bool WriteReplacing(const std::string& path, const void* bytes, size_t length, std::string* error) {
  const Status status =
      DiskFiles().Replace(path, std::span(static_cast<const uint8_t*>(bytes), length));
  if (!status)
    *error = status.reason();
  return static_cast<bool>(status);
}

int Create(const std::vector<std::string>& args) {
  PackVersion version = PackVersion::k3;
  size_t next = 0;
  if (next < args.size() && args[next] == "--version") {
    if (next + 1 >= args.size()) {
      return UsageError("--version needs 1, 2 or 3");
    }
    const std::string& value = args[next + 1];
    if (value == "1") {
      version = PackVersion::k1;
    } else if (value == "2") {
      version = PackVersion::k2;
    } else if (value == "3") {
      version = PackVersion::k3;
    } else {
      return UsageError("unknown version '" + value + "' (use 1, 2 or 3)");
    }
    next += 2;
  }
  if (args.size() < next + 2) {
    return UsageError("create needs an archive and at least one file");
  }
  const std::string& archivePath = args[next];

  const size_t nameLimit = pack_layout::NameFieldSize(version) - 1;
  std::vector<PackInput> inputs;
  std::set<std::string> seen;
  for (size_t i = next + 1; i < args.size(); ++i) {
    const std::string& path = args[i];
    const size_t slash = path.rfind('/');
    PackInput input;
    input.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (IsUnsafeName(input.name)) {
      return Fail(path + ": no usable file name (entry names cannot contain '\\')");
    }
    if (input.name.size() > nameLimit) {
      return Fail(input.name + ": name is " + std::to_string(input.name.size()) +
                  " bytes; version " + std::to_string(static_cast<int>(version)) +
                  " allows at most " + std::to_string(nameLimit));
    }
    // The game finds entries by name with ASCII case folded; a second entry of the same name
    // could never be found.
    if (!seen.insert(FoldPackName(input.name)).second) {
      return Fail(input.name + ": two files with this name (names are compared ignoring case)");
    }
    std::string error;
    std::optional<std::string> contents = ReadWholeFile(path, &error);
    if (!contents) {
      return Fail(error);
    }
    input.data = std::move(*contents);
    inputs.push_back(std::move(input));
  }

  PackBuildResult built = BuildPackArchive(version, inputs);
  if (!built.bytes) {
    return Fail(archivePath + ": " + built.error);
  }
  std::string error;
  if (!WriteReplacing(archivePath, built.bytes->data(), built.bytes->size(), &error)) {
    return Fail(archivePath + ": cannot write: " + error);
  }
  return kExitOk;
}

// Opens an archive and reads its directory; on failure prints the error and returns nothing.
std::optional<PackDirectory> LoadDirectory(const std::string& archivePath, std::FILE** file) {
  std::string error;
  *file = OpenInput(archivePath, &error);
  if (*file == nullptr) {
    Fail(error);
    return std::nullopt;
  }
  FilePackSource source(*file);
  if (!source.Valid()) {
    Fail(archivePath + ": not a regular file");
    return std::nullopt;
  }
  PackDirectoryResult result = ReadPackDirectory(source);
  if (!result.directory) {
    Fail(archivePath + ": malformed archive: " + result.error);
    return std::nullopt;
  }
  return std::move(result.directory);
}

// Closes the archive whatever way the command ends.
struct ArchiveCloser {
  std::FILE* file = nullptr;
  ~ArchiveCloser() {
    if (file != nullptr) {
      std::fclose(file);
    }
  }
};

int List(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("list needs exactly one archive");
  }
  ArchiveCloser archive;
  std::optional<PackDirectory> directory = LoadDirectory(args[0], &archive.file);
  if (!directory) {
    return kExitFailure;
  }
  std::printf("name\toffset\tsize\tstoredSize\n");
  for (const PackEntry& entry : directory->entries) {
    std::printf("%s\t%u\t%u\t%u\n", entry.name.c_str(), static_cast<unsigned>(entry.offset),
                static_cast<unsigned>(entry.size), static_cast<unsigned>(entry.storedSize));
  }
  return std::fflush(stdout) == 0 ? kExitOk : Fail("cannot write the listing");
}

int Extract(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) {
    return UsageError("extract needs an archive and at most one directory");
  }
  const std::string& archivePath = args[0];
  const std::string directoryPath = args.size() == 2 ? args[1] : ".";
  ArchiveCloser archive;
  std::optional<PackDirectory> directory = LoadDirectory(archivePath, &archive.file);
  if (!directory) {
    return kExitFailure;
  }
  const PathKind directoryKind = KindOf(directoryPath);
  const bool directoryExists = directoryKind != PathKind::kMissing;
  if (directoryExists && directoryKind != PathKind::kDirectory) {
    return Fail(directoryPath + ": not a directory");
  }
  // Nothing is written unless every entry can be: its name stays inside the target directory,
  // fits the directory's file system, and names no directory or other non-file there.
  const long nameLimit =
      LongestNameIn(directoryExists ? directoryPath : DirectoryOf(directoryPath));
  for (const PackEntry& entry : directory->entries) {
    if (IsUnsafeName(entry.name)) {
      return Fail(archivePath + ": entry name '" + entry.name +
                  "' would leave the target directory; nothing extracted");
    }
    if (static_cast<long>(entry.name.size()) > nameLimit) {
      return Fail(archivePath + ": entry name '" + entry.name + "' is " +
                  std::to_string(entry.name.size()) + " bytes; " + directoryPath +
                  " holds at most " + std::to_string(nameLimit) + "; nothing extracted");
    }
    const std::string target = directoryPath + "/" + entry.name;
    const PathKind existing = KindOf(target, false);
    if (existing != PathKind::kMissing && existing != PathKind::kRegular) {
      return Fail(target + ": exists and is not a regular file; nothing extracted");
    }
  }
  if (!directoryExists) {
    if (const Status made = DiskFiles().MakeFolders(directoryPath); !made)
      return Fail("cannot make the directory: " + made.reason());
  }

  FilePackSource source(archive.file);
  std::set<std::string> written;
  for (const PackEntry& entry : directory->entries) {
    // The game only ever finds the first entry of a name; later ones are left out.
    if (!written.insert(FoldPackName(entry.name)).second) {
      std::fprintf(stderr, "tamiru-pack: warning: skipping second entry named %s\n",
                   entry.name.c_str());
      continue;
    }
    std::vector<uint8_t> bytes(entry.size);
    if (!ReadPackEntryData(source, entry, bytes.data())) {
      return Fail(archivePath + ": cannot read the data of " + entry.name);
    }
    const std::string target = directoryPath + "/" + entry.name;
    std::string error;
    if (!WriteReplacing(target, bytes.data(), bytes.size(), &error)) {
      return Fail(target + ": cannot write: " + error);
    }
  }
  return kExitOk;
}

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    return UsageError("no command given");
  }
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (command == "create") {
    return Create(args);
  }
  if (command == "list") {
    return List(args);
  }
  if (command == "extract") {
    return Extract(args);
  }
  return UsageError("unknown command '" + command + "'");
}

}  // namespace
}  // namespace tamiru

int main(int argc, char** argv) {
  return tamiru::Run(argc, argv);
}
