// Feeds arbitrary bytes to the pack archive reader: parsed from memory directly, and as the
// archive data.cab that data files fall back on, read through DataFile like the game does.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/data_file.h"
#include "resources/pack_archive.h"

namespace {

// The fuzzer works in a private directory made on the first input and removed at exit; it is
// the current directory and the temporary directory of extract.
class WorkDirectory {
 public:
  WorkDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tamiru-archive-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
      std::perror("archive_fuzzer: work directory");
      std::abort();
    }
    path = pattern;
    std::filesystem::create_directory("tmp");
    setenv("TMPDIR", (path + "/tmp").c_str(), 1);
  }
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

  std::FILE* archive = std::fopen("data.cab", "wb");
  if (archive == nullptr) {
    return 0;
  }
  std::fwrite(data, 1, size, archive);
  std::fclose(archive);
  for (const char* path : {"data/a", "data/sysse/SysClick.wav", "data/x/y/z/script.txt"}) {
    tamiru::DataFile file(nullptr);
    if (file.OpenData(path) == 0) {
      Consume(file);
    }
  }
  return 0;
}
