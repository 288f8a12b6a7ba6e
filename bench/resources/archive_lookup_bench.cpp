// Look-ups of pictures and sounds in archives of growing size (the argument: entries), through
// the data files as the game reads them: the archive opened, the name looked up, the entry's
// bytes read. Each archive holds as many pictures (data/cg.cab) as sounds (data/se.cab) of 64
// bytes each, so the time is the look-up's. The names asked for go round the whole archive, so
// a look-up that reads the directory entry by entry would read half of it on average.
//
// The archives are written once and left a few seconds before the first look-up: the game's
// archives are files that have not changed for a long time, and an archive that changed a
// moment ago is not indexed (see resources/archive_indexes.h).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/regular_file.h"
#include "resources/data_file.h"
#include "resources/pack_archive.h"

namespace tamiru {
namespace {

constexpr int kSizes[] = {100, 1000, 10000};

std::string PictureName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "EV%05d_A.png", i);
  return name;
}

std::string SoundName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "v%05d.ogg", i);
  return name;
}

// The archives of every size, under one folder: N/data/cg.cab and N/data/se.cab.
class Archives {
 public:
  Archives() {
    char pattern[] = "/tmp/tamiru-archive-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
      return;
    dir = pattern;
    for (int size : kSizes) {
      const std::string data = Folder(size) + "/data";
      mkdir(Folder(size).c_str(), 0755);
      mkdir(data.c_str(), 0755);
      Write(data + "/cg.cab", size, PictureName);
      Write(data + "/se.cab", size, SoundName);
    }
    // Settled archives only are indexed: wait until the newest one is.
    std::this_thread::sleep_for(std::chrono::seconds(FileStamp::kSettleSeconds + 1));
  }
  ~Archives() {
    if (!dir.empty()) {
      const std::string command = "rm -rf '" + dir + "'";
      if (system(command.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", dir.c_str());
    }
  }

  bool Made() const { return !dir.empty(); }
  std::string Folder(int size) const { return dir + "/" + std::to_string(size); }

 private:
  static void Write(const std::string& path, int entries, std::string (*name)(int)) {
    std::vector<PackInput> inputs;
    for (int i = 0; i < entries; ++i)
      inputs.push_back({name(i), std::string(64, static_cast<char>(i))});
    PackBuildResult built = BuildPackArchive(PackVersion::k2, inputs);
    if (FILE* file = fopen(path.c_str(), "wb")) {
      fwrite(built.bytes->data(), 1, built.bytes->size(), file);
      fclose(file);
    }
  }

  std::string dir;
};

const Archives& TheArchives() {
  static Archives archives;
  return archives;
}

void LookUp(benchmark::State& state, const char* folder, std::string (*name)(int)) {
  const Archives& archives = TheArchives();
  if (!archives.Made()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const int size = static_cast<int>(state.range(0));
  // Names in a scattered order over the whole archive (7919 is a prime larger than 1,000 and
  // prime to 10,000).
  std::vector<std::string> paths;
  for (int i = 0; i < size; ++i)
    paths.push_back(archives.Folder(size) + "/data/" + folder + "/" + name(i * 7919 % size));
  size_t next = 0;
  for (auto _ : state) {
    DataFile file(nullptr);
    if (file.OpenData(paths[next]) != 0 || file.Size() != 64)
      state.SkipWithError("a look-up failed");
    next = next + 1 == paths.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_PictureLookup(benchmark::State& state) {
  LookUp(state, "cg", PictureName);
}
BENCHMARK(BM_PictureLookup)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SoundLookup(benchmark::State& state) {
  LookUp(state, "se", SoundName);
}
BENCHMARK(BM_SoundLookup)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tamiru
