// Feeds arbitrary bytes to the pack archive reader: parsed from memory directly, and as the
// archive data.cab that data files fall back on, read through DataFile like the game does.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/data_file.h"
#include "resources/pack_archive.h"

namespace {

// The fuzzer works in a private directory made on the first input and removed at exit, which
// is also the temporary directory of extract. The current directory stays as it is: libFuzzer
// reads and writes its corpus relative to it.
class WorkDirectory {
 public:
  WorkDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tamiru-archive-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("archive_fuzzer: work directory");
      std::abort();
    }
    path = pattern;
    std::filesystem::create_directory(path + "/tmp");
    setenv("TMPDIR", (path + "/tmp").c_str(), 1);
  }
  const std::string& Path() const { return path; }

  ~WorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

 private:
  std::string path;
};

void Consume(tamiru::DataFile& file) {
  char line[8];
  int result = 0;
  while ((result = file.ReadLine(line, sizeof line)) == 0 || result == 2) {
  }
  file.Rewind();
  while ((result = file.ReadUntil(line, ',', sizeof line)) == 0 || result == 2) {
  }
  file.Rewind();
  uint8_t bytes[5];
  file.ReadBytes(bytes, sizeof bytes);
  file.ReadByte(bytes);
  file.Extract(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static WorkDirectory workDirectory;

  tamiru::MemoryPackSource source({data, size});
  tamiru::PackDirectoryResult directory = tamiru::ReadPackDirectory(source);
  if (directory.directory) {
    for (const tamiru::PackEntry& entry : directory.directory->entries) {
      std::vector<uint8_t> bytes(entry.size);
      tamiru::ReadPackEntryData(source, entry, bytes.data());
    }
  }
  tamiru::PackLookupResult found = tamiru::FindPackEntry(source, "a");
  if (found.status == tamiru::PackLookup::kFound) {
    std::vector<uint8_t> bytes(found.entry.size);
    tamiru::ReadPackEntryData(source, found.entry, bytes.data());
  }

  std::FILE* archive = std::fopen((workDirectory.Path() + "/data.cab").c_str(), "wb");
  if (archive == nullptr) {
    return 0;
  }
  std::fwrite(data, 1, size, archive);
  std::fclose(archive);
  for (const char* path : {"data/a", "data/sysse/SysClick.wav", "data/x/y/z/script.txt"}) {
    tamiru::DataFile file(nullptr);
    if (file.OpenData(workDirectory.Path() + "/" + path) == 0) {
      Consume(file);
    }
  }
  return 0;
}
