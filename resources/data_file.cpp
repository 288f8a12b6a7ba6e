#include "resources/data_file.h"

#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "platform/dialogs.h"
#include "platform/regular_file.h"
#include "platform/temp_file.h"
#include "platform/text_encoding.h"
#include "resources/archive_indexes.h"
#include "resources/pack_archive.h"

namespace tamiru {
namespace {

constexpr std::string_view kErrorCaption = "エラー";
constexpr std::string_view kOpenFailedText = "ファイルのオープンに失敗しました。";
constexpr std::string_view kCloseFailedText = "ファイルのクローズに失敗しました。";

// Extensions tried, in this order, when a picture is named without one.
constexpr std::array<std::string_view, 6> kPictureSuffixes = {"",      ".png", ".jpg",
                                                              ".jpeg", ".bmp", ".gif"};

constexpr std::string_view kArchiveSuffix = ".cab";

// A C stream that is closed when it goes out of scope, unless closed explicitly first.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(std::FILE* stream) : file(stream) {}
  FileHandle(FileHandle&& other) noexcept : file(std::exchange(other.file, nullptr)) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    std::swap(file, other.file);
    return *this;
  }
  ~FileHandle() {
    if (file != nullptr) {
      std::fclose(file);
    }
  }

  std::FILE* get() const { return file; }
  explicit operator bool() const { return file != nullptr; }
  // False when closing fails.
  bool Close() { return std::fclose(std::exchange(file, nullptr)) == 0; }

 private:
  std::FILE* file = nullptr;
};

bool IsRegularFile(const std::string& path) {
  return KindOf(path) == PathKind::kRegular;
}

// Opens a file for reading. Only regular files count: a directory, a named pipe or a device of
// that name is not a data file and is passed over as if it were missing.
FileHandle OpenForReading(const std::string& path) {
  return FileHandle(OpenRegularFile(path));
}

// An entry found in an archive, with the archive still open to read its data.
struct ArchiveHit {
  FileHandle archive;
  PackEntry entry;
};

// Looks for the file's name in the archives named after the path's directories, innermost
// first: data/a/b/c.png tries data/a/b.cab, data/a.cab, data.cab. A missing or unusable archive
// passes the search on up; the first well-formed archive ends it, found or not. Each archive is
// looked up through its kept index (see archive_indexes.h).
std::optional<ArchiveHit> SearchArchives(const std::string& path) {
  const size_t nameStart = LastPathSeparator(path);
  const std::string target =
      FoldPackName(nameStart == std::string::npos ? path : path.substr(nameStart + 1));
  std::string current = path;
  for (;;) {
    const size_t separator = LastPathSeparator(current);
    // A separator at the very start leaves no directory to name an archive after.
    if (separator == std::string::npos || separator < 1) {
      return std::nullopt;
    }
    current.resize(separator);
    const std::string archivePath = current + std::string(kArchiveSuffix);
    FileHandle archive = OpenForReading(archivePath);
    if (!archive) {
      continue;
    }
    FilePackSource source(archive.get());
    // The archive's index answers when its bytes are the ones indexed; without a stamp the
    // directory is read entry by entry.
    FileStamp stamp;
    PackLookupResult lookup =
        StampOf(archive.get(), &stamp)
            ? ArchiveIndexes::Shared().Find(archivePath, stamp, source, target)
            : FindPackEntry(source, target);
    switch (lookup.status) {
      case PackLookup::kFound:
        return ArchiveHit{std::move(archive), std::move(lookup.entry)};
      case PackLookup::kAbsent:
        return std::nullopt;
      case PackLookup::kUnusable:
        break;
    }
  }
}

}  // namespace

size_t LastPathSeparator(std::string_view path) {
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (IsShiftJisLeadByte(byte)) {
      ++i;
    } else if (byte == '/' || byte == '\\') {
      last = i;
    }
  }
  return last;
}

bool NameStaysInGame(std::string_view name, std::string_view mediumPath) {
  if (!mediumPath.empty() && name.substr(0, mediumPath.size()) == mediumPath)
    name.remove_prefix(mediumPath.size());
  if (name.empty())
    return true;
  if (name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':'))
    return false;
  // Part by part: a ".." part climbs out, whatever came before it.
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    const bool end = i == name.size();
    const auto byte = end ? 0 : static_cast<unsigned char>(name[i]);
    if (!end && IsShiftJisLeadByte(byte)) {
      ++i;
      continue;
    }
    if (end || byte == '/' || byte == '\\') {
      if (name.substr(start, i - start) == "..")
        return false;
      start = i + 1;
    }
  }
  return true;
}

DataFile::DataFile(Dialogs* dialogBoxes) : dialogs(dialogBoxes) {}

DataFile::~DataFile() {
  // No boxes here: the dialogs may already be gone while the owner is being torn down.
  if (stream != nullptr) {
    std::fclose(stream);
  }
  if (temporary) {
    std::remove(name.c_str());
  }
}

int DataFile::OpenStream(std::string_view path, const char* mode) {
  Close();
  std::FILE* opened = nullptr;
  // A path that does not fit the name buffer is not opened at all.
  if (path.size() < kNameCapacity && path.find('\0') == std::string_view::npos) {
    opened = std::fopen(std::string(path).c_str(), mode);
  }
  if (opened == nullptr) {
    if (dialogs != nullptr) {
      dialogs->Inform(kErrorCaption, kOpenFailedText, DialogIcon::kError);
    }
    return 0;
  }
  stream = opened;
  name.assign(path);
  return 1;
}

void DataFile::WriteText(std::string_view text) {
  if (stream != nullptr) {
    std::fwrite(text.data(), 1, text.size(), stream);
  }
}

int DataFile::Close() {
  if (stream != nullptr) {
    if (std::fclose(std::exchange(stream, nullptr)) != 0) {
      if (dialogs != nullptr) {
        dialogs->Inform(kErrorCaption, kCloseFailedText, DialogIcon::kError);
      }
      return 1;
    }
  }
  Release();
  if (temporary) {
    temporary = false;
    std::remove(name.c_str());
  }
  inArchive = false;
  name.clear();
  return 0;
}

void DataFile::Release() {
  data.reset();
  size = 0;
  cursor = 0;
}

int DataFile::DeleteFile(char* fileName) {
  if (fileName == nullptr || fileName[0] == '\0') {
    return -1;
  }
  if (std::remove(fileName) != 0) {
    return 1;
  }
  fileName[0] = '\0';
  return 0;
}

int DataFile::DeleteFile(std::string* fileName) {
  if (fileName == nullptr || fileName->empty()) {
    return -1;
  }
  if (std::remove(fileName->c_str()) != 0) {
    return 1;
  }
  fileName->clear();
  return 0;
}

int DataFile::OpenData(std::string_view path) {
  if (Close() != 0) {
    return 1;
  }
  // Paths are kept in a 260-byte name buffer. One that does not fit (or that holds a NUL, which
  // would cut it short) is reported as not found rather than cut to a different path.
  if (path.size() >= kNameCapacity || path.find('\0') != std::string_view::npos) {
    return 4;
  }
  name.assign(path);

  FileHandle file = OpenForReading(name);
  std::optional<PackEntry> entry;
  if (file) {
    uint64_t fileSize = 0;
    if (!StreamSize(file.get(), &fileSize)) {
      name.clear();
      return 2;
    }
    if (fileSize >= std::numeric_limits<size_t>::max()) {
      name.clear();
      return 3;
    }
    size = static_cast<size_t>(fileSize);
  } else {
    std::optional<ArchiveHit> hit = SearchArchives(name);
    if (!hit) {
      name.clear();
      return 4;
    }
    file = std::move(hit->archive);
    entry = std::move(hit->entry);
    size = entry->size;
  }

  data.reset(new (std::nothrow) uint8_t[size + 1]);
  if (!data) {
    Release();
    name.clear();
    return 3;
  }
  data[size] = 0;
  bool read = false;
  if (entry) {
    FilePackSource source(file.get());
    read = ReadPackEntryData(source, *entry, data.get());
  } else {
    read = std::fread(data.get(), 1, size, file.get()) == size;
  }
  if (!read) {
    Release();
    name.clear();
    return 4;
  }
  if (!file.Close()) {
    Release();
    name.clear();
    return 5;
  }
  cursor = 0;
  inArchive = entry.has_value();
  return 0;
}

int DataFile::Extract(bool force) {
  if (!data && !force) {
    return 1;
  }
  if (inArchive || force) {
    std::string tempPath;
    if (!MakeTempFile(kTempPrefix, &tempPath)) {
      return 2;
    }
    // A temporary copy needs no protection against power loss: it is written in place, without
    // the flush to disk that stored records get.
    if (tempPath.size() >= kNameCapacity || !WriteTemporary(tempPath) || Close() != 0) {
      std::remove(tempPath.c_str());
      return 2;
    }
    // Close deleted any earlier temporary file and cleared the name; the new one takes its place.
    temporary = true;
    name = std::move(tempPath);
    return 0;
  }
  std::string ownPath = name;
  if (Close() != 0) {
    return 2;
  }
  name = std::move(ownPath);
  return 0;
}

bool DataFile::WriteTemporary(const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  bool ok = size == 0 || std::fwrite(data.get(), 1, size, file) == size;
  return std::fclose(file) == 0 && ok;
}

int DataFile::ReadLine(char* buffer, size_t capacity) {
  if (!data) {
    return 3;
  }
  if (cursor >= size) {
    return 1;
  }
  if (capacity == 0) {
    return 2;
  }
  size_t copied = 0;
  for (;;) {
    if (cursor >= size) {
      buffer[copied] = '\0';
      return 0;
    }
    if (data[cursor] == '\r' && cursor + 1 < size && data[cursor + 1] == '\n') {
      buffer[copied] = '\0';
      cursor += 2;
      return 0;
    }
    if (copied == capacity - 1) {
      buffer[copied] = '\0';
      return 2;
    }
    buffer[copied++] = static_cast<char>(data[cursor++]);
  }
}

int DataFile::ReadUntil(char* buffer, char delimiter, size_t capacity) {
  if (!data) {
    return 3;
  }
  if (cursor >= size) {
    return 1;
  }
  if (capacity == 0) {
    return 2;
  }
  size_t copied = 0;
  for (;;) {
    if (cursor >= size) {
      buffer[copied] = '\0';
      return 0;
    }
    if (data[cursor] == static_cast<uint8_t>(delimiter)) {
      buffer[copied] = '\0';
      cursor += 1;
      return 0;
    }
    if (copied == capacity - 1) {
      buffer[copied] = '\0';
      return 2;
    }
    buffer[copied++] = static_cast<char>(data[cursor++]);
  }
}

int DataFile::ReadBytes(void* destination, size_t length) {
  if (!data) {
    return 2;
  }
  const size_t available = cursor < size ? size - cursor : 0;
  const size_t copied = std::min(available, length);
  if (copied > 0) {
    std::memcpy(destination, data.get() + cursor, copied);
  }
  cursor += copied;
  if (copied < length) {
    std::memset(static_cast<uint8_t*>(destination) + copied, 0, length - copied);
    return 1;
  }
  return 0;
}

int DataFile::ReadByte(uint8_t* value) {
  if (!data) {
    return 2;
  }
  if (cursor >= size) {
    return 1;
  }
  *value = data[cursor++];
  return 0;
}

std::string DataFile::ResolvePictureName(std::string_view pictureName,
                                         std::string_view programDirectory) {
  const auto firstExisting = [](const std::string& base) -> std::string {
    for (std::string_view suffix : kPictureSuffixes) {
      std::string candidate = base + std::string(suffix);
      if (IsRegularFile(candidate)) {
        return candidate;
      }
    }
    return std::string();
  };
  if (pictureName.find('\0') != std::string_view::npos) {
    return std::string();
  }
  std::string found = firstExisting(std::string(pictureName));
  if (!found.empty() || programDirectory.empty()) {
    return found;
  }
  // Second chance: the name's last part beside the program itself.
  std::string base(programDirectory);
  const size_t directoryEnd = LastPathSeparator(base);
  if (directoryEnd == std::string::npos || directoryEnd + 1 != base.size()) {
    base += '/';
  }
  const size_t nameStart = LastPathSeparator(pictureName);
  base += nameStart == std::string_view::npos ? pictureName : pictureName.substr(nameStart + 1);
  return firstExisting(base);
}

}  // namespace tamiru
